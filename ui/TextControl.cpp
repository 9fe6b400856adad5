/*
 * Holds a caption and its font description, and creates the GDI font only on request. A new size
 * drops that font at once, whereas a new dpi is noticed at the next request.
 */
#include "ui/TextControl.h"

#include "ui/Form.h"

namespace kestrix::ui {

TextControl::TextControl(Form& owner, std::string name, RECT bounds, std::string caption, Font font)
    : Control(owner, std::move(name), bounds), caption_(std::move(caption)), font_(std::move(font)) {}

void TextControl::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    TextChanged();
}

HFONT TextControl::CaptionFont() const {
    const int dpi = Owner().Dpi();
    if (!made_ || madeDpi_ != dpi) {
        // This replaces the font made before, so a handle fetched earlier must not be kept across
        // a change of dpi or size.
        made_.Reset(font_.Create(dpi));
        madeDpi_ = dpi;
    }
    return made_.Get();
}

void TextControl::SetFontColor(COLORREF color) {
    if (color == font_.color) return;
    font_.color = color;
    Invalidate();
}

void TextControl::SetFontSize(int points) {
    font_.SetSize(points);
    // madeDpi_ still matches here, so only the emptied handle makes CaptionFont create the font
    // again.
    made_.Reset();
    TextChanged();
}

bool TextControl::SetTextProperty(std::string_view property, std::string_view text) {
    if (property == "Caption") {
        SetCaption(std::string(text));
        return true;
    }
    if (property == "Hint") {
        SetHint(std::string(text));
        return true;
    }
    return false;
}

}  // namespace kestrix::ui
