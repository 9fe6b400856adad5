// The sample product's registration form: the user's name and the serial number.
// OK keeps both for the current user only, under
//   HKCU\Software\VELTRANO\Kestrix Studio 5\Registration, values Name and Serial,
// and nothing for the machine: the disc's start menu reads none of it.
// Exit code: 0 registered, 1 cancelled, 2 the registration could not be kept.
#include <windows.h>

#include <string>

#include "SampleWindow.h"

namespace {

// Asks for a name and a serial number, writes both to the current user's registry and reports the
// outcome as the process's exit code. The window procedure passes OK to OkBtnClick, which trims
// and checks the input, calls StoreRegistration and sets g.exitCode before it destroys the window.
// WM_DESTROY then gives that code to PostQuitMessage, and the message loop hands it back to
// wWinMain.
constexpr int kNameEdit = 101;
constexpr int kSerialEdit = 102;
constexpr wchar_t kTitle[] = L"Register Kestrix Studio 5";

struct RegisterWindow {
    HWND window = nullptr;
    HWND nameEdit = nullptr;
    HWND serialEdit = nullptr;
    // Starts as cancelled, so Cancel, Esc and the close box need not set it; only OkBtnClick
    // changes it.
    int exitCode = 1;
    kestrix::winapi::UniqueFont font;
};
RegisterWindow g;

// True only if the key could be opened and both values were written; Serial is not tried once Name
// has failed.
bool StoreRegistration(const std::wstring& name, const std::wstring& serial) {
    const std::wstring keyName =
        std::wstring(L"Software\\") + sample::kMaker + L"\\" + sample::kProduct + L"\\Registration";
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, keyName.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                          nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const kestrix::winapi::UniqueRegKey owner(key);
    const auto set = [key](const wchar_t* value, const std::wstring& text) {
        // REG_SZ data is counted in bytes and includes the terminating null: "AB" takes (2 + 1) *
        // 2 = 6 bytes.
        return ::RegSetValueExW(key, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    };
    return set(L"Name", name) && set(L"Serial", serial);
}

void OkBtnClick() {
    const std::wstring name = sample::Trim(sample::WindowText(g.nameEdit));
    const std::wstring serial = sample::Trim(sample::WindowText(g.serialEdit));
    // The texts are trimmed by now, so a name of blanks counts as empty. The window stays open and
    // the focus goes to the name first if both are missing.
    if (name.empty() || serial.empty()) {
        ::MessageBoxW(g.window, L"Please enter your name and the serial number from the disc's sleeve.", kTitle,
                      MB_OK | MB_ICONWARNING);
        ::SetFocus(name.empty() ? g.nameEdit : g.serialEdit);
        return;
    }
    if (!StoreRegistration(name, serial)) {
        ::MessageBoxW(g.window, L"The registration could not be saved.", kTitle, MB_OK | MB_ICONERROR);
        // A failed save closes the window as well; the code must be set before DestroyWindow,
        // because WM_DESTROY reads it during that call.
        g.exitCode = 2;
    } else {
        const std::wstring thanks = L"Thank you, " + name + L". Kestrix Studio 5 is now registered to you.";
        ::MessageBoxW(g.window, thanks.c_str(), kTitle, MB_OK | MB_ICONINFORMATION);
        g.exitCode = 0;
    }
    ::DestroyWindow(g.window);
}

LRESULT CALLBACK RegisterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) OkBtnClick();
        if (LOWORD(wParam) == IDCANCEL) ::DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(g.exitCode);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    g.font = sample::MakeFont();
    const HFONT font = g.font.Get();
    g.window = sample::CreateMainWindow(L"KestrixSampleRegister", kTitle, 380, 150, RegisterProc);
    if (!g.window) return 2;
    sample::AddControl(g.window, L"STATIC", L"Register your copy to receive news and updates.", 0, 16, 14, 348,
                       18, 0, font);
    // Each label is created directly before its field: Alt+N on a label moves the focus to the
    // next control in creation order, which is also the Tab order.
    sample::AddControl(g.window, L"STATIC", L"&Name:", 0, 16, 47, 96, 18, 0, font);
    g.nameEdit = sample::AddControl(g.window, L"EDIT", L"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 116, 44, 248,
                                    23, kNameEdit, font);
    sample::AddControl(g.window, L"STATIC", L"&Serial number:", 0, 16, 80, 96, 18, 0, font);
    // ES_UPPERCASE turns letters into capitals as they are typed, so the serial is stored that
    // way.
    g.serialEdit = sample::AddControl(g.window, L"EDIT", L"",
                                      WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_UPPERCASE, 116, 77, 248, 23,
                                      kSerialEdit, font);
    sample::AddControl(g.window, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 188, 112, 84, 26, IDOK, font);
    sample::AddControl(g.window, L"BUTTON", L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, 280, 112, 84, 26, IDCANCEL,
                       font);
    ::ShowWindow(g.window, show);
    ::SetFocus(g.nameEdit);
    return sample::RunMessageLoop(g.window);
}
