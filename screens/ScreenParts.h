// What the three screens share: the button and label fonts, the picture folders,
// the background picture and dragging a screen.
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

using design::kButtonHeight;
using design::kButtonLeft;
using design::kButtonWidth;
using design::kScreenHeight;
using design::kScreenWidth;

// Arial bold italic, 21 px character height, ANSI character set.
ui::Font ButtonFont();
// Arial bold 13 px, the info labels.
ui::Font InfoFont();


// The background picture compiled into the program; the menu decodes it once and
// all three screens show that copy.
std::shared_ptr<const ui::Picture> LoadBackgroundPicture();

// The disc folder (Settings::Folder) + [Misc] BrowserStdImagePath, and the trial pictures' folder.
std::string PictureFolder(const Settings& settings);
std::string TrialPictureFolder(const Settings& settings);

// Starts moving the screen with the pointer when the left button went down.
void DragScreen(ui::Form& form, ui::MouseButton button);

}  // namespace kestrix
