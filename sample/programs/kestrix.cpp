// The sample product that the disc's setup installs: a window that says what it
// is and where it runs from, and a button to close it.
#include <windows.h>

#include <string>

#include "SampleWindow.h"

namespace {

// Fills one window with three lines of text and a Close button, then runs the message loop until
// that window is destroyed. wWinMain puts both fonts into g before it creates the controls, since
// a control only borrows its font and g outlives the window.
struct ProductWindow {
    kestrix::winapi::UniqueFont font;
    kestrix::winapi::UniqueFont title;
};
ProductWindow g;

LRESULT CALLBACK ProductProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // IDOK comes from the Close button or Enter. IDCANCEL comes from Esc, which
        // IsDialogMessage in the message loop turns into this command although no button has that
        // id.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) ::DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    g.font = sample::MakeFont();
    g.title = sample::MakeFont(true, -24);
    const HWND window = sample::CreateMainWindow(L"KestrixSampleProduct", sample::kProduct, 420, 150, ProductProc);
    if (!window) return 1;
    sample::AddControl(window, L"STATIC", sample::kProduct, SS_NOPREFIX, 20, 16, 380, 30, 0, g.title.Get());
    sample::AddControl(window, L"STATIC", L"Kestrix Studio 5 is installed and ready. Thank you for choosing VELTRANO.",
                       SS_NOPREFIX, 20, 54, 380, 18, 0, g.font.Get());
    const std::wstring from = L"Running from " + sample::ModuleFolder();
    // SS_PATHELLIPSIS shortens a long path in its middle, and SS_NOPREFIX keeps an & in a folder
    // name visible.
    sample::AddControl(window, L"STATIC", from.c_str(), SS_NOPREFIX | SS_PATHELLIPSIS, 20, 76, 380, 18, 0,
                       g.font.Get());
    sample::AddControl(window, L"BUTTON", L"Close", WS_TABSTOP | BS_DEFPUSHBUTTON, 316, 110, 84, 26, IDOK,
                       g.font.Get());
    ::ShowWindow(window, show);
    return sample::RunMessageLoop(window);
}
