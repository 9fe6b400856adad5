#include "ui/Form.h"

#include <windowsx.h>

#include <algorithm>

#include "ui/AccessibleScreen.h"
#include "ui/Application.h"
#include "ui/Timer.h"
#include "winapi/Scoped.h"
#include "winapi/Text.h"
#include "winapi/WindowDpi.h"

namespace kestrix::ui {
namespace {

// Posted on WM_ACTIVATE so that OnActivate runs outside the activation message.
constexpr UINT kActivateMessage = WM_APP + 1;
// WM_GETDPISCALEDSIZE (Windows 10 1703), asked before a move to another dpi.
constexpr UINT kGetDpiScaledSize = 0x02E4;
// Posted by RequestAction: wParam the control's accessible child id, lParam the action.
constexpr UINT kAccessibleActionMessage = WM_APP + 2;

ShiftState ShiftFromKeys(WPARAM keys) {
    ShiftState s;
    s.shift = (keys & MK_SHIFT) != 0;
    s.ctrl = (keys & MK_CONTROL) != 0;
    s.alt = ::GetKeyState(VK_MENU) < 0;
    return s;
}

}  // namespace

Form::Form(std::string name, int clientWidth, int clientHeight)
    : name_(std::move(name)), designWidth_(clientWidth), designHeight_(clientHeight) {
    Application& app = Application::Instance();
    Create(WindowClass{"KestrixForm", ::LoadCursorA(nullptr, IDC_ARROW)}, 0, name_.c_str(),
           WS_POPUP | WS_CLIPCHILDREN, RECT{0, 0, clientWidth, clientHeight}, app.Handle());
    // The monitor's dpi is known once the window is: the controls, added next, are
    // placed at it.
    SetDpi(winapi::WindowDpi(Handle()));
    app.RegisterForm(*this);
}

Form::~Form() {
    DisconnectAccessibility();
    Application::Instance().UnregisterForm(*this);
}

UINT_PTR Form::StartTimer(Timer& timer, UINT intervalMs) {
    const UINT_PTR id = timers_.empty() ? 1 : timers_.rbegin()->first + 1;
    timers_[id] = &timer;
    ::SetTimer(Handle(), id, intervalMs, nullptr);
    return id;
}

void Form::StopTimer(UINT_PTR id) {
    if (timers_.erase(id)) ::KillTimer(Handle(), id);
}

void Form::Adopt(std::unique_ptr<Component> component) {
    components_.push_back(component.get());
    if (auto* control = dynamic_cast<Control*>(component.get())) stacking_.push_back(control);
    owned_.push_back(std::move(component));
}

std::string Form::Caption() const {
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
    // A disabled form ignores the pointer leaving it (see WM_MOUSELEAVE), so the
    // look of before the wait would stay until the pointer came back.
    RefreshHover();
}

void Form::RefreshHover() {
    if (captured_ || !Enabled()) return;
    POINT p{};
    Control* under = nullptr;
    if (Visible() && ::GetCursorPos(&p) && ::WindowFromPoint(p) == Handle()) {
        ::ScreenToClient(Handle(), &p);
        under = ControlAt(p);
        TrackLeave();
    }
    SetHovered(under);
}

void Form::InvalidateRect(const RECT& r) const {
    ::InvalidateRect(Handle(), &r, FALSE);
}

void Form::UpdateNow() const {
    ::UpdateWindow(Handle());
}

Control* Form::ControlAt(POINT p) const {
    for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it) {
        if ((*it)->Visible() && (*it)->HitTest(p)) return *it;
    }
    return nullptr;
}

void Form::SetHovered(Control* control) {
    if (control == hovered_) return;
    Control* previous = hovered_;
    hovered_ = control;
    // The pointer takes the feedback when it comes onto a button, or leaves the control
    // that has it; moving over the background leaves the keyboard's focus lit.
    if ((control && control->TakesFocus()) || previous == lit_) Light(control);
}

// The pointer coming to another control, or the keyboard focus moving, takes the
// pointed-at feedback from the control that had it.
void Form::Light(Control* control) {
    if (control == lit_) return;
    Control* previous = lit_;
    lit_ = control;
    Application& app = Application::Instance();
    if (previous) app.Dispatch([previous] { previous->MouseLeave(); });
    if (control) app.Dispatch([control] { control->MouseEnter(); });
}

void Form::TrackLeave() {
    if (trackingLeave_) return;
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, Handle(), 0};
    trackingLeave_ = ::TrackMouseEvent(&tme) != FALSE;
}

void Form::OnMouseMoveMessage(WPARAM keys, POINT p) {
    TrackLeave();
    Application& app = Application::Instance();
    const ShiftState shift = ShiftFromKeys(keys);
    if (captured_) {
        Control* control = captured_;
        app.Dispatch([control, shift, p] { control->MouseMove(shift, p); });
        return;
    }
    Control* control = ControlAt(p);
    SetHovered(control);
    if (control && control->Enabled()) app.Dispatch([control, shift, p] { control->MouseMove(shift, p); });
}

