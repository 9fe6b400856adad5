// The keyboard on a form: the focus among its buttons, the keys that move and press
// it, and the focus rectangle that shows once the keyboard has been used. Members of
// Form, kept apart from the drawing and the mouse.
#include <vector>

#include "core/FocusOrder.h"
#include "ui/AccessibleScreen.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace kestrix::ui {
namespace {

// Bit 30 of a key message: the key was already down (the key repeats while held).
bool Repeated(LPARAM flags) {
    return (flags & (LPARAM{1} << 30)) != 0;
}

}  // namespace

void Form::SetFocusedControl(Control& control) {
    if (focused_ != &control) {
        if (focused_) focused_->Invalidate();
        focused_ = &control;
        control.Invalidate();
    }
    Light(&control);
    NotifyFocus(control);
}

void Form::NotifyFocus(const Control& control) {
    ::NotifyWinEvent(EVENT_OBJECT_FOCUS, Handle(), OBJID_CLIENT, AccessibleChildId(*this, control));
}

void Form::MoveFocus(FocusStep step) {
    std::vector<Control*> buttons;
    std::vector<FocusPlace> places;
    std::optional<std::size_t> current;
    for (Component* component : components_) {
        auto* control = dynamic_cast<Control*>(component);
        if (!control || !control->TakesFocus()) continue;
        if (control == focused_) current = buttons.size();
        buttons.push_back(control);
        places.push_back(FocusPlace{control->Top(), control->Left(), control->Visible() && control->Enabled()});
    }
    if (const auto next = NextFocus(places, current, step)) SetFocusedControl(*buttons[*next]);
}

void Form::PressFocused() {
    Control* control = focused_;
    if (!control || !control->Visible() || !control->Enabled()) return;
    Application::Instance().Dispatch([control] { control->Click(); });
}

bool Form::OnKeyDown(WPARAM key, LPARAM flags) {
    // The system gives a disabled screen no keys; one sent all the same does nothing
    // either. Nor do keys while the mouse is pressing a control.
    if (captured_ || !Enabled()) return false;
    switch (key) {
    case VK_TAB:
        ShowFocusCues();
        MoveFocus(::GetKeyState(VK_SHIFT) < 0 ? FocusStep::Previous : FocusStep::Next);
        return true;
    case VK_DOWN:
    case VK_RIGHT:
        ShowFocusCues();
        MoveFocus(FocusStep::Next);
        return true;
    case VK_UP:
    case VK_LEFT:
        ShowFocusCues();
        MoveFocus(FocusStep::Previous);
        return true;
    case VK_RETURN:
    case VK_SPACE:
        // A held key presses once.
        if (!Repeated(flags)) PressFocused();
        return true;
    case VK_ESCAPE:
        if (!Repeated(flags) && OnCancel) Application::Instance().Dispatch(OnCancel);
        return true;
    default:
        return false;
    }
}

// Windows keeps the keyboard cues hidden until the keyboard is used; asking the
// window to clear UISF_HIDEFOCUS comes back as WM_UPDATEUISTATE (UpdateFocusCues).
void Form::ShowFocusCues() {
    if (!focusCues_) ::SendMessageW(Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

void Form::UpdateFocusCues(WPARAM state) {
    if (!(HIWORD(state) & UISF_HIDEFOCUS)) return;
    const bool shown = LOWORD(state) == UIS_CLEAR;
    if (shown == focusCues_) return;
    focusCues_ = shown;
    if (focused_) focused_->Invalidate();
}

}  // namespace kestrix::ui
