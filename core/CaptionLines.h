// A caption's explicit lines, as the buttons draw them and the checker measures
// them: CR LF, a lone LF or a lone CR starts a new line; a caption that ends in a
// line break has an empty last line.
#pragma once
#include <string_view>
#include <vector>

namespace kestrix {

std::vector<std::string_view> CaptionLines(std::string_view caption);

}  // namespace kestrix