void Form::OnButtonDown(MouseButton button, WPARAM keys, POINT p) {
    Control* control = ControlAt(p);
    const ShiftState shift = ShiftFromKeys(keys);
    Application& app = Application::Instance();
    if (!control) {
        if (OnMouseDown) app.Dispatch([this, button, shift, p] { OnMouseDown(button, shift, p.x, p.y); });
        return;
    }
    if (!control->Enabled()) return;  // a press on a disabled control does nothing at all
    if (button == MouseButton::Left) {
        captured_ = control;
        ::SetCapture(Handle());
    }
    app.Dispatch([control, button, shift, p] { control->MouseDown(button, shift, p); });
}

void Form::OnButtonUp(MouseButton button, POINT p) {
    if (button != MouseButton::Left || !captured_) return;
    Control* control = captured_;
    captured_ = nullptr;
    if (::GetCapture() == Handle()) ::ReleaseCapture();
    Application::Instance().Dispatch([control, button, p] { control->MouseUp(button, p); });
}

bool Form::OnCharacter(wchar_t c) {
    if (c <= L' ') return false;  // Tab, Enter, Escape and Space act on the focus (OnKeyDown)
    const wchar_t key = ToUpperKey(c);
    for (Control* control : stacking_) {
        if (control->Visible() && control->Enabled() && control->Accelerator() == key) {
            Application::Instance().Dispatch([control] { control->Click(); });
            return true;
        }
    }
    return false;
}

void Form::RequestAction(const Control& control, AccessibleAction action) {
    ::PostMessageW(Handle(), kAccessibleActionMessage, static_cast<WPARAM>(AccessibleChildId(*this, control)),
                   static_cast<LPARAM>(action));
}

void Form::RunAction(WPARAM childId, LPARAM action) {
    Control* control = AccessibleChild(*this, static_cast<long>(childId));
    // As with the keys: nothing happens on a hidden or disabled control or screen.
    if (!control || !control->Visible() || !control->Enabled() || !Enabled()) return;
    if (static_cast<AccessibleAction>(action) == AccessibleAction::Focus) {
        if (control->TakesFocus()) SetFocusedControl(*control);
        return;
    }
    Application::Instance().Dispatch([control] { control->Click(); });
}

void Form::Activated() {
    Application& app = Application::Instance();
    if (app.ActiveForm() == this) return;
    app.SetActiveForm(this);
    if (OnActivate) app.Dispatch(OnActivate);
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMoveMessage(wParam, p);
        return 0;
    case WM_MOUSELEAVE:
        trackingLeave_ = false;
        // A disabled screen (waiting for a program it started) gives no hover feedback,
        // also not when the started program's window comes up over the pointer.
        if (!captured_ && Enabled()) SetHovered(nullptr);
        return 0;
    case WM_LBUTTONDOWN:
        OnButtonDown(MouseButton::Left, wParam, p);
        return 0;
    case WM_RBUTTONDOWN:
        OnButtonDown(MouseButton::Right, wParam, p);
        return 0;
    case WM_MBUTTONDOWN:
        OnButtonDown(MouseButton::Middle, wParam, p);
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(MouseButton::Left, p);
        return 0;
    case WM_CAPTURECHANGED:
        if (captured_ && reinterpret_cast<HWND>(lParam) != Handle()) {
            Control* control = captured_;
            captured_ = nullptr;
            control->CancelPress();  // the press ends without a click
        }
        return 0;
    case WM_TIMER:
        if (const auto found = timers_.find(wParam); found != timers_.end()) {
            Timer* timer = found->second;
            Application::Instance().Dispatch([timer] { timer->Tick(); });
            return 0;
        }
        break;
    case WM_KEYDOWN:
        if (OnKeyDown(wParam, lParam)) return 0;
        break;
    case WM_CHANGEUISTATE:
        // A form is a top-level window: the change comes back to it as WM_UPDATEUISTATE,
        // as Windows does for top-level windows (Wine hands it to the owner instead).
        ::SendMessageW(Handle(), WM_UPDATEUISTATE, wParam, 0);
        return 0;
    case WM_UPDATEUISTATE:
        UpdateFocusCues(wParam);
        break;
    case WM_SETFOCUS:
        // A screen reader hears the button that has the focus as the screen gets it back.
        if (focused_) NotifyFocus(*focused_);
        break;
    case WM_GETOBJECT:
        if (static_cast<LONG>(lParam) == OBJID_CLIENT) return AnswerAccessibility(wParam, lParam);
        break;
    case kAccessibleActionMessage:
        RunAction(wParam, lParam);
        return 0;
    case WM_DESTROY:
        DisconnectAccessibility();
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
        // A Unicode window: the character is a UTF-16 code unit.
        if (OnCharacter(static_cast<wchar_t>(wParam))) return 0;
        break;
    case WM_SETCURSOR:
        if (Application::Instance().CurrentCursor() == Cursor::HourGlass) {
            ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
            return TRUE;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) ::PostMessageW(Handle(), kActivateMessage, 0, 0);
        break;
    case kActivateMessage:
        if (::IsWindowVisible(Handle()) && ::GetActiveWindow() == Handle()) Activated();
        return 0;
    case WM_DPICHANGED:
        return OnDpiChanged(wParam, lParam);
    case kGetDpiScaledSize:
        if (OnScaledSize(wParam, lParam)) return TRUE;
        break;
    case WM_CLOSE:
        if (OnCloseRequest)
            Application::Instance().Dispatch(OnCloseRequest);
        else
            Close();
        return 0;
    default:
        break;
    }
    return DefaultHandling(message, wParam, lParam);
}

}  // namespace kestrix::ui
