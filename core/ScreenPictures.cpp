#include "core/ScreenPictures.h"

namespace kestrix {
namespace {

std::string InFolder(const std::string& folder, std::string_view file) {
    std::string path;
    path.reserve(folder.size() + 1 + file.size());
    path.append(folder).append(1, '\\').append(file);
    return path;
}

}  // namespace

std::vector<ScreenPicture> ScreenPictures(const std::string& pictureFolder, const std::string& trialFolder,
                                          const std::array<std::string, catalog::kTrialSlots>& trialFiles) {
    std::vector<ScreenPicture> pictures;
    for (const catalog::Picture& picture : catalog::Pictures()) {
        if (picture.file.empty()) continue;  // the trial slots', below
        pictures.push_back({InFolder(pictureFolder, picture.file), picture.screen == "main screen"});
    }
    for (const std::string& file : trialFiles)
        if (!file.empty()) pictures.push_back({InFolder(trialFolder, file), false});
    return pictures;
}

std::string MainRestingPicture(const std::string& pictureFolder) {
    for (const catalog::Picture& picture : catalog::Pictures())
        if (picture.required) return InFolder(pictureFolder, picture.file);
    return {};
}

}  // namespace kestrix
