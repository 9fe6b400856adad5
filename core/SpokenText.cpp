/*
 * Accelerator marks are removed first, if asked for, and the result is then split into lines,
 * trimmed and joined.
 */
#include "core/SpokenText.h"

namespace kestrix {
namespace {

std::string WithoutAcceleratorMarks(std::string_view caption) {
    std::string shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Skipping to the next character keeps the second "&" of a pair from being read as a mark;
        // a lone "&" at the very end stays.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;  // "&x" shows x, "&&" shows "&"
        shown += caption[i];
    }
    return shown;
}

std::string_view TrimBlanks(std::string_view line) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string SpokenCaption(std::string_view caption, bool accelerators) {
    const std::string shown = accelerators ? WithoutAcceleratorMarks(caption) : std::string(caption);
    std::string spoken;
    std::size_t start = 0;
    while (start <= shown.size()) {
        const std::size_t end = std::min(shown.find_first_of("\r\n", start), shown.size());
        const std::string_view line = TrimBlanks(std::string_view(shown).substr(start, end - start));
        if (!line.empty()) {
            if (!spoken.empty()) spoken += ' ';
            spoken += line;
        }
        // CR LF is stepped over as one break. At the end of the text, start moves past the size
        // and the loop stops.
        start = end + (shown.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return spoken;
}

}  // namespace kestrix
