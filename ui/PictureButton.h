// The picture button: a glyph left of a caption, with resting, pointed-at, pressed
// and disabled looks, pointer enter and exit events, and a click on release.
#pragma once
#include <string>

#include "ui/Picture.h"
#include "ui/TextControl.h"

namespace kestrix::ui {

class PictureButton : public TextControl {
public:
    PictureButton(Form& owner, std::string name, RECT bounds, std::string caption, Font font);

    Glyph LitLook;       // pointed at, reached by the keyboard, or pressed
    Glyph RestingLook;   // neither of those
    Glyph DisabledLook;  // disabled; the resting look when empty

    NotifyHandler OnPointedAt;
    NotifyHandler OnLeft;
    NotifyHandler OnClick;

    bool IsPointedAt() const { return pointedAt_; }
    bool IsPressed() const { return pressed_; }

    void Paint(HDC dc) const override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(MouseButton button, ShiftState shift, POINT p) override;
    void MouseUp(MouseButton button, POINT p) override;
    void CancelPress() override;
    wchar_t Accelerator() const override;
    bool TakesFocus() const override { return true; }
    void Click() override;
    // A push button known by its caption (its "&" letter not read as a character).
    std::string AccessibleName() const override;
    long AccessibleRole() const override;

protected:
    void EnabledChanged() override;

private:
    const Glyph& CurrentLook() const;
    bool IsLit() const;  // enabled and pointed at (or reached by the keyboard), or pressed
    void PaintThemeGround(HDC dc) const;
    void PaintThemeFrame(HDC dc) const;
    void PaintCaption(HDC dc, int left, int offset) const;
    void PaintFocusFrame(HDC dc, int glyphLeft, int captionLeft) const;
    int CaptionEnd(HDC dc, int left) const;
    int CaptionRight() const;  // the caption's room ends here

    bool pointedAt_ = false;
    bool pressed_ = false;
};

}  // namespace kestrix::ui
