#include "winapi/WindowDpi.h"

#include "winapi/Procedure.h"
#include "winapi/Scoped.h"

namespace kestrix::winapi {
namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// Looked up once: linked directly, the program would not start on systems before it.
GetDpiForWindowFunction DpiForWindow() {
    static const auto function =
        Procedure<GetDpiForWindowFunction>(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
    return function;
}

}  // namespace

int WindowDpi(HWND window) {
    if (const GetDpiForWindowFunction dpiForWindow = DpiForWindow(); dpiForWindow && window) {
        if (const UINT dpi = dpiForWindow(window)) return static_cast<int>(dpi);
    }
    ScopedGetDc screen(nullptr);
    const int dpi = ::GetDeviceCaps(screen.Get(), LOGPIXELSX);
    return dpi > 0 ? dpi : 96;
}

}  // namespace kestrix::winapi
