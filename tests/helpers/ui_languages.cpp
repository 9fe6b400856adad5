// ui_languages.exe
// Prints the user's preferred Windows UI languages as the menu asks for them
// (GetUserPreferredUILanguages with MUI_LANGUAGE_NAME), in order, separated by
// blanks, and a line end: "fr-FR". A scenario checks with it that the environment it
// starts the menu in gives the UI language it means. Exit code 0, or 1 when the
// system gives no list.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string out(static_cast<size_t>(size - 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace

int main() {
    ULONG count = 0;
    ULONG size = 0;
    if (!::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size)) return 1;
    std::wstring names(size, L'\0');
    if (!::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) return 1;
    std::string out;
    // A list of names, each ended by a zero, the list by a second one.
    for (const wchar_t* name = names.c_str(); *name; name += std::wcslen(name) + 1) {
        if (!out.empty()) out += ' ';
        out += Utf8(name);
    }
    out += '\n';
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
    return 0;
}
