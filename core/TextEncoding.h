// The settings file's bytes as text. Inside the menu, text is UTF-8 in std::string;
// only the Windows boundary converts to UTF-16 (Utf8ToUtf16 and Utf16ToUtf8 below).
//
// How a file's bytes are read:
// - A UTF-8 byte-order mark (EF BB BF): UTF-8; the mark is removed.
// - A UTF-16 mark, FF FE (little-endian) or FE FF (big-endian): UTF-16, decoded to
//   UTF-8; the mark is removed. A surrogate without its partner becomes U+FFFD, and so
//   does an odd byte left over at the end (a half code unit is lost text, and saying
//   so is better than hiding it).
// - No mark: UTF-8 when the bytes are valid UTF-8 and hold at least one byte over 127;
//   otherwise the system's ANSI code page, as the menu always read the file. A text in
//   Windows-1252 with umlauts is almost never valid UTF-8, and pure ASCII reads the same
//   either way.
// Only one mark is removed; a second one stays in the text as U+FEFF. UTF-32, which no
// common editor saves, begins like UTF-16 LE followed by a NUL and so reads as empty.
//
// A NUL character ends the text, in every encoding: for the byte encodings (ANSI and
// UTF-8) that is the first zero byte, and bytes behind it are neither decoded nor looked
// at when the encoding is decided; for UTF-16 it is the first code unit 0000 (its zero
// bytes elsewhere belong to other characters). The parser's own rule, that a NUL ends
// the text, therefore means the same character after decoding as before.
//
// Invalid sequences in marked UTF-8 text become U+FFFD, one for each maximal ill-formed
// part (as the Unicode standard recommends), so decoded text is always valid UTF-8 when
// the ANSI decoder gives valid UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace kestrix {

enum class TextEncoding { Ansi, Utf8, Utf8WithMark, Utf16LE, Utf16BE };

// What a settings file's bytes are, by the rules above.
TextEncoding DetectTextEncoding(std::string_view bytes);

// A name for messages, e.g. "UTF-8 with byte-order mark".
const char* TextEncodingName(TextEncoding encoding);

// The bytes as UTF-8 text (mark removed, text cut at the first NUL character);
// ansiToUtf8 converts bytes of the system's ANSI code page. It is called only for text
// that holds a byte over 127 and never sees a zero byte: every ANSI code page of Windows
// reads ASCII as ASCII, so pure ASCII comes back as it is, copied once. A null
// ansiToUtf8 reads Windows-1252.
using AnsiDecoder = std::string (*)(std::string_view);
std::string DecodeSettingsText(std::string_view bytes, AnsiDecoder ansiToUtf8);

// Windows-1252 as Windows' own table reads it: the five bytes the code page leaves
// undefined (81, 8D, 8F, 90, 9D) become the C1 controls of the same number. Every byte
// gives one character; zero bytes are kept.
std::string Windows1252ToUtf8(std::string_view bytes);

// UTF-8 validity (no overlongs, no surrogates, max U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Conversions for the Windows boundary. Invalid input becomes U+FFFD (one per maximal
// ill-formed part of UTF-8, one per unpaired surrogate); NUL characters are kept; they
// never throw beyond std::bad_alloc.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace kestrix
