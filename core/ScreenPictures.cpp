/*
 * Turns the screens' description and the folders and file names from the settings into Windows
 * paths, one for each showing that has a picture, without looking at the disc.
 */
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
                                          const std::array<std::string, design::kTrialSlots>& trialFiles) {
    std::vector<ScreenPicture> pictures;
    for (const design::PictureShowing& showing : design::PictureShowings()) {
        // A showing without a control is a resting picture; the main screen is recognised by its
        // address, not its contents.
        const bool first = !showing.control || showing.screen == &design::kMainScreen;
        if (!showing.picture.file.empty()) {
            pictures.push_back({InFolder(pictureFolder, showing.picture.file), first});
            continue;
        }
        const int slot = showing.picture.namedBy.slot;
        // Slots count from 1: slot 3 reads trialFiles[2], and slot 0 names none.
        if (slot >= 1 && slot <= design::kTrialSlots && !trialFiles[slot - 1].empty())
            pictures.push_back({InFolder(trialFolder, trialFiles[slot - 1]), first});
    }
    return pictures;
}

std::string MainRestingPicture(const std::string& pictureFolder) {
    return InFolder(pictureFolder, design::kRequiredPicture);
}

}  // namespace kestrix
