// A control that shows a caption in a font of its own: the base of labels and
// picture buttons, which offer their Caption and Hint texts for setting by name.
#pragma once
#include <string>

#include "ui/Control.h"
#include "winapi/Scoped.h"

namespace kestrix::ui {

class TextControl : public Control {
public:
    TextControl(Form& owner, std::string name, RECT bounds, std::string caption, Font font);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    const Font& GetFont() const { return font_; }
    // The control's font at its form's dpi, made at its first use and kept while
    // its size and the dpi stay (the colour is no part of it); the control owns it.
    HFONT CaptionFont() const;
    void SetFontColor(COLORREF color);
    void SetFontSize(int points);

    bool SetTextProperty(std::string_view property, std::string_view text) override;

protected:
    // The caption or the font size changed; the colour alone only repaints.
    virtual void TextChanged() { Invalidate(); }

private:
    std::string caption_;
    Font font_;
    mutable winapi::UniqueFont made_;  // font_ at madeDpi_
    mutable int madeDpi_ = 0;
};

}  // namespace kestrix::ui
