// Small text rules shared by the menu.
#pragma once
#include <string>
#include <string_view>

namespace kestrix {

// Turns every "\n" (backslash, lower-case n) into CR LF; a value that starts with
// "\n" gets a single blank as its first line. Values without "\n" come back unchanged.
std::string ConvertLineBreaks(std::string_view value);

// ASCII case-insensitive equality (section names and keys).
bool SameTextAscii(std::string_view a, std::string_view b);

// Decimal integer conversion as the settings need it: optional blanks before an
// optional sign, then decimal digits, or '$', "0x" or "x" followed by hexadecimal digits;
// nothing may follow; the value must fit 32 bits. Blanks are spaces only. Hexadecimal
// digits give a 32-bit pattern, so "$FFFFFFFF" is -1, as settings files written for the menu expect;
// decimal values outside the int range fail. Throws ConversionError with
// "'%s' ist kein gültiger Integerwert" otherwise.
int StrToInt(std::string_view text);
bool TryStrToInt(std::string_view text, int& value);

}  // namespace kestrix
