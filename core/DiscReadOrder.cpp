/*
 * Builds the list by passing candidate paths, in reading order, to one Order object, whose Add
 * looks each up on the disc and drops what is missing or already listed. The candidates come from
 * fixed names, the root's listing and the settings, where a missing setting counts as empty text.
 */
#include "core/DiscReadOrder.h"

#include <algorithm>

#include "core/DiscCheck.h"
#include "core/LanguageFiles.h"
#include "core/ReadAheadPlan.h"
#include "core/ScreenPictures.h"

namespace kestrix {
namespace {

class Order {
public:
    explicit Order(const DiscFiles& disc) : disc_(disc) {}
    // Adds the file windowsPath names, unless it is missing, a folder or listed already.
    void Add(const std::string& windowsPath) {
        const std::optional<DiscEntry> entry = disc_.Find(windowsPath);
        if (!entry || entry->folder) return;
        // Compares the disc's spelling, so two settings that write one file in different letter
        // case add it once.
        if (std::find(paths_.begin(), paths_.end(), entry->path) == paths_.end()) paths_.push_back(entry->path);
    }
    std::vector<std::string> Paths() && { return std::move(paths_); }

private:
    const DiscFiles& disc_;
    std::vector<std::string> paths_;
};

std::string Misc(const DiscFiles& disc, std::string_view key) {
    return check::ReadSetting(disc, "Misc", key).value_or("");
}

}  // namespace

std::vector<std::string> ReadOrder(const DiscFiles& disc) {
    Order order(disc);
    order.Add("Kestrix.exe");
    order.Add("Kestrix.ini");
    std::vector<std::string> languageFiles;
    for (const DiscEntry& entry : disc.List(""))
        if (!entry.folder && language::TagOfFileName(entry.path)) languageFiles.push_back(entry.path);
    // List promises no order; without the sort the result could differ between machines.
    std::sort(languageFiles.begin(), languageFiles.end(), PathBefore);
    for (const std::string& file : languageFiles) order.Add(file);

    const std::string pictureFolder = Misc(disc, "BrowserStdImagePath");
    // Added ahead of the sorted pictures: if it turns up among them again, Add keeps this early
    // place.
    order.Add(MainRestingPicture(pictureFolder));
    std::array<std::string, design::kTrialSlots> trialFiles;
    for (int n = 1; n <= design::kTrialSlots; ++n) trialFiles[n - 1] = Misc(disc, "SWTestBMP" + std::to_string(n));
    std::vector<std::string> pictures;
    for (const ScreenPicture& picture : ScreenPictures(pictureFolder, Misc(disc, "BrowserTBImagePath"), trialFiles))
        pictures.push_back(picture.path);
    std::sort(pictures.begin(), pictures.end(), PathBefore);
    for (const std::string& picture : pictures) order.Add(picture);
    return std::move(order).Paths();
}

}  // namespace kestrix
