// The smallest Win32 window program: the yardstick for the menu's start-up time
// and memory. Built like the other benchmarks: a console program with the menu's
// resources linked in (never loaded); built as a stripped GUI program instead it
// started no faster under Wine.
#include <windows.h>

#include <cstdio>

namespace {

ULONGLONG Ticks(FILETIME t) {
    return static_cast<ULONGLONG>(t.dwHighDateTime) << 32 | t.dwLowDateTime;
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE module, HINSTANCE, LPSTR commandLine, int) {
    // "main": only the milliseconds from the process's creation to here, the part of
    // a start-up before a program's own code, with the fewest libraries
    // (startup_bench main is the same with the menu's).
    if (::lstrcmpA(commandLine, "main") == 0) {
        FILETIME created, exited, kernel, user, now;
        ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
        ::GetSystemTimePreciseAsFileTime(&now);
        std::printf("%.2f\n", static_cast<double>(Ticks(now) - Ticks(created)) / 1e4);
        return 0;
    }
    WNDCLASSA wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = module;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "EmptyWindow";
    ::RegisterClassA(&wc);
    HWND window = ::CreateWindowExA(0, wc.lpszClassName, "EmptyWindow", WS_POPUP, 100, 100, 800, 600, nullptr,
                                    nullptr, module, nullptr);
    ::ShowWindow(window, SW_SHOWNORMAL);
    ::UpdateWindow(window);
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return 0;
}
