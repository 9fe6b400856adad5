/*
 * Asks the language file first and the settings second. ChooseMiscValue has LanguageMayGive check
 * the language file's value, and a refused value falls back to the settings. For ArtNr that check
 * re-enters ChooseMiscValue through FindMiscValue, but with SupportLnk, whose own check looks up
 * no further key, so the recursion ends. MessagePattern keeps the same order, with FitsMessage as
 * its test.
 */
#include "core/SettingsLayers.h"

#include <algorithm>

#include "core/TextRules.h"

namespace kestrix {

namespace {

bool StartsWithAscii(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && SameTextAscii(text.substr(0, start.size()), start);
}

// ".." and what Windows makes ".." of: its trailing dots and blanks are dropped.
bool StepsUp(std::string_view segment) {
    // The dots need not be adjacent: ". ." and ".. " count as stepping up, while "." and "..a" do
    // not.
    return std::count(segment.begin(), segment.end(), '.') >= 2 &&
           segment.find_first_not_of(". ") == std::string_view::npos;
}

bool IsWebAddress(std::string_view link) {
    for (const std::string_view scheme : {"http:", "https:", "mailto:"})
        if (StartsWithAscii(link, scheme)) return true;
    return false;
}

}  // namespace

MiscChoice ChooseMiscValue(const MemIniFile& settings, const MemIniFile* language, const catalog::MiscKey& entry,
                           std::string_view name) {
    if (language && catalog::PerLanguage(entry))
        if (const std::string* own = language->Find("Misc", name))
            if (LanguageMayGive(settings, *language, entry, *own)) return {own, true};
    return {settings.Find("Misc", name), false};
}

const std::string* FindMiscValue(const MemIniFile& settings, const MemIniFile* language,
                                 const catalog::MiscKey& entry, std::string_view name) {
    return ChooseMiscValue(settings, language, entry, name).value;
}

bool LanguageMayOpen(std::string_view link) {
    // Must come before the colon test below, which would refuse every web address.
    if (IsWebAddress(link)) return true;
    // A drive, a root, a share, a device, another scheme, a stream: none is a file of the disc's folder.
    if (link.empty() || link.find(':') != std::string_view::npos || link.front() == '\\' || link.front() == '/')
        return false;
    // Checks each segment between separators: in "a\..\b" the first is "a", the second ".." and
    // the link is refused. Without a further separator, end becomes the size and from passes it,
    // which ends the loop.
    for (std::size_t from = 0; from <= link.size();) {
        const std::size_t end = std::min(link.find_first_of("\\/", from), link.size());
        if (StepsUp(link.substr(from, end - from))) return false;
        from = end + 1;
    }
    return true;
}

bool LanguageMayGive(const MemIniFile& settings, const MemIniFile& language, const catalog::MiscKey& entry,
                     std::string_view value) {
    if (entry.kind == catalog::Kind::Link) return LanguageMayOpen(value);
    // Compared by address, so callers must pass the catalogue's own entry; a copy would not be
    // recognised.
    if (&entry == &catalog::key::ArtNr) {
        // The link is resolved through both layers before joining. If neither gives one, the value
        // is tested alone, so "12" is refused.
        const std::string* support =
            FindMiscValue(settings, &language, catalog::key::SupportLnk, catalog::key::SupportLnk.name);
        return IsWebAddress((support ? *support : std::string()) + std::string(value));
    }
    return true;
}

std::string LinkToOpen(std::string_view programFolder, std::string_view link) {
    if (IsWebAddress(link)) return std::string(link);
    return std::string(programFolder) + std::string(link);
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
