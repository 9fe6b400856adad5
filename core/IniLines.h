// The settings file split into lines, the one splitter of the settings text: the
// menu's parser (MemIniFile) builds its sections from these lines, and the disc
// checker points an author at them by number.
//
// Rules: lines end in CR LF, LF or CR; a NUL byte ends the text; every line is
// trimmed of bytes up to 32 at both ends; empty lines and lines starting with ';'
// are comments; "[name]" (the whole trimmed line) opens a section, its name
// trimmed; lines before the first section are ignored; inside a section
// "key=value" splits at the first '=', both sides trimmed, and a line without '='
// is kept as a bare line that matches no key. No byte-order mark, quoting or
// escapes are recognised.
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

// Reads the text's lines one at a time, up to the first NUL byte; the views point
// into the text.
class IniLineReader {
public:
    explicit IniLineReader(std::string_view text) : rest_(text.substr(0, text.find('\0'))) {}
    // The next line; false after the last.
    bool Next(IniLine& line);

private:
    std::string_view rest_;
    int number_ = 0, section_ = -1, sections_ = 0;
};

struct IniLayout {
    std::vector<IniLine> lines;
    // The line of the first NUL byte, which ends the text for the menu; 0 when there is none.
    int nulLine = 0;
    // Lines after the NUL byte that hold more than blanks: text the menu never sees.
    int linesAfterNul = 0;
};

// Every line, and where a NUL byte cut the text. The views point into text.
IniLayout SplitIniLines(std::string_view text);

}  // namespace kestrix
