// The picture files the screens can show, by their paths below the program's
// folder: the one list that reading them ahead and laying a disc out for its drive
// go by. The folders and the trial slots' file names are the settings' values
// (BrowserStdImagePath, BrowserTBImagePath, SWTestBMP1..6) as the menu reads them.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/SettingsCatalog.h"

namespace kestrix {

struct ScreenPicture {
    std::string path;    // Windows path below the program's folder: "pictures\shop.jpg"
    bool first = false;  // a resting picture or one of the main screen's
};

// The fixed pictures (product.jpg, ...) in pictureFolder, then each trial slot's
// picture that has a name, in trialFolder; in the catalogue's order.
std::vector<ScreenPicture> ScreenPictures(const std::string& pictureFolder, const std::string& trialFolder,
                                          const std::array<std::string, catalog::kTrialSlots>& trialFiles);

// The resting picture of the main screen, the first picture the menu shows.
std::string MainRestingPicture(const std::string& pictureFolder);

}  // namespace kestrix
