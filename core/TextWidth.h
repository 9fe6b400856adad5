// How wide a text is in the menu's font, Arial bold (bold italic has the same
// widths), as Windows lays it out: what tells whether a caption fits its button
// and an info text its box. The widths are Arial's own, in units of 1/2048 of the
// font's height, for the printable ASCII and Latin-1 characters and the few
// typographic ones a text is likely to hold; East Asian wide and full-width
// characters (core/WideCharacters.h) a full em, as the East Asian fonts Windows
// links to Arial draw them; others count as an average letter.
#pragma once
#include <string_view>

namespace kestrix::text {

// Windows' hinting rounds single advances to other whole pixels than these widths
// do: a measured line may be this much wider or narrower (a fraction of its width,
// plus a pixel). Warnings about room allow for it.
inline constexpr double kTolerance = 0.02;

// The width in pixels of one line of UTF-8 text at a character height of pixels.
// With accelerators, "&" marks the next letter and is not drawn ("&&" draws one).
int Width(std::string_view line, int pixels, bool accelerators = false);

// The lines a text needs in a box of boxWidth pixels, wrapped as Windows wraps
// words: at blanks, and before and after each East Asian wide character (a word
// wider than the box keeps a line of its own); CR LF, LF and CR start a new line.
// An empty text needs no line.
int WrappedLines(std::string_view text, int pixels, int boxWidth);

// The height in pixels of one line at a character height of pixels (ascent and
// descent as Windows reports them).
int LineHeight(int pixels);

}  // namespace kestrix::text
