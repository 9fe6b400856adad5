// Splits arbitrary bytes into settings lines (the one splitter that both the
// menu's parser and the disc checker read) and checks what every split must give:
// numbered lines that cover the text up to its NUL, each trimmed and classified by
// its own bytes, sections counted in order, the NUL's line, and the parser's
// sections and entries being exactly the split's, in order.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/IniLines.h"
#include "core/MemIniFile.h"

using namespace kestrix;

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

bool Clean(std::string_view s) {
    return (s.empty() || (!IsBlank(s.front()) && !IsBlank(s.back()))) &&
           s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Lines as editors count them: CR LF, LF and CR each end one.
int LineEnds(std::string_view text) {
    int ends = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++ends;
    return ends;
}

bool Within(std::string_view part, std::string_view text) {
    return part.empty() || (part.data() >= text.data() && part.data() + part.size() <= text.data() + text.size());
}

void CheckLine(const IniLine& line, std::string_view text, int& sections) {
    using Kind = IniLine::Kind;
    Require(Clean(line.text) && Clean(line.name) && Clean(line.value));
    Require(Within(line.text, text) && Within(line.name, line.text) && Within(line.value, line.text));
    switch (line.kind) {
    case Kind::Empty: Require(line.text.empty()); break;
    case Kind::Comment: Require(line.text.front() == ';'); break;
    case Kind::Section:
        Require(line.text.size() >= 2 && line.text.front() == '[' && line.text.back() == ']');
        Require(line.section == sections++);
        break;
    case Kind::Entry:
        Require(line.section >= 0 && line.name.find('=') == std::string_view::npos);
        Require(line.text.find('=') != std::string_view::npos && line.text.front() != ';');
        break;
    case Kind::Bare:
        Require(line.section >= 0 && !line.text.empty() && line.text.find('=') == std::string_view::npos);
        break;
    case Kind::Outside: Require(line.section < 0 && !line.text.empty()); break;
    }
    if (line.kind != Kind::Section) Require(line.section == sections - 1);
}

// The parser's sections and entries are the split's Section, Entry and Bare lines.
void CheckParser(const IniLayout& layout, std::string_view text) {
    const MemIniFile ini = MemIniFile::Parse(text);
    const auto& sections = ini.Sections();
    std::size_t section = 0, entry = 0;
    for (const IniLine& line : layout.lines) {
        if (line.kind == IniLine::Kind::Section) {
            Require(section < sections.size() && sections[section].name == line.name);
            if (section > 0) Require(entry == sections[section - 1].entries.size());
            ++section;
            entry = 0;
        } else if (line.kind == IniLine::Kind::Entry || line.kind == IniLine::Kind::Bare) {
            Require(section > 0);
            const auto& entries = sections[section - 1].entries;
            Require(entry < entries.size());
            const MemIniFile::Entry& e = entries[entry++];
            const bool keyed = line.kind == IniLine::Kind::Entry;
            Require(e.hasKey == keyed && e.key == (keyed ? line.name : "") && e.value == (keyed ? line.value : line.text));
        }
    }
    Require(section == sections.size());
    if (section > 0) Require(entry == sections.back().entries.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const IniLayout layout = SplitIniLines(text);
    const std::size_t nul = text.find('\0');
    const std::string_view seen = text.substr(0, nul);

    int sections = 0;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        Require(layout.lines[i].number == static_cast<int>(i) + 1);
        CheckLine(layout.lines[i], seen, sections);
    }
    // Every line up to the NUL, the last one even without its line end.
    const int ends = LineEnds(seen);
    const bool open = !seen.empty() && seen.back() != '\n' && seen.back() != '\r';
    Require(static_cast<int>(layout.lines.size()) == ends + (open ? 1 : 0));
    if (nul == std::string_view::npos) {
        Require(layout.nulLine == 0 && layout.linesAfterNul == 0);
    } else {
        Require(layout.nulLine == ends + 1);
        Require(layout.linesAfterNul >= 0 && layout.linesAfterNul <= LineEnds(text.substr(nul)));
    }
    CheckParser(layout, text);
    return 0;
}
