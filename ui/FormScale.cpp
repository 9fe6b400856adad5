// A form at its monitor's display scale: the form's size, the controls' places and
// sizes and the fonts are the design's (pixels at 96 dpi) scaled by dpi / 96, so
// that captions are drawn by their fonts at the new size and pictures at the new
// size, never the screen as one stretched bitmap.
#include "ui/Form.h"

#include "core/DisplayScale.h"

namespace kestrix::ui {

int Form::Scale(int designValue) const {
    return ScaleToDpi(designValue, dpi_);
}

void Form::SetDpi(int dpi) {
    if (dpi <= 0 || dpi == dpi_) return;
    Rescale(dpi);
    ::SetWindowPos(Handle(), nullptr, 0, 0, Scale(designWidth_), Scale(designHeight_),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::Rescale(int dpi) {
    dpi_ = dpi;
    for (Control* control : stacking_) control->Rescale();
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

// The form was moved to a monitor of another scale (or that monitor's scale was
// changed): the system suggests the rectangle it should take there.
LRESULT Form::OnDpiChanged(WPARAM wParam, LPARAM lParam) {
    Rescale(LOWORD(wParam));
    const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
    ::SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

// Asked before a move to a monitor of another scale, so that the suggested
// rectangle has exactly the size this form will take there.
bool Form::OnScaledSize(WPARAM wParam, LPARAM lParam) const {
    const int dpi = static_cast<int>(wParam);
    auto* size = reinterpret_cast<SIZE*>(lParam);
    if (dpi <= 0 || !size) return false;
    size->cx = ScaleToDpi(designWidth_, dpi);
    size->cy = ScaleToDpi(designHeight_, dpi);
    return true;
}

}  // namespace kestrix::ui
