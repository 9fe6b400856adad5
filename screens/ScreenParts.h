// What the three screens share: the button and label fonts, the glyphs, the
// picture folders, the background and dragging a screen.
#pragma once
#include <memory>
#include <string>

#include "core/DesignGeometry.h"
#include "startup/Settings.h"

#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/PictureButton.h"

namespace kestrix {

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;
inline constexpr int kButtonLeft = 40;
inline constexpr int kButtonWidth = 300;
inline constexpr int kButtonHeight = design::kButtonHeight;

enum class GlyphSymbol { Install, Reg, Disc, Info, Cart, Cross, Back };

// Arial bold italic, 21 px character height, ANSI character set.
ui::Font ButtonFont();
// Arial bold 13 px, the info labels.
ui::Font InfoFont();

// A picture button at left 40 with the design's size, font and glyphs.
ui::PictureButton& AddButton(ui::Form& form, const char* name, int top, const char* caption, GlyphSymbol symbol);

// The background picture compiled into the program; the menu decodes it once and
// all three screens show that copy.
std::shared_ptr<const ui::Picture> LoadBackgroundPicture();
// The background filling the screen.
ui::Image& AddBackground(ui::Form& form, const char* name, std::shared_ptr<const ui::Picture> picture);
// The bubble area at 386, 115, 414 x 404.
ui::Image& AddBubble(ui::Form& form);
// The info label at 408, 520, 385 x 65: centred, word-wrapped, "&" shown as typed.
ui::Label& AddInfoLabel(ui::Form& form);
// A sub-screen's caption label at 64, 48, sized to its text.
ui::Label& AddSubScreenCaption(ui::Form& form);

// ProgramFolder + [Misc] BrowserStdImagePath, and the trial pictures' folder.
std::string PictureFolder(const Settings& settings);
std::string TrialPictureFolder(const Settings& settings);

// Starts moving the screen with the pointer when the left button went down.
void DragScreen(ui::Form& form, ui::MouseButton button);

}  // namespace kestrix
