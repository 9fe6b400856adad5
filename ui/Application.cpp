#include "ui/Application.h"

#include "core/Messages.h"
#include "ui/Form.h"
#include "winapi/Text.h"

namespace kestrix::ui {
namespace {

// Posted when the task bar entry is activated: the shown form takes over outside
// the activation message.
constexpr UINT kBringForwardMessage = WM_APP + 1;

}  // namespace

Application::TaskBarWindow::TaskBarWindow(Application& app) : app_(app) {
    // No size, so nothing of it is ever seen; unowned and an application window,
    // so the task bar (and a window manager's task list) shows it with the title.
    // The forms it owns stay out of the task bar.
    Create(WindowClass{"KestrixApplication"}, WS_EX_APPWINDOW, "", WS_POPUP, RECT{0, 0, 0, 0}, nullptr);
}

LRESULT Application::TaskBarWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) ::PostMessageW(Handle(), kBringForwardMessage, 0, 0);
        return 0;
    case kBringForwardMessage:
        app_.BringShownFormForward();
        return 0;
    case WM_CLOSE:
        // Closing the task bar entry closes the program as closing the main form would.
        if (Form* main = app_.MainForm()) ::PostMessageW(main->Handle(), WM_CLOSE, 0, 0);
        return 0;
    default:
        return DefaultHandling(message, wParam, lParam);
    }
}

Application& Application::Instance() {
    static Application application;
    return application;
}

Application::Application() : module_(::GetModuleHandleW(nullptr)), window_(*this) {}

void Application::BringShownFormForward() {
    Form* shown = ShownForm();
    if (!shown || !shown->Enabled()) return;  // a waiting form leaves the started program in front
    ::SetForegroundWindow(shown->Handle());
    ::SetActiveWindow(shown->Handle());
}

void Application::SetTitle(const std::string& title) {
    title_ = title;
    ::SetWindowTextW(window_.Handle(), winapi::Wide(title_).c_str());
}

void Application::RegisterForm(Form& form) {
    if (!mainForm_) mainForm_ = &form;
    forms_.push_back(&form);
}

void Application::UnregisterForm(Form& form) {
    std::erase(forms_, &form);
    if (mainForm_ == &form) mainForm_ = nullptr;
    if (activeForm_ == &form) activeForm_ = nullptr;
}

Form* Application::ShownForm() const {
    for (Form* form : forms_)
        if (form->Visible()) return form;
    return nullptr;
}

void Application::ThemeChanged() {
    theme_.Refresh();
    for (Form* form : forms_) ::InvalidateRect(form->Handle(), nullptr, FALSE);
}

void Application::SetRightToLeft(bool rightToLeft) {
    if (rightToLeft == rightToLeft_) return;
    rightToLeft_ = rightToLeft;
    for (Form* form : forms_) ::InvalidateRect(form->Handle(), nullptr, FALSE);
}

void Application::Run() {
    ::ShowWindow(window_.Handle(), SW_SHOWNOACTIVATE);
    if (mainForm_) mainForm_->Show();
    while (!terminated_) {
        if (!ProcessMessage() && !RunIdleTask()) ::WaitMessage();
    }
}

void Application::WhenIdle(std::function<void()> task) {
    idleTasks_.push_back(std::move(task));
}

bool Application::RunIdleTask() {
    if (idleTasks_.empty()) return false;
    const std::function<void()> task = std::move(idleTasks_.front());
    idleTasks_.erase(idleTasks_.begin());
    Dispatch(task);
    return true;
}

bool Application::ProcessMessage() {
    MSG msg;
    if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        return true;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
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
    ShowErrorBox(messages::ErrorText(error, patterns_));
}

void Application::ShowEscapedError(const std::exception_ptr& error) noexcept {
    if (showingEscapedError_) return;
    showingEscapedError_ = true;
    try {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& known) {
            ShowException(known);
        } catch (...) {
            ShowErrorBox(messages::MessageText(messages::kUnknownError, {}).In(patterns_));
        }
    } catch (...) {
        // Not even the box could be made (no memory left): the program goes on.
    }
    showingEscapedError_ = false;
}

UINT Application::ErrorBoxStyle() const {
    return MB_OK | MB_ICONSTOP | (rightToLeft_ ? MB_RTLREADING | MB_RIGHT : 0);
}

void Application::ShowErrorBox(const std::string& message) {
    const std::string text = messages::WithFullStop(message);
    HWND owner = ::GetActiveWindow();
    ::MessageBoxW(owner, winapi::Wide(text).c_str(), winapi::Wide(title_).c_str(), ErrorBoxStyle());
}

}  // namespace kestrix::ui
