// The pictures the screens can show, for reading them ahead: the one place that
// lists them for it.
#pragma once
#include <vector>

#include "startup/Settings.h"
#include "ui/PictureReadAhead.h"

namespace kestrix {

// Every picture a screen can show, by the path it is shown from: the resting
// pictures and the main screen's (marked first, for a disc whose pictures do not
// all fit), the service screen's, and the trial slots' pictures named by the
// settings.
std::vector<ui::ReadAheadPicture> PicturesToReadAhead(const Settings& settings);

}  // namespace kestrix
