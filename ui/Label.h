// A text control: word wrap, alignment, vertical centring, sizing to its text
// and the "&" accelerator marking, as each label of the screens needs.
#pragma once
#include <string>

#include "ui/TextControl.h"

namespace kestrix::ui {

enum class Alignment { Left, Center, Right };

struct LabelStyle {
    Alignment alignment = Alignment::Left;
    bool wordWrap = false;
    bool verticalCenter = false;
    bool fitsText = false;         // sized to its text; a right-aligned label keeps its right edge
    bool marksAccelerator = true;  // "&" marks the key that clicks it; false: "&" is shown as typed
};

class Label : public TextControl {
public:
    Label(Form& owner, std::string name, RECT bounds, std::string caption, Font font, LabelStyle style);

    void Paint(HDC dc) const override;
    void MouseDown(MouseButton button, ShiftState shift, POINT p) override;
    void MouseMove(ShiftState shift, POINT p) override;
    void MouseUp(MouseButton button, POINT p) override;
    void CancelPress() override { pressed_ = false; }
    // Read as text: the caption as shown, never changed by the reader.
    std::string AccessibleName() const override;
    long AccessibleRole() const override;
    long AccessibleState() const override;

    MouseDownHandler OnMouseDown;
    MouseMoveHandler OnMouseMove;
    NotifyHandler OnClick;

protected:
    void TextChanged() override;
    // Sized to its text at the form's dpi when fitsText is set.
    RECT Arrange(RECT scaled) const override;

private:
    UINT DrawFlags() const;
    void PaintInTheme(HDC dc, const std::wstring& text, RECT r, UINT flags) const;

    LabelStyle style_;
    int rightEdge_;  // of the design
    bool pressed_ = false;
};

}  // namespace kestrix::ui
