// An INI file held in memory: parsed once, then answered from memory only.
//
// Its lines are read by the settings' one splitter (IniLines.h, where the line
// rules are written). Section names and keys compare without regard to ASCII
// letter case; the last section of a name hides earlier ones, and the last
// occurrence of a key in a section wins. The file's bytes go through
// DecodeSettingsText (TextEncoding.h) first, which removes a byte-order mark and
// ends the text at the same NUL.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kestrix {

class MemIniFile {
public:
    struct Entry {
        std::string key;    // empty for a line without '='
        std::string value;  // the whole trimmed line for a line without '='
        bool hasKey = false;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;  // in file order
    };

    static MemIniFile Parse(std::string_view text);

    // The value of key in section, or fallback when the section or key is missing.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    // The value of key in section, or null when the section or key is missing (an
    // empty value is one).
    const std::string* Find(std::string_view section, std::string_view key) const;
    // True when the file has a section of that name.
    bool HasSection(std::string_view name) const { return FindSection(name) != nullptr; }

    const std::vector<Section>& Sections() const { return sections_; }

private:
    const Section* FindSection(std::string_view name) const;
    std::vector<Section> sections_;  // in file order, duplicates kept
};

}  // namespace kestrix
