#include "core/MemIniFile.h"

#include "core/TextRules.h"

namespace kestrix {

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Cuts the next line off text; a line ends in CR LF, LF or CR.
std::string_view NextLine(std::string_view& text) {
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) {
        const std::string_view line = text;
        text = {};
        return line;
    }
    const std::string_view line = text.substr(0, end);
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crlf ? 2 : 1));
    return line;
}

bool IsSectionHeader(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

MemIniFile::Entry MakeEntry(std::string_view line) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return {std::string(), std::string(line), false};
    return {std::string(Trim(line.substr(0, eq))), std::string(Trim(line.substr(eq + 1))), true};
}

}  // namespace

MemIniFile MemIniFile::Parse(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    MemIniFile ini;
    while (!text.empty()) {
        const std::string_view line = Trim(NextLine(text));
        if (line.empty() || line.front() == ';') continue;
        if (IsSectionHeader(line)) {
            ini.sections_.push_back({std::string(Trim(line.substr(1, line.size() - 2))), {}});
        } else if (!ini.sections_.empty()) {
            ini.sections_.back().entries.push_back(MakeEntry(line));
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
    if (const Section* found = FindSection(section)) {
        const auto& entries = found->entries;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->hasKey && SameTextAscii(it->key, key)) return it->value;
        }
    }
    return std::string(fallback);
}

}  // namespace kestrix
