// The window plumbing every window of ours shares, written once: each class is
// registered once, the object travels in lpCreateParams and is attached at
// WM_NCCREATE (so even the creation messages reach it), and the handle has one
// owner. A window object must outlive nothing of its window: destroying the
// object destroys the window, and the object is detached first.
#pragma once
#include <windows.h>

#include "winapi/Scoped.h"

namespace kestrix::ui {

// What a class of windows needs at its one registration.
struct WindowClass {
    const char* name;  // ASCII
    HCURSOR cursor = nullptr;
};

class Window {
public:
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND Handle() const { return window_.Get(); }

protected:
    Window() = default;
    virtual ~Window();

    // Creates the window of this object (text in UTF-8); registers the class on its
    // first use.
    void Create(const WindowClass& windowClass, DWORD exStyle, const char* text, DWORD style, const RECT& bounds,
                HWND owner);

    // Answers one message; the default hands it to DefWindowProc.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    winapi::UniqueWindow window_;
};

}  // namespace kestrix::ui
