// A form at its monitor's display scale: the form's size, the controls' places and
// sizes and the fonts are the design's (pixels at 96 dpi) scaled by dpi / 96, so
// that captions are drawn by their fonts at the new size and pictures at the new
// size, never the screen as one stretched bitmap.
#pragma once
#include <windows.h>

namespace kestrix::ui {

class Form;

class FormScale {
public:
    FormScale(Form& form, int designWidth, int designHeight)
        : form_(form), designWidth_(designWidth), designHeight_(designHeight) {}
    FormScale(const FormScale&) = delete;
    FormScale& operator=(const FormScale&) = delete;

    // WM_DPICHANGED and the size asked before it; false for every other message.
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // The resolution the form is drawn at (96: the design's pixels).
    int Dpi() const { return dpi_; }
    // A design size or place in the form's pixels.
    int Scale(int designValue) const;
    // Draws the form at dpi: its size, every control's place and size, and the fonts
    // scaled from the design; the form keeps its top-left corner.
    void SetDpi(int dpi);

private:
    void Rescale(int dpi);
    void TakeSuggested(int dpi, const RECT& suggested);
    bool AnswerScaledSize(int dpi, SIZE* size) const;

    Form& form_;
    int designWidth_, designHeight_;
    int dpi_ = 96;
};

}  // namespace kestrix::ui
