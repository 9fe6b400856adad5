// The one place where text crosses the Windows boundary. Inside the program every
// text is UTF-8 in a std::string; every Windows call takes and gives UTF-16. No
// text goes through the ANSI code page, except a settings file written in it.
#pragma once
#include <string>
#include <string_view>

namespace kestrix::winapi {

// UTF-8 to UTF-16 for a W call; invalid UTF-8 becomes U+FFFD, NULs are kept (so
// c_str() ends a text at its first NUL, as the system would).
std::wstring Wide(std::string_view utf8);

// UTF-16 from a W call to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view utf16);

// Bytes in the system's ANSI code page as UTF-8: how a settings file without a
// byte-order mark that is no UTF-8 is read, as the program always read it.
std::string AnsiToUtf8(std::string_view bytes);

}  // namespace kestrix::winapi
