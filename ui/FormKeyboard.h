// The keyboard on a form: the focus among its buttons, the keys that move and press
// it, the "&" letters of captions, and the focus rectangle that shows once the
// keyboard has been used. Nothing has the focus before the first key, so a screen
// used with the pointer alone looks and acts as ever.
#pragma once
#include <windows.h>

#include "core/FocusOrder.h"

namespace kestrix::ui {

class Control;
class Form;
class FormAccessibility;
class FormMouse;

class FormKeyboard {
public:
    FormKeyboard(Form& form, FormMouse& mouse, const FormAccessibility& accessibility)
        : form_(form), mouse_(mouse), accessibility_(accessibility) {}
    FormKeyboard(const FormKeyboard&) = delete;
    FormKeyboard& operator=(const FormKeyboard&) = delete;

    // Keys, characters, the keyboard cues' state and the window's focus; false for
    // every other message and for keys the form leaves to the system.
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    Control* Focused() const { return focused_; }
    // Moves the focus to control, which gives its pointed-at feedback; screen readers hear of it.
    void SetFocused(Control& control);
    void MoveFocus(FocusStep step);
    // The focus rectangle shows only once the keyboard has been used on the form.
    bool ShowsCues() const { return cues_; }

private:
    bool KeyDown(WPARAM key, LPARAM flags);
    bool Character(wchar_t c);
    void PressFocused();
    void ShowCues();
    void UpdateCues(WPARAM state);

    Form& form_;
    FormMouse& mouse_;
    const FormAccessibility& accessibility_;
    Control* focused_ = nullptr;
    bool cues_ = false;
};

}  // namespace kestrix::ui
