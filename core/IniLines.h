// The settings file line by line, with line numbers, read by the same rules as
// MemIniFile: what the disc checker needs to point an author at a line.
#pragma once
#include <string_view>
#include <vector>

namespace kestrix {

struct IniLine {
    enum class Kind {
        Empty,    // nothing but blanks
        Comment,  // starts with ';'
        Section,  // "[name]": name holds the trimmed name
        Entry,    // "key=value" inside a section
        Bare,     // a line without '=' inside a section: kept, matches no key
        Outside,  // any other line before the first section: ignored
    };
    int number = 0;          // 1-based, as editors count (CR LF, LF and CR each end a line)
    Kind kind = Kind::Empty;
    std::string_view text;   // the trimmed line
    std::string_view name;   // Section: its name; Entry: the key
    std::string_view value;  // Entry: the value
    int section = -1;        // index of the section it belongs to among the Section lines, -1 before any
};

struct IniLayout {
    std::vector<IniLine> lines;
    // The line of the first NUL byte, which ends the text for the menu; 0 when there is none.
    int nulLine = 0;
    // Lines after the NUL byte that hold more than blanks: text the menu never sees.
    int linesAfterNul = 0;
};

// The views point into text.
IniLayout SplitIniLines(std::string_view text);

}  // namespace kestrix
