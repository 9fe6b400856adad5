/*
 * Walks the parsed sections directly and returns a copy of the first matching value, so the result
 * does not depend on the file's lifetime.
 */
#include "core/StartupSwitch.h"

#include "core/TextRules.h"

namespace kestrix {

std::string_view WithoutEnclosingQuotes(std::string_view value) {
    // The length test keeps a single quotation mark from counting as its own partner, which would
    // make size() - 2 wrap round.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string ReadStartupSwitch(const MemIniFile* file, const catalog::MiscKey& key) {
    constexpr std::string_view kMissing = "0";
    if (!file) return std::string(kMissing);
    for (const MemIniFile::Section& section : file->Sections()) {
        if (!SameTextAscii(section.name, "Misc")) continue;
        for (const MemIniFile::Entry& entry : section.entries)
            if (entry.hasKey && SameTextAscii(entry.key, key.name))
                return std::string(WithoutEnclosingQuotes(entry.value));
        break;  // only the first section of the name is read
    }
    return std::string(kMissing);
}

}  // namespace kestrix
