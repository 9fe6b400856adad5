// A picture control: shows a picture scaled to fit keeping its aspect ratio,
// drawn at the top-left corner of its area.
#pragma once
#include <memory>
#include <string>

#include "ui/Control.h"
#include "ui/Picture.h"

namespace kestrix::ui {

class Image : public Control {
public:
    Image(Form& owner, std::string name, RECT bounds);

    // Decodes the file again on every call: from the bytes its form's picture store
    // read ahead, else read from the file as it is now. On failure the control
    // keeps the picture it had and the error propagates.
    void LoadFromFile(const std::string& path);
    // A picture may be shown by several controls at once (the screens' background).
    void SetPicture(std::shared_ptr<const Picture> picture);
    const std::shared_ptr<const Picture>& CurrentPicture() const { return picture_; }
    // The picture is decoration behind the screen's texts (its background): under a
    // contrast theme it is not drawn, and the theme's plain ground shows instead.
    void MarkAsDecoration() { decoration_ = true; }

    bool SetTextProperty(std::string_view property, std::string_view text) override;
    void Paint(HDC dc) const override;
    // The picture's place when the picture is opaque.
    std::optional<RECT> OpaqueArea() const override;
    void MouseDown(MouseButton button, ShiftState shift, POINT p) override;
    void MouseMove(ShiftState shift, POINT p) override;

    MouseDownHandler OnMouseDown;
    MouseMoveHandler OnMouseMove;

private:
    RECT PicturePlace() const;  // at the control's top left, fitted into it
    bool Shown() const;         // a picture, and one the theme lets be drawn

    std::shared_ptr<const Picture> picture_;
    bool decoration_ = false;
};

}  // namespace kestrix::ui
