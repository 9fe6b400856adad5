#include "screens/ReadAheadList.h"

#include "core/SettingsCatalog.h"
#include "screens/ScreenParts.h"
#include "screens/TrialScreen.h"

namespace kestrix {

std::vector<ui::ReadAheadPicture> PicturesToReadAhead(const Settings& settings) {
    std::vector<ui::ReadAheadPicture> pictures;
    const std::string folder = PictureFolder(settings);
    for (const catalog::Picture& picture : catalog::Pictures()) {
        if (picture.file.empty()) continue;  // the trial slots', below
        pictures.push_back({folder + "\\" + std::string(picture.file), picture.screen == "main screen"});
    }
    const std::string trialFolder = TrialPictureFolder(settings);
    for (int n = 1; n <= TrialScreen::kSlots; ++n) {
        const std::string file = settings.GetMiscText(catalog::key::SWTestBMP, n);
        if (!file.empty()) pictures.push_back({trialFolder + "\\" + file, false});
    }
    return pictures;
}

}  // namespace kestrix
