#include "screens/ReadAheadList.h"

#include "core/ScreenPictures.h"
#include "services/ProgramFolder.h"

namespace kestrix {

std::vector<ui::ReadAheadPicture> PicturesToReadAhead(const Settings& settings) {
    namespace key = catalog::key;
    std::array<std::string, design::kTrialSlots> trialFiles;
    for (int n = 1; n <= design::kTrialSlots; ++n) trialFiles[n - 1] = settings.GetMiscText(key::SWTestBMP, n);
    std::vector<ui::ReadAheadPicture> pictures;
    for (const ScreenPicture& picture : ScreenPictures(settings.GetMiscText(key::BrowserStdImagePath),
                                                       settings.GetMiscText(key::BrowserTBImagePath), trialFiles))
        pictures.push_back({ProgramFolder() + picture.path, picture.first});
    return pictures;
}

}  // namespace kestrix
