// window_texts.exe TITLE
// Prints the texts of the child windows (controls) of the visible top-level window
// whose text is exactly TITLE, as any program on the desktop can ask them
// (WM_GETTEXT): one line per control in creation order, "ID<TAB>TEXT", line breaks
// inside a text turned into " | ", in UTF-8. What a black-box scenario reads of a
// window made of standard controls. Exit code 0 when the window was found, 1 when
// not, 2 for a wrong call.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size, nullptr,
                          nullptr);
    return out;
}

std::string TextOf(HWND control) {
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(control, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                          2000, &copied);
    text.resize(copied);
    std::string out;
    for (const char c : Utf8(text)) {
        if (c == '\r') continue;
        out += c == '\n' ? std::string(" | ") : std::string(1, c == '\t' ? ' ' : c);
    }
    return out;
}

BOOL CALLBACK PrintChild(HWND child, LPARAM) {
    std::printf("%d\t%s\n", ::GetDlgCtrlID(child), TextOf(child).c_str());
    return TRUE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    int count = 0;
    LPWSTR* args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!args || count != 2) return 2;
    const HWND window = ::FindWindowW(nullptr, args[1]);
    if (!window || !::IsWindowVisible(window)) return 1;
    ::EnumChildWindows(window, &PrintChild, 0);
    std::fflush(stdout);
    return 0;
}
