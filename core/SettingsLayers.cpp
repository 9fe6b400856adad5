#include "core/SettingsLayers.h"

namespace kestrix {

const std::string* FindMiscValue(const MemIniFile& settings, const MemIniFile* language,
                                 const catalog::MiscKey& entry, std::string_view name) {
    if (language && catalog::PerLanguage(entry))
        if (const std::string* own = language->Find("Misc", name)) return own;
    return settings.Find("Misc", name);
}

std::string MessagePattern(const MemIniFile* settings, const MemIniFile* language, const messages::Message& message) {
    for (const MemIniFile* file : {language, settings}) {
        if (!file) continue;
        const std::string* given = file->Find(kMessagesSection, message.id);
        if (!given || given->empty()) continue;
        if (messages::FitsMessage(*given, message)) return *given;
        break;  // the first file that gives it decides: a faulty one is shown in German
    }
    return std::string(message.german);
}

}  // namespace kestrix
