#include "ui/FormKeyboard.h"

#include <vector>

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/FormAccessibility.h"
#include "ui/FormMouse.h"

namespace kestrix::ui {
namespace {

// Bit 30 of a key message: the key was already down (the key repeats while held).
bool Repeated(LPARAM flags) {
    return (flags & (LPARAM{1} << 30)) != 0;
}

}  // namespace

bool FormKeyboard::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    switch (message) {
    case WM_KEYDOWN:
        return KeyDown(wParam, lParam);
    case WM_CHAR:
    case WM_SYSCHAR:
        // A Unicode window: the character is a UTF-16 code unit.
        return Character(static_cast<wchar_t>(wParam));
    case WM_CHANGEUISTATE:
        // A form is a top-level window: the change comes back to it as WM_UPDATEUISTATE,
        // as Windows does for top-level windows. Answered here, where Windows'
        // DefWindowProc gives the same, because Wine's hands it to the owner instead.
        ::SendMessageW(form_.Handle(), WM_UPDATEUISTATE, wParam, 0);
        return true;
    case WM_UPDATEUISTATE:
        UpdateCues(wParam);
        return false;  // the system keeps its own record too
    case WM_SETFOCUS:
        // A screen reader hears the button that has the focus as the screen gets it back.
        if (focused_) accessibility_.AnnounceFocus(*focused_);
        return false;
    default:
        return false;
    }
}

void FormKeyboard::SetFocused(Control& control) {
    if (focused_ != &control) {
        if (focused_) focused_->Invalidate();
        focused_ = &control;
        control.Invalidate();
    }
    mouse_.Light(&control);
    accessibility_.AnnounceFocus(control);
}

void FormKeyboard::MoveFocus(FocusStep step) {
    std::vector<Control*> buttons;
    std::vector<FocusPlace> places;
    std::optional<std::size_t> current;
    for (Control* control : form_.Controls()) {
        if (!control->TakesFocus()) continue;
        if (control == focused_) current = buttons.size();
        buttons.push_back(control);
        places.push_back(FocusPlace{control->Top(), control->Left(), control->Visible() && control->Enabled()});
    }
    if (const auto next = NextFocus(places, current, step)) SetFocused(*buttons[*next]);
}

void FormKeyboard::PressFocused() {
    Control* control = focused_;
    if (!control || !control->Visible() || !control->Enabled()) return;
    Application::Instance().Dispatch([control] { control->Click(); });
}

bool FormKeyboard::KeyDown(WPARAM key, LPARAM flags) {
    // The system gives a disabled screen no keys; one sent all the same does nothing
    // either. Nor do keys while the mouse is pressing a control.
    if (mouse_.Pressing() || !form_.Enabled()) return false;
    switch (key) {
    case VK_TAB:
        ShowCues();
        MoveFocus(::GetKeyState(VK_SHIFT) < 0 ? FocusStep::Previous : FocusStep::Next);
        return true;
    case VK_DOWN:
    case VK_RIGHT:
        ShowCues();
        MoveFocus(FocusStep::Next);
        return true;
    case VK_UP:
    case VK_LEFT:
        ShowCues();
        MoveFocus(FocusStep::Previous);
        return true;
    case VK_RETURN:
    case VK_SPACE:
        // A held key presses once.
        if (!Repeated(flags)) PressFocused();
        return true;
    case VK_ESCAPE:
        if (!Repeated(flags) && form_.OnCancel) Application::Instance().Dispatch(form_.OnCancel);
        return true;
    default:
        return false;
    }
}

// The "&" letter of a caption clicks its control, the lowest in the stacking order
// first where two share one.
bool FormKeyboard::Character(wchar_t c) {
    if (c <= L' ') return false;  // Tab, Enter, Escape and Space act on the focus (KeyDown)
    const wchar_t key = ToUpperKey(c);
    for (Control* control : form_.StackingOrder()) {
        if (control->Visible() && control->Enabled() && control->Accelerator() == key) {
            Application::Instance().Dispatch([control] { control->Click(); });
            return true;
        }
    }
    return false;
}

// Windows keeps the keyboard cues hidden until the keyboard is used; asking the
// window to clear UISF_HIDEFOCUS comes back as WM_UPDATEUISTATE (UpdateCues).
void FormKeyboard::ShowCues() {
    if (!cues_) ::SendMessageW(form_.Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

void FormKeyboard::UpdateCues(WPARAM state) {
    if (!(HIWORD(state) & UISF_HIDEFOCUS)) return;
    const bool shown = LOWORD(state) == UIS_CLEAR;
    if (shown == cues_) return;
    cues_ = shown;
    if (focused_) focused_->Invalidate();
}

}  // namespace kestrix::ui
