// The settings file's text as the disc checker reads it: decoded as the menu
// decodes it (DecodeSettingsText), with one difference: whatever follows the first
// NUL character is kept, behind a NUL byte, so that the checker can say which
// lines the menu never sees. Parsing the result as the menu does stops at that byte.
#pragma once
#include <string>
#include <string_view>

namespace kestrix {

// UTF-8; Windows-1252 for text in the ANSI code page.
std::string SettingsText(std::string_view bytes);

}  // namespace kestrix
