#include "ui/Application.h"

#include "core/Messages.h"
#include "ui/Form.h"

namespace kestrix::ui {
namespace {

constexpr char kWindowClass[] = "KestrixApplication";

LRESULT CALLBACK ApplicationWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND CreateApplicationWindow(HINSTANCE module) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ApplicationWindowProc;
    wc.hInstance = module;
    wc.lpszClassName = kWindowClass;
    ::RegisterClassA(&wc);
    // Never shown: it owns the screens and carries the title.
    return ::CreateWindowExA(0, kWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, module, nullptr);
}

}  // namespace

Application& Application::Instance() {
    static Application application;
    return application;
}

Application::Application() : module_(::GetModuleHandleA(nullptr)) {
    window_.hwnd = CreateApplicationWindow(module_);
}

void Application::SetTitle(const std::string& title) {
    title_ = title;
    ::SetWindowTextA(window_.Get(), title_.c_str());
}

void Application::RegisterForm(Form& form) {
    if (!mainForm_) mainForm_ = &form;
}

void Application::Run() {
    if (mainForm_) mainForm_->Show();
    while (!terminated_) {
        if (!ProcessMessage()) ::WaitMessage();
    }
}

bool Application::ProcessMessage() {
    MSG msg;
    if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        return true;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
    return true;
}

void Application::ProcessMessages() {
    while (ProcessMessage()) {
    }
}

void Application::Terminate() {
    ::PostQuitMessage(0);
}

void Application::SetCursor(Cursor cursor) {
    cursor_ = cursor;
    ::SetCursor(::LoadCursorA(nullptr, cursor == Cursor::HourGlass ? IDC_WAIT : IDC_ARROW));
}

void Application::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

void Application::ShowException(const std::exception& error) {
    const std::string text = messages::WithFullStop(error.what());
    HWND owner = ::GetActiveWindow();
    ::MessageBoxA(owner, text.c_str(), title_.c_str(), MB_OK | MB_ICONSTOP);
}

}  // namespace kestrix::ui
