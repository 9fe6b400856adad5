#include "ui/Window.h"

#include <map>
#include <string>

namespace kestrix::ui {
namespace {

// Every class of ours is registered once per process, at its first window.
void RegisterOnce(const WindowClass& windowClass, HINSTANCE module, WNDPROC windowProc) {
    static std::map<std::string, ATOM> registered;
    if (registered.count(windowClass.name)) return;
    WNDCLASSA wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = module;
    wc.hCursor = windowClass.cursor;
    wc.lpszClassName = windowClass.name;
    registered[windowClass.name] = ::RegisterClassA(&wc);
}

}  // namespace

Window::~Window() {
    if (!window_) return;
    // The window outlives this object by its last messages: they go to DefWindowProc.
    ::SetWindowLongPtrA(window_.Get(), GWLP_USERDATA, 0);
}

void Window::Create(const WindowClass& windowClass, DWORD exStyle, const char* text, DWORD style,
                    const RECT& bounds, HWND owner) {
    const HINSTANCE module = ::GetModuleHandleA(nullptr);
    RegisterOnce(windowClass, module, &Window::WindowProc);
    ::CreateWindowExA(exStyle, windowClass.name, text, style, bounds.left, bounds.top, bounds.right - bounds.left,
                      bounds.bottom - bounds.top, owner, nullptr, module, this);
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultHandling(message, wParam, lParam);
}

LRESULT Window::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcA(window_.Get(), message, wParam, lParam);
}

LRESULT CALLBACK Window::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->window_.Reset(hwnd);
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Window*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self) return ::DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Destroyed from outside this object: the handle is no longer ours to destroy.
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->window_.Release();
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    }
    return self->HandleMessage(message, wParam, lParam);
}

}  // namespace kestrix::ui
