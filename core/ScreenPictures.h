// The picture files the screens can show, by their paths below the program's
// folder, from the screens' description (core/ScreenDescription.h): the one list
// that reading them ahead and laying a disc out for its drive go by. The folders
// and the trial slots' file names are the settings' values (BrowserStdImagePath,
// BrowserTBImagePath, SWTestBMP1..6) as the menu reads them.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/ScreenDescription.h"

namespace kestrix {

struct ScreenPicture {
    std::string path;    // Windows path below the program's folder: "pictures\shop.jpg"
    bool first = false;  // a resting picture or one of the main screen's
};

// Every showing's picture in the description's order: the files in pictureFolder,
// the trial slots' pictures that have a name in trialFolder. A file shown in
// several places comes as often.
std::vector<ScreenPicture> ScreenPictures(const std::string& pictureFolder, const std::string& trialFolder,
                                          const std::array<std::string, design::kTrialSlots>& trialFiles);

// The main screen's resting picture, the first picture the menu shows.
std::string MainRestingPicture(const std::string& pictureFolder);

}  // namespace kestrix
