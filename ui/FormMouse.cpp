#include "ui/FormMouse.h"

#include <windowsx.h>

#include "ui/Application.h"
#include "ui/Form.h"

namespace kestrix::ui {
namespace {

ShiftState ShiftFromKeys(WPARAM keys) {
    ShiftState s;
    s.shift = (keys & MK_SHIFT) != 0;
    s.ctrl = (keys & MK_CONTROL) != 0;
    s.alt = ::GetKeyState(VK_MENU) < 0;
    return s;
}

}  // namespace

bool FormMouse::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    result = 0;
    switch (message) {
    case WM_MOUSEMOVE:
        Moved(wParam, p);
        return true;
    case WM_MOUSELEAVE:
        LeftForm();
        return true;
    case WM_LBUTTONDOWN:
        ButtonDown(MouseButton::Left, wParam, p);
        return true;
    case WM_RBUTTONDOWN:
        ButtonDown(MouseButton::Right, wParam, p);
        return true;
    case WM_MBUTTONDOWN:
        ButtonDown(MouseButton::Middle, wParam, p);
        return true;
    case WM_LBUTTONUP:
        ButtonUp(MouseButton::Left, p);
        return true;
    case WM_CAPTURECHANGED:
        CaptureLost(reinterpret_cast<HWND>(lParam));
        return true;
    case WM_SETCURSOR:
        result = TRUE;
        return ShowWaitCursor();
    default:
        return false;
    }
}

void FormMouse::RefreshHover() {
    if (captured_ || !form_.Enabled()) return;
    POINT p{};
    Control* under = nullptr;
    if (form_.Visible() && ::GetCursorPos(&p) && ::WindowFromPoint(p) == form_.Handle()) {
        ::ScreenToClient(form_.Handle(), &p);
        under = form_.ControlAt(p);
        TrackLeave();
    }
    SetHovered(under);
}

void FormMouse::SetHovered(Control* control) {
    if (control == pointedAt_) return;
    Control* previous = pointedAt_;
    pointedAt_ = control;
    // The pointer takes the feedback when it comes onto a button, or leaves the control
    // that has it; moving over the background leaves the keyboard's focus lit.
    if ((control && control->TakesFocus()) || previous == lit_) Light(control);
}

// The pointer coming to another control, or the keyboard focus moving, takes the
// pointed-at feedback from the control that had it.
void FormMouse::Light(Control* control) {
    if (control == lit_) return;
    Control* previous = lit_;
    lit_ = control;
    Application& app = Application::Instance();
    if (previous) app.Dispatch([previous] { previous->MouseLeave(); });
    if (control) app.Dispatch([control] { control->MouseEnter(); });
}

void FormMouse::TrackLeave() {
    if (trackingLeave_) return;
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, form_.Handle(), 0};
    trackingLeave_ = ::TrackMouseEvent(&tme) != FALSE;
}

void FormMouse::Moved(WPARAM keys, POINT p) {
    TrackLeave();
    Application& app = Application::Instance();
    const ShiftState shift = ShiftFromKeys(keys);
    if (captured_) {
        Control* control = captured_;
        app.Dispatch([control, shift, p] { control->MouseMove(shift, p); });
        return;
    }
    Control* control = form_.ControlAt(p);
    SetHovered(control);
    if (control && control->Enabled()) app.Dispatch([control, shift, p] { control->MouseMove(shift, p); });
}

void FormMouse::LeftForm() {
    trackingLeave_ = false;
    // A disabled screen (waiting for a program it started) gives no hover feedback,
    // also not when the started program's window comes up over the pointer.
    if (!captured_ && form_.Enabled()) SetHovered(nullptr);
}

void FormMouse::ButtonDown(MouseButton button, WPARAM keys, POINT p) {
    Control* control = form_.ControlAt(p);
    const ShiftState shift = ShiftFromKeys(keys);
    Application& app = Application::Instance();
    if (!control) {
        if (form_.OnMouseDown) app.Dispatch([this, button, shift, p] { form_.OnMouseDown(button, shift, p.x, p.y); });
        return;
    }
    if (!control->Enabled()) return;  // a press on a disabled control does nothing at all
    if (button == MouseButton::Left) {
        captured_ = control;
        ::SetCapture(form_.Handle());
    }
    app.Dispatch([control, button, shift, p] { control->MouseDown(button, shift, p); });
}

void FormMouse::ButtonUp(MouseButton button, POINT p) {
    if (button != MouseButton::Left || !captured_) return;
    Control* control = captured_;
    captured_ = nullptr;
    if (::GetCapture() == form_.Handle()) ::ReleaseCapture();
    Application::Instance().Dispatch([control, button, p] { control->MouseUp(button, p); });
}

void FormMouse::CaptureLost(HWND to) {
    if (!captured_ || to == form_.Handle()) return;
    Control* control = captured_;
    captured_ = nullptr;
    control->CancelPress();  // the press ends without a click
}

bool FormMouse::ShowWaitCursor() const {
    if (Application::Instance().CurrentCursor() != Cursor::HourGlass) return false;
    ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    return true;
}

}  // namespace kestrix::ui
