// The sample product's update checker. It shows what it was asked to do and,
// after a moment, its (always happy) answer; it never goes online.
//
//   update.exe /check           look for released versions
//   update.exe /check /beta     look for released and beta versions
//   /auto                       close by itself three seconds after the answer
// Exit code: 0.
#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "SampleWindow.h"

namespace {

// Shows a window that plays an update check with two timers and compares no versions. wWinMain
// parses the command line into g.request, which decides the texts, and starts the answer timer.
// When that fires, UpdateProc calls ShowAnswer, which replaces the status text and, with /auto,
// starts the close timer that destroys the window. With /auto the window thus closes about 1500 +
// 3000 = 4500 ms after it starts.
constexpr UINT_PTR kAnswerTimer = 1;
constexpr UINT_PTR kCloseTimer = 2;
constexpr UINT kAnswerDelayMs = 1500;
constexpr UINT kCloseDelayMs = 3000;

struct Request {
    bool check = false;
    bool beta = false;
    bool autoClose = false;
    // The whole command line, trimmed but otherwise as given, so the window also shows words that
    // the parser ignores.
    std::wstring asked;
};

// Reads words parted by blanks or tabs, in whatever order they come. In "/check /beta" the first
// word spans 0 to 6 and the next starts at 7; its end is npos, cut down to the length 12, and
// start becomes 13, which ends the loop.
Request ParseCommandLine(std::wstring_view line) {
    Request request;
    request.asked = sample::Trim(line);
    for (size_t start = 0; start < line.size();) {
        const size_t end = std::min(line.find_first_of(L" \t", start), line.size());
        const std::wstring_view word = line.substr(start, end - start);
        // The |= keeps a flag that an earlier word has set; a plain assignment would let the next
        // word clear it.
        request.check |= word == L"/check";
        request.beta |= word == L"/beta";
        request.autoClose |= word == L"/auto";
        start = end + 1;
    }
    return request;
}

struct UpdateWindow {
    Request request;
    HWND status = nullptr;
    kestrix::winapi::UniqueFont font;
    kestrix::winapi::UniqueFont heading;
};
UpdateWindow g;

// A window timer repeats until it is killed. Left running, the answer timer would come back every
// 1500 ms and each time restart the 3000 ms close timer, so that /auto would never close the
// window.
void ShowAnswer(HWND window) {
    ::KillTimer(window, kAnswerTimer);
    ::SetWindowTextW(g.status, g.request.check ? L"Kestrix Studio 5 is up to date."
                                               : L"Nothing was checked: start the checker with /check.");
    if (g.request.autoClose) ::SetTimer(window, kCloseTimer, kCloseDelayMs, nullptr);
}

LRESULT CALLBACK UpdateProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == kAnswerTimer) ShowAnswer(window);
        if (wParam == kCloseTimer) ::DestroyWindow(window);
        return 0;
    case WM_COMMAND:
        // Enter and Esc arrive here as well as the button, so the user can close the window before
        // the answer appears.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) ::DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int show) {
    g.request = ParseCommandLine(commandLine ? commandLine : L"");
    g.font = sample::MakeFont();
    g.heading = sample::MakeFont(true);
    const HWND window = sample::CreateMainWindow(L"KestrixSampleUpdate", L"Kestrix Studio 5 Update", 380, 130,
                                                 UpdateProc);
    if (!window) return 1;
    // Kept in g because ShowAnswer replaces this text later.
    g.status = sample::AddControl(window, L"STATIC", L"Checking for updates\u2026", SS_NOPREFIX, 16, 14, 348, 18,
                                  0, g.heading.Get());
    const wchar_t* looking = g.request.beta ? L"Looking for: released and beta versions"
                                            : L"Looking for: released versions";
    sample::AddControl(window, L"STATIC", looking, SS_NOPREFIX, 16, 42, 348, 18, 0, g.font.Get());
    const std::wstring asked =
        L"Asked for: " + (g.request.asked.empty() ? std::wstring(L"(no parameters)") : g.request.asked);
    // SS_NOPREFIX matters for text from the command line: without it an & would vanish and
    // underline the next character.
    sample::AddControl(window, L"STATIC", asked.c_str(), SS_NOPREFIX, 16, 62, 348, 18, 0, g.font.Get());
    sample::AddControl(window, L"BUTTON", L"Close", WS_TABSTOP | BS_DEFPUSHBUTTON, 280, 92, 84, 26, IDOK,
                       g.font.Get());
    ::SetTimer(window, kAnswerTimer, kAnswerDelayMs, nullptr);
    ::ShowWindow(window, show);
    return sample::RunMessageLoop(window);
}
