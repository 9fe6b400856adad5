/*
 * Turns INI text into sections and entries in file order, with duplicates kept, and answers
 * lookups from them. Parse copies the parts of each line into strings of its own, so the result
 * does not depend on the text afterwards. Which duplicate counts is settled at lookup, by
 * searching from the end.
 */
#include "core/MemIniFile.h"

#include "core/IniLines.h"
#include "core/TextRules.h"

namespace kestrix {

MemIniFile MemIniFile::Parse(std::string_view text) {
    MemIniFile ini;
    IniLineReader reader(text);
    for (IniLine line; reader.Next(line);) {
        switch (line.kind) {
        case IniLine::Kind::Section:
            ini.sections_.push_back({std::string(line.name), {}});
            break;
        case IniLine::Kind::Entry:
            // back() needs a section to exist, which holds because lines before the first one fall
            // under default.
            ini.sections_.back().entries.push_back({std::string(line.name), std::string(line.value), true});
            break;
        case IniLine::Kind::Bare:
            ini.sections_.back().entries.push_back({std::string(), std::string(line.text), false});
            break;
        default:  // empty lines, comments, lines before the first section
            break;
        }
    }
    return ini;
}

const MemIniFile::Section* MemIniFile::FindSection(std::string_view name) const {
    // From the end: a later section of the same name hides the earlier ones.
    for (auto it = sections_.rbegin(); it != sections_.rend(); ++it) {
        if (SameTextAscii(it->name, name)) return &*it;
    }
    return nullptr;
}

std::string MemIniFile::ReadString(std::string_view section, std::string_view key,
                                   std::string_view fallback) const {
    const std::string* value = Find(section, key);
    return value ? *value : std::string(fallback);
}

const std::string* MemIniFile::Find(std::string_view section, std::string_view key) const {
    if (const Section* found = FindSection(section)) {
        const auto& entries = found->entries;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            // hasKey keeps lines without '=' from matching an empty key. A key absent from this
            // section is not sought in an earlier one of the same name.
            if (it->hasKey && SameTextAscii(it->key, key)) return &it->value;
        }
    }
    return nullptr;
}

}  // namespace kestrix
