// What a screen reader says for a caption drawn on a screen.
#pragma once
#include <string>
#include <string_view>

namespace kestrix {

// The caption as the eye reads it, in one line: with accelerators, each "&" that marks
// the next character is left out ("&&" reads as one "&"); the lines (CR LF, LF or CR)
// are joined by one blank, blanks around a line and empty lines left out.
std::string SpokenCaption(std::string_view caption, bool accelerators);

}  // namespace kestrix
