// The pointer on a form: the control it is over, the one control that gives the
// pointed-at feedback (the lit one, which the keyboard focus can take as well), the
// press a control holds until the button comes up, and the wait cursor.
#pragma once
#include <windows.h>

#include "ui/Control.h"

namespace kestrix::ui {

class FormMouse {
public:
    explicit FormMouse(Form& form) : form_(form) {}
    FormMouse(const FormMouse&) = delete;
    FormMouse& operator=(const FormMouse&) = delete;

    // The pointer's messages and WM_SETCURSOR; false for every other message.
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // The control the pointer is over (null for the form itself).
    Control* PointedAt() const { return pointedAt_; }
    // The control that gives its pointed-at feedback.
    Control* Lit() const { return lit_; }
    // The left button went down on a control and is not up yet.
    bool Pressing() const { return captured_ != nullptr; }
    // Gives the pointed-at feedback to control (null: to none), taking it from the one that had it.
    void Light(Control* control);
    // Brings the hover state up to the pointer's place, as a pointer movement would.
    void RefreshHover();

private:
    void Moved(WPARAM keys, POINT p);
    void LeftForm();
    void ButtonDown(MouseButton button, WPARAM keys, POINT p);
    void ButtonUp(MouseButton button, POINT p);
    void CaptureLost(HWND to);
    bool ShowWaitCursor() const;
    void SetHovered(Control* control);
    void TrackLeave();

    Form& form_;
    Control* pointedAt_ = nullptr;
    Control* lit_ = nullptr;
    Control* captured_ = nullptr;
    bool trackingLeave_ = false;
};

}  // namespace kestrix::ui
