/*
 * Gives a screen its window, owned by the application's, and owns the components adopted into it.
 * Messages are offered in turn to the mouse, keyboard, accessibility and scale helpers, then to
 * the form's own handler; what none takes gets default handling. Timer ticks and the take-over and
 * close-request handlers run through Application::Dispatch, so a std::exception leaving them is
 * shown and the program goes on. Closing the main form ends the message loop, while another form
 * is only hidden and can be shown again.
 */
#include "ui/Form.h"

#include "ui/Application.h"
#include "ui/FormMessages.h"
#include "ui/Timer.h"
#include "winapi/Scoped.h"
#include "winapi/Text.h"
#include "winapi/WindowDpi.h"

namespace kestrix::ui {

Form::Form(std::string name, int clientWidth, int clientHeight)
    : name_(std::move(name)), scale_(*this, clientWidth, clientHeight) {
    Application& app = Application::Instance();
    Create(WindowClass{"KestrixForm", ::LoadCursorA(nullptr, IDC_ARROW)}, 0, name_.c_str(),
           WS_POPUP | WS_CLIPCHILDREN, RECT{0, 0, clientWidth, clientHeight}, app.Handle());
    // The monitor's dpi is known once the window is: the controls, added next, are
    // placed at it.
    SetDpi(winapi::WindowDpi(Handle()));
    app.RegisterForm(*this);
}

Form::~Form() {
    Application::Instance().UnregisterForm(*this);
}

UINT_PTR Form::StartTimer(Timer& timer, UINT intervalMs) {
    // One above the highest id in use: with 1 and 4 running the next is 5, and with none it is 1.
    const UINT_PTR id = timers_.empty() ? 1 : timers_.rbegin()->first + 1;
    timers_[id] = &timer;
    ::SetTimer(Handle(), id, intervalMs, nullptr);
    return id;
}

void Form::StopTimer(UINT_PTR id) {
    if (timers_.erase(id)) ::KillTimer(Handle(), id);
}

void Form::Adopt(std::unique_ptr<Component> component) {
    // The plain pointers are taken first, since the move into owned_ below leaves component null.
    // A control adopted later lies above the earlier ones.
    components_.push_back(component.get());
    if (auto* control = dynamic_cast<Control*>(component.get())) {
        controls_.push_back(control);
        stacking_.push_back(control);
    }
    owned_.push_back(std::move(component));
}

std::string Form::Caption() const {
    // One more than the length for the terminating null; the resize then cuts the text to the
    // characters actually copied.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(Handle())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size()))));
    return winapi::Narrow(text);
}

void Form::SetCaption(const std::string& caption) {
    ::SetWindowTextW(Handle(), winapi::Wide(caption).c_str());
}

int Form::Left() const {
    RECT r;
    ::GetWindowRect(Handle(), &r);
    return r.left;
}

int Form::Top() const {
    RECT r;
    ::GetWindowRect(Handle(), &r);
    return r.top;
}

void Form::SetLeft(int left) {
    ::SetWindowPos(Handle(), nullptr, left, Top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetTop(int top) {
    ::SetWindowPos(Handle(), nullptr, Left(), top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Form::Visible() const {
    return ::IsWindowVisible(Handle()) != FALSE;
}

void Form::Show() {
    // Moved while hidden (a sub-screen to the main screen's place), the form may
    // stand on another monitor now.
    SetDpi(winapi::WindowDpi(Handle()));
    // Only the main form's first showing centres it, on the primary monitor: a width of 800 on a
    // 1920 pixel screen puts left at 560. Later showings keep the place it has.
    if (!shownBefore_ && Application::Instance().MainForm() == this) {
        RECT r;
        ::GetWindowRect(Handle(), &r);
        const int width = r.right - r.left, height = r.bottom - r.top;
        ::SetWindowPos(Handle(), nullptr, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                       (::GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    shownBefore_ = true;
    ::ShowWindow(Handle(), SW_SHOWNORMAL);
    ::SetForegroundWindow(Handle());
    ::SetActiveWindow(Handle());
}

void Form::Hide() {
    ::ShowWindow(Handle(), SW_HIDE);
}

void Form::Close() {
    Application& app = Application::Instance();
    if (app.MainForm() == this)
        app.Terminate();
    else
        Hide();
}

bool Form::Enabled() const {
    return ::IsWindowEnabled(Handle()) != FALSE;
}

void Form::SetEnabled(bool enabled) {
    ::EnableWindow(Handle(), enabled);
    if (!enabled) return;
    // Disabling took the keyboard focus away; the active form takes the keys again.
    if (::GetActiveWindow() == Handle() && !::GetFocus()) ::SetFocus(Handle());
    // A disabled form ignores the pointer leaving it (FormMouse), so the look of
    // before the wait would stay until the pointer came back.
    RefreshHover();
}

void Form::InvalidateRect(const RECT& r) const {
    ::InvalidateRect(Handle(), &r, FALSE);
}

void Form::UpdateNow() const {
    ::UpdateWindow(Handle());
}

// Searches from the top of the stacking order down, so the control drawn last wins. Hidden
// controls are passed over, but disabled ones are found and cover what lies below them.
Control* Form::ControlAt(POINT p) const {
    for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it) {
        if ((*it)->Visible() && (*it)->HitTest(p)) return *it;
    }
    return nullptr;
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (mouse_.HandleMessage(message, wParam, lParam, result) ||
        keyboard_.HandleMessage(message, wParam, lParam, result) ||
        accessibility_.HandleMessage(message, wParam, lParam, result) ||
        scale_.HandleMessage(message, wParam, lParam, result) || HandleOwnMessage(message, wParam, result))
        return result;
    return DefaultHandling(message, wParam, lParam);
}

bool Form::HandleOwnMessage(UINT message, WPARAM wParam, LRESULT& result) {
    // Drops whatever an earlier helper may have left in result while declining the message.
    result = 0;
    switch (message) {
    case WM_ERASEBKGND:
        // Nonzero tells Windows the background is done, so it is not wiped before WM_PAINT, which
        // would flicker.
        result = 1;
        return true;
    case WM_PAINT:
        OnPaint();
        return true;
    case WM_TIMER:
        return RunTimer(wParam);
    case WM_ACTIVATE:
        // Posted, so that OnTakeOver runs after the activation has finished; false lets default
        // handling see the message as well.
        if (LOWORD(wParam) != WA_INACTIVE) ::PostMessageW(Handle(), form_messages::kActivate, 0, 0);
        return false;
    case form_messages::kActivate:
        // By the time the posted message arrives the form may have been hidden or another window
        // activated; then nothing is taken over.
        if (::IsWindowVisible(Handle()) && ::GetActiveWindow() == Handle()) TakeOver();
        return true;
    case WM_CLOSE:
        RequestClose();
        return true;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
        // A contrast theme turned on or off, or its colours changed: every screen,
        // hidden ones too, is drawn in the new ones.
        Application::Instance().ThemeChanged();
        return false;
    default:
        return false;
    }
}

bool Form::RunTimer(UINT_PTR id) {
    const auto found = timers_.find(id);
    // KillTimer does not remove a WM_TIMER already queued, so a tick can arrive for an id that has
    // been stopped.
    if (found == timers_.end()) return false;
    Timer* timer = found->second;
    Application::Instance().Dispatch([timer] { timer->Tick(); });
    return true;
}

// The form has become the active one after another: its OnTakeOver runs.
void Form::TakeOver() {
    Application& app = Application::Instance();
    if (app.ActiveForm() == this) return;
    // Set before the handler runs: if the handler pumps messages and the form is activated again
    // meanwhile, the check above keeps OnTakeOver from running a second time.
    app.SetActiveForm(this);
    if (OnTakeOver) app.Dispatch(OnTakeOver);
}

// A set OnCloseRequest replaces Close, so the form stays open unless the handler closes it.
// WM_CLOSE never reaches default handling, which would destroy the window.
void Form::RequestClose() {
    if (OnCloseRequest)
        Application::Instance().Dispatch(OnCloseRequest);
    else
        Close();
}

}  // namespace kestrix::ui
