// The characters East Asian fonts draw a full em wide: Unicode's East Asian Width
// wide and full-width ones (ideographs, kana, Hangul syllables, full-width forms,
// CJK punctuation), as a table generated when the core is built
// (tools/unicode/wide_characters.py).
#pragma once

namespace kestrix::text {

bool IsWide(char32_t c);

}  // namespace kestrix::text
