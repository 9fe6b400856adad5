// The messages a form posts to itself, listed together so that no two share a number.
#pragma once
#include <windows.h>

namespace kestrix::ui::form_messages {

// Posted on WM_ACTIVATE, so that OnTakeOver runs outside the activation message.
inline constexpr UINT kActivate = WM_APP + 1;
// Posted by a screen reader's request: wParam the control's accessible child id,
// lParam the AccessibleAction.
inline constexpr UINT kAccessibleAction = WM_APP + 2;

}  // namespace kestrix::ui::form_messages
