#include "core/IniLines.h"

namespace kestrix {

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Cuts the next line off text; a line ends in CR LF, LF or CR. (A plain loop:
// find_first_of looks each byte up in its set, several times slower.)
std::string_view NextLine(std::string_view& text) {
    std::size_t end = 0;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    if (end == text.size()) {
        const std::string_view line = text;
        text = {};
        return line;
    }
    const std::string_view line = text.substr(0, end);
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crlf ? 2 : 1));
    return line;
}

}  // namespace

bool IniLineReader::Next(IniLine& line) {
    if (rest_.empty()) return false;
    line = IniLine{};
    line.number = ++number_;
    line.text = Trim(NextLine(rest_));
    line.section = section_;
    if (line.text.empty()) return true;
    if (line.text.front() == ';') {
        line.kind = IniLine::Kind::Comment;
    } else if (line.text.size() >= 2 && line.text.front() == '[' && line.text.back() == ']') {
        line.kind = IniLine::Kind::Section;
        line.name = Trim(line.text.substr(1, line.text.size() - 2));
        line.section = section_ = sections_++;
    } else if (section_ < 0) {
        line.kind = IniLine::Kind::Outside;
    } else if (const std::size_t eq = line.text.find('='); eq != std::string_view::npos) {
        line.kind = IniLine::Kind::Entry;
        line.name = Trim(line.text.substr(0, eq));
        line.value = Trim(line.text.substr(eq + 1));
    } else {
        line.kind = IniLine::Kind::Bare;
    }
    return true;
}

IniLayout SplitIniLines(std::string_view text) {
    IniLayout layout;
    IniLineReader reader(text);
    for (IniLine line; reader.Next(line);) layout.lines.push_back(line);
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos) return layout;

    // The NUL lies on the line after the last full line, unless the text before it
    // ended inside a line: then it is on that same line.
    const int number = static_cast<int>(layout.lines.size());
    const std::string_view before = text.substr(0, nul);
    const bool endedLine = !before.empty() && (before.back() == '\n' || before.back() == '\r');
    layout.nulLine = endedLine || number == 0 ? number + 1 : number;
    // What follows on the NUL's own line is lost with it; the lines after it are counted.
    std::string_view tail = text.substr(nul + 1);
    if (const std::size_t end = tail.find_first_of("\r\n"); end != std::string_view::npos) {
        tail.remove_prefix(end);
        if (tail.starts_with("\r\n")) tail.remove_prefix(2);
        else tail.remove_prefix(1);
        while (!tail.empty()) {
            std::string_view line = NextLine(tail);
            if (line.find('\0') != std::string_view::npos || !Trim(line).empty()) ++layout.linesAfterNul;
        }
    }
    return layout;
}

}  // namespace kestrix
