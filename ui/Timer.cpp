#include "ui/Timer.h"

#include "ui/Application.h"

namespace kestrix::ui {
namespace {
constexpr char kTimerClass[] = "KestrixTimer";
constexpr UINT_PTR kTimerId = 1;
}  // namespace

Timer::Timer(Form&, std::string name, UINT intervalMs) : Component(std::move(name)) {
    HINSTANCE module = Application::Instance().Module();
    WNDCLASSA wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = module;
    wc.lpszClassName = kTimerClass;
    ::RegisterClassA(&wc);  // fails harmlessly when already registered
    window_ = ::CreateWindowExA(0, kTimerClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module, nullptr);
    ::SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetTimer(window_, kTimerId, intervalMs, nullptr);
}

Timer::~Timer() {
    if (!window_) return;
    ::KillTimer(window_, kTimerId);
    ::DestroyWindow(window_);
}

LRESULT CALLBACK Timer::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        auto* timer = reinterpret_cast<Timer*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (timer && timer->OnTimer) Application::Instance().Dispatch([timer] { timer->OnTimer(*timer); });
        return 0;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace kestrix::ui
