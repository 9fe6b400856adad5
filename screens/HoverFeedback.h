// What the screens show while a button is pointed at, and at rest.
#pragma once
#include <string>

#include "startup/Settings.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/PictureButton.h"

namespace kestrix {

// The hover sound compiled into the program, played in the background; silent
// where the system has no sound output.
void PlayHoverSound();

// Pointer-enter feedback of a button: sound, info text ([Misc] infoKey), bubble
// picture, red caption. The picture step runs only when picturePath is not empty;
// a failed load ends the feedback there.
void ShowHoverFeedback(const Settings& settings, ui::Label& infoLb, ui::Image& bubble, ui::PictureButton& button,
                       const char* infoKey, const std::string& picturePath);

// A screen reader describes button with the info text ([Misc] infoKey) that
// pointing at it shows.
void DescribeByInfoText(ui::PictureButton& button, const Settings& settings, std::string infoKey);

// The resting look: the info text cleared and the screen's resting picture
// (in the picture folder) in the bubble.
void ShowRestingPicture(const Settings& settings, ui::Label& infoLb, ui::Image& bubble, const char* restingPicture);

}  // namespace kestrix
