// A screen's controls made from its rows of core/ScreenDescription.h: each row's
// kind, place, design caption, glyph or text style, in table order; the screen
// then finds them by name and attaches its handlers.
#pragma once
#include <memory>
#include <string_view>

#include "core/ScreenDescription.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/PictureButton.h"
#include "ui/Timer.h"

namespace kestrix {

// Adds the rows' controls to form; an image over the whole screen shows background.
// The controls are stacked in table order, a row drawn on top above all others.
void BuildControls(ui::Form& form, const design::Screen& screen, std::shared_ptr<const ui::Picture> background);

// The control form was built with under name, of the row's kind (else std::logic_error).
ui::PictureButton& ButtonNamed(const ui::Form& form, std::string_view name);
ui::Label& LabelNamed(const ui::Form& form, std::string_view name);
ui::Image& ImageNamed(const ui::Form& form, std::string_view name);
ui::Timer& TimerNamed(const ui::Form& form, std::string_view name);

}  // namespace kestrix
