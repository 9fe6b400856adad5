// The resolution a window is shown at, in dots per inch (96 at 100 % display scale).
#pragma once
#include <windows.h>

namespace kestrix::winapi {

// GetDpiForWindow where the system has it (Windows 10 1607 and later: the dpi of the
// window's monitor), else the screen's LOGPIXELSX, the one dpi of older systems.
int WindowDpi(HWND window);

}  // namespace kestrix::winapi
