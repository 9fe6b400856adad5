/*
 * Builds the language list in two stages: the system's preferred list, split into names, and one
 * name composed from locale data when that list is unavailable or empty. The function pointer is
 * looked up once and kept, while the languages are asked for at each call. A failed system call
 * raises no error here; it leads to the fallback or an empty result.
 */
#include "services/UserLanguages.h"

#include <windows.h>

#include "winapi/Procedure.h"
#include "winapi/Text.h"

namespace kestrix {
namespace {

// Looked up at run time: systems before Windows Vista lack it.
using PreferredLanguagesFunction = BOOL(WINAPI*)(DWORD flags, PULONG count, PZZWSTR buffer, PULONG size);
constexpr DWORD kLanguageNames = 0x8;  // MUI_LANGUAGE_NAME

// "de-DE\0en-US\0\0" gives two names: from moves 0, 6, 12, and the NUL at 12 ends the list.
std::vector<std::string> SplitMultiString(const std::wstring& text) {
    std::vector<std::string> names;
    for (std::size_t from = 0; from < text.size() && text[from] != L'\0';) {
        const std::size_t end = text.find(L'\0', from);
        names.push_back(winapi::Narrow(std::wstring_view(text).substr(from, end - from)));
        // Without this exit, npos + 1 would wrap to 0 and the split would start over.
        if (end == std::wstring::npos) break;
        from = end + 1;
    }
    return names;
}

std::vector<std::string> FromPreferredList(PreferredLanguagesFunction preferred) {
    ULONG count = 0, size = 0;
    if (!preferred(kLanguageNames, &count, nullptr, &size) || size == 0) return {};
    std::wstring buffer(size, L'\0');
    // A list that grew since the size query fails here, and the caller falls back to the default
    // language.
    if (!preferred(kLanguageNames, &count, buffer.data(), &size)) return {};
    buffer.resize(size);
    return SplitMultiString(buffer);
}

std::string LocaleText(LCID locale, LCTYPE what) {
    wchar_t text[16] = {};
    const int length = ::GetLocaleInfoW(locale, what, text, 16);
    // The length counts the NUL: "de" reports 3, while 0 means failure and 1 an empty text.
    return length > 1 ? winapi::Narrow(std::wstring_view(text, length - 1)) : std::string();
}

// The one display language as Windows before Vista knows it, named as the later
// systems name it: "de-DE".
std::vector<std::string> FromDefaultLanguage() {
    const LCID locale = MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT);
    const std::string language = LocaleText(locale, LOCALE_SISO639LANGNAME);
    if (language.empty()) return {};
    const std::string region = LocaleText(locale, LOCALE_SISO3166CTRYNAME);
    return {region.empty() ? language : language + "-" + region};
}

}  // namespace

std::vector<std::string> PreferredUiLanguages() {
    static const auto preferred = winapi::Procedure<PreferredLanguagesFunction>(
        ::GetModuleHandleW(L"kernel32.dll"), "GetUserPreferredUILanguages");
    if (preferred) {
        std::vector<std::string> names = FromPreferredList(preferred);
        if (!names.empty()) return names;
    }
    return FromDefaultLanguage();
}

}  // namespace kestrix
