/*
 * Cuts a caption into views of the caller's text, which must outlive the returned lines.
 */
#include "core/CaptionLines.h"

namespace kestrix {

std::vector<std::string_view> CaptionLines(std::string_view caption) {
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = caption.find_first_of("\r\n", from);
        if (end == std::string_view::npos) break;
        lines.push_back(caption.substr(from, end - from));
        from = end + 1;
        // CR LF counts as one break: "a\r\nb" gives "a" and "b", with no empty line between.
        if (caption[end] == '\r' && from < caption.size() && caption[from] == '\n') ++from;
    }
    lines.push_back(caption.substr(from));
    return lines;
}

}  // namespace kestrix
