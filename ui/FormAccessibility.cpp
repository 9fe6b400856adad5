#include "ui/FormAccessibility.h"

#include "ui/AccessibleScreen.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/FormMessages.h"
#include "winapi/AccessibilityLibraries.h"

namespace kestrix::ui {

FormAccessibility::~FormAccessibility() {
    Disconnect();
}

bool FormAccessibility::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_GETOBJECT:
        return static_cast<LONG>(lParam) == OBJID_CLIENT && Answer(wParam, result);
    case form_messages::kAccessibleAction:
        RunAction(wParam, lParam);
        result = 0;
        return true;
    case WM_DESTROY:
        Disconnect();
        return false;  // the system's own handling follows
    default:
        return false;
    }
}

void FormAccessibility::RequestAction(const Control& control, AccessibleAction action) const {
    ::PostMessageW(form_.Handle(), form_messages::kAccessibleAction,
                   static_cast<WPARAM>(AccessibleChildId(form_, control)), static_cast<LPARAM>(action));
}

void FormAccessibility::AnnounceFocus(const Control& control) const {
    ::NotifyWinEvent(EVENT_OBJECT_FOCUS, form_.Handle(), OBJID_CLIENT, AccessibleChildId(form_, control));
}

void FormAccessibility::RunAction(WPARAM childId, LPARAM action) const {
    Control* control = AccessibleChild(form_, static_cast<long>(childId));
    // As with the keys: nothing happens on a hidden or disabled control or screen.
    if (!control || !control->Visible() || !control->Enabled() || !form_.Enabled()) return;
    if (static_cast<AccessibleAction>(action) == AccessibleAction::Focus) {
        if (control->TakesFocus()) form_.SetFocusedControl(*control);
        return;
    }
    Application::Instance().Dispatch([control] { control->Click(); });
}

// Without an answer the system describes the window as it would any other.
bool FormAccessibility::Answer(WPARAM flags, LRESULT& result) {
    if (!screen_) screen_ = new AccessibleScreen(form_);
    // The interface's id from its declaration: MinGW's oleacc import library offers
    // IID_IAccessible as a function, so a link with it would hand over code bytes.
    result = winapi::AccessibilityLibraries::Get().LresultFromObject(__uuidof(IAccessible), flags, screen_);
    return result >= 0;
}

void FormAccessibility::Disconnect() {
    if (!screen_) return;
    screen_->Disconnect();
    screen_->Release();
    screen_ = nullptr;
}

}  // namespace kestrix::ui
