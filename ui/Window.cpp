#include "ui/Window.h"

#include <map>
#include <string>

#include "core/Errors.h"
#include "ui/Application.h"
#include "winapi/SystemError.h"
#include "winapi/Text.h"

namespace kestrix::ui {
namespace {

// Every class of ours is registered once per process, at its first window.
void RegisterOnce(const WindowClass& windowClass, HINSTANCE module, WNDPROC windowProc) {
    static std::map<std::string, ATOM> registered;
    if (registered.count(windowClass.name)) return;
    const std::wstring name = winapi::Wide(windowClass.name);
    WNDCLASSW wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = module;
    wc.hCursor = windowClass.cursor;
    wc.lpszClassName = name.c_str();
    registered[windowClass.name] = ::RegisterClassW(&wc);
}

}  // namespace

Window::~Window() {
    if (!window_) return;
    // The window outlives this object by its last messages: they go to DefWindowProc.
    ::SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
}

void Window::Create(const WindowClass& windowClass, DWORD exStyle, const char* text, DWORD style,
                    const RECT& bounds, HWND owner) {
    const HINSTANCE module = ::GetModuleHandleW(nullptr);
    RegisterOnce(windowClass, module, &Window::WindowProc);
    // Unicode windows: captions and typed characters are UTF-16 whatever the code page.
    const HWND made = ::CreateWindowExW(exStyle, winapi::Wide(windowClass.name).c_str(), winapi::Wide(text).c_str(),
                                        style, bounds.left, bounds.top, bounds.right - bounds.left,
                                        bounds.bottom - bounds.top, owner, nullptr, module, this);
    // An object without its window would answer nothing and show nothing.
    if (!made) throw Exception(winapi::SystemReason(::GetLastError()).German());
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultHandling(message, wParam, lParam);
}

LRESULT Window::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(window_.Get(), message, wParam, lParam);
}

LRESULT CALLBACK Window::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_.Reset(hwnd);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return ::DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Destroyed from outside this object: the handle is no longer ours to destroy.
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->window_.Release();
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    try {
        return self->HandleMessage(message, wParam, lParam);
    } catch (...) {
        // Nothing may unwind through the system's frames (a 32-bit program cannot at
        // all): the message is answered as if unhandled, then the error is shown.
        // Answered first, so that a failed paint leaves nothing to paint again while
        // the error box is up.
        const LRESULT answer = ::DefWindowProcW(hwnd, message, wParam, lParam);
        Application::Instance().ShowEscapedError(std::current_exception());
        return answer;
    }
}

}  // namespace kestrix::ui
