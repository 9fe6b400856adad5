/*
 * Puts a picture on a form, taking its bytes from the form's picture store when that holds the
 * path and from disk otherwise. Painting and the opaque area both ask first whether the picture is
 * shown, then where it lies, so the area reported matches what is drawn. Mouse presses and moves
 * go on to handlers, if set.
 */
#include "ui/Image.h"

#include "core/DisplayScale.h"
#include "core/PictureFit.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/PictureStore.h"

namespace kestrix::ui {

Image::Image(Form& owner, std::string name, RECT bounds) : Control(owner, std::move(name), bounds) {}

void Image::LoadFromFile(const std::string& path) {
    const PictureStore* store = Owner().Pictures();
    const std::vector<std::uint8_t>* bytes = store ? store->Find(path) : nullptr;
    SetPicture(bytes ? Picture::LoadFromBytes(path, *bytes) : Picture::LoadFromFile(path));
}

// A null picture is allowed: the control then paints nothing and reports no opaque area.
void Image::SetPicture(std::shared_ptr<const Picture> picture) {
    picture_ = std::move(picture);
    Invalidate();
}

bool Image::SetTextProperty(std::string_view property, std::string_view text) {
    if (property != "Hint") return false;
    SetHint(std::string(text));
    return true;
}

// Needs a picture, since picture_ is dereferenced unchecked; both callers test Shown() first.
RECT Image::PicturePlace() const {
    const Size fit = FitProportional({picture_->Width(), picture_->Height()}, {Width(), Height()});
    return RECT{Left(), Top(), Left() + fit.width, Top() + fit.height};
}

bool Image::Shown() const {
    // Only decoration gives way to a contrast theme; other pictures stay.
    return picture_ && !(decoration_ && Application::Instance().CurrentTheme().Contrast());
}

std::optional<RECT> Image::OpaqueArea() const {
    if (!Shown() || !picture_->Opaque()) return std::nullopt;
    return PicturePlace();
}

void Image::Paint(HDC dc) const {
    if (!Shown()) return;
    const RECT dest = PicturePlace();
    // At the design's scale exactly as it always looked; at any other, smoothed.
    if (Owner().Dpi() == kDesignDpi)
        picture_->Draw(dc, dest);
    else
        picture_->DrawSmoothed(dc, dest);
}

void Image::MouseDown(MouseButton button, ShiftState shift, POINT p) {
    if (OnMouseDown) OnMouseDown(button, shift, p.x, p.y);
}

void Image::MouseMove(ShiftState shift, POINT p) {
    if (OnMouseMove) OnMouseMove(shift, p.x, p.y);
}

}  // namespace kestrix::ui
