/*
 * Converts text between UTF-8, UTF-16 and the ANSI code page, going through UTF-16 from ANSI to
 * UTF-8.
 */
#include "winapi/Text.h"

#include <windows.h>

#include "core/TextEncoding.h"

namespace kestrix::winapi {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 code units");

std::wstring Wide(std::string_view utf8) {
    const std::u16string text = Utf8ToUtf16(utf8);
    return std::wstring(text.begin(), text.end());
}

std::string Narrow(std::wstring_view utf16) {
    return Utf16ToUtf8(std::u16string(utf16.begin(), utf16.end()));
}

std::string AnsiToUtf8(std::string_view bytes) {
    // MultiByteToWideChar fails on a size of 0.
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    // Without an output buffer this call only counts the UTF-16 units, so that the second one
    // fills a string of exactly that length.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, text.data(), length);
    return Narrow(text);
}

}  // namespace kestrix::winapi
