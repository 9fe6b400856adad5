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

HFONT TextControl::MakeFont() const {
    return font_.Create(Owner().Dpi());
}

void TextControl::SetFontColor(COLORREF color) {
    if (color == font_.color) return;
    font_.color = color;
    Invalidate();
}

void TextControl::SetFontSize(int points) {
    font_.SetSize(points);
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
