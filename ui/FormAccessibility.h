// What a form tells screen readers: it answers WM_GETOBJECT with its
// AccessibleScreen (made at a reader's first question, disconnected when the form
// goes), announces focus moves, and runs a reader's request to press or focus a
// control from the message loop rather than inside the reader's call.
#pragma once
#include <windows.h>

namespace kestrix::ui {

class AccessibleScreen;
class Control;
class Form;

// What a screen reader may ask of a control.
enum class AccessibleAction { Press, Focus };

class FormAccessibility {
public:
    explicit FormAccessibility(Form& form) : form_(form) {}
    ~FormAccessibility();
    FormAccessibility(const FormAccessibility&) = delete;
    FormAccessibility& operator=(const FormAccessibility&) = delete;

    // WM_GETOBJECT, the posted requests and WM_DESTROY; false for every other message
    // and for a question the form leaves to the system.
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // Posts action on control, to run once the reader's call has returned.
    void RequestAction(const Control& control, AccessibleAction action) const;
    // Tells readers that control has the keyboard focus.
    void AnnounceFocus(const Control& control) const;

private:
    bool Answer(WPARAM flags, LRESULT& result);
    void RunAction(WPARAM childId, LPARAM action) const;
    void Disconnect();

    Form& form_;
    AccessibleScreen* screen_ = nullptr;  // one reference, made at a screen reader's first question
};

}  // namespace kestrix::ui
