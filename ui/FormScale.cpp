#include "ui/FormScale.h"

#include "core/DisplayScale.h"
#include "ui/Form.h"

namespace kestrix::ui {
namespace {

// WM_GETDPISCALEDSIZE (Windows 10 1703), asked before a move to another dpi.
constexpr UINT kGetDpiScaledSize = 0x02E4;

}  // namespace

bool FormScale::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_DPICHANGED:
        TakeSuggested(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        result = 0;
        return true;
    case kGetDpiScaledSize:
        if (!AnswerScaledSize(static_cast<int>(wParam), reinterpret_cast<SIZE*>(lParam))) return false;
        result = TRUE;
        return true;
    default:
        return false;
    }
}

int FormScale::Scale(int designValue) const {
    return ScaleToDpi(designValue, dpi_);
}

void FormScale::SetDpi(int dpi) {
    if (dpi <= 0 || dpi == dpi_) return;
    Rescale(dpi);
    ::SetWindowPos(form_.Handle(), nullptr, 0, 0, Scale(designWidth_), Scale(designHeight_),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormScale::Rescale(int dpi) {
    dpi_ = dpi;
    for (Control* control : form_.StackingOrder()) control->Rescale();
    ::InvalidateRect(form_.Handle(), nullptr, FALSE);
}

// The form was moved to a monitor of another scale (or that monitor's scale was
// changed): the system suggests the rectangle it should take there.
void FormScale::TakeSuggested(int dpi, const RECT& suggested) {
    Rescale(dpi);
    ::SetWindowPos(form_.Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Asked before a move to a monitor of another scale, so that the suggested
// rectangle has exactly the size this form will take there.
bool FormScale::AnswerScaledSize(int dpi, SIZE* size) const {
    if (dpi <= 0 || !size) return false;
    size->cx = ScaleToDpi(designWidth_, dpi);
    size->cy = ScaleToDpi(designHeight_, dpi);
    return true;
}

}  // namespace kestrix::ui
