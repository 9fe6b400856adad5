/*
 * Holds the preview's two rules: how its command line is read, and which changed files call for a
 * reload. ParseArguments walks the arguments once and gives nothing at the first wrong one; checks
 * that depend on several arguments wait until the end. ShowsInMenu compares paths part by part, so
 * the separators and letter case used do not matter.
 */
#include "core/PreviewArguments.h"

#include "core/DiscFiles.h"
#include "core/LanguageFiles.h"
#include "core/PictureFile.h"

namespace kestrix::preview {

const char kUsage[] =
    "usage: preview DISC_DIR [--lang TAG] [--start-mode PATH] [--run-launches]\n"
    "       preview DISC_DIR --sheet OUT.png [--lang TAG]...\n"
    "Shows the menu of the disc folder, reloads it when its files change, shows the\n"
    "buttons' launches instead of running them (--run-launches runs them) and the\n"
    "checker's findings; --sheet draws every screen and button into one picture.\n";

namespace {

// The value after an option, or nothing when it is missing.
std::optional<std::string> ValueAfter(std::span<const std::string> args, std::size_t& i) {
    if (i + 1 >= args.size()) return std::nullopt;
    // Moves the caller's index onto the value, so that the loop does not read it again as an
    // argument.
    return args[++i];
}

}  // namespace

std::optional<Arguments> ParseArguments(std::span<const std::string> args) {
    Arguments parsed;
    bool haveDisc = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--run-launches") {
            parsed.runLaunches = true;
        } else if (arg == "--lang" || arg == "--start-mode" || arg == "--sheet") {
            // Whatever follows is taken as the value, even if it begins with "--". Languages add
            // up; a repeated --sheet or --start-mode replaces the earlier value.
            std::optional<std::string> value = ValueAfter(args, i);
            if (!value || value->empty()) return std::nullopt;
            if (arg == "--lang") {
                if (!language::IsValidTag(*value)) return std::nullopt;
                parsed.languages.push_back(std::move(*value));
            } else {
                (arg == "--sheet" ? parsed.sheet : parsed.startMode) = std::move(*value);
            }
        } else if (arg.starts_with("--") || haveDisc || arg.empty()) {
            return std::nullopt;
        } else {
            parsed.disc = arg;
            haveDisc = true;
        }
    }
    if (!haveDisc) return std::nullopt;
    // Can only be judged after the loop, as --sheet may come after the languages.
    if (!parsed.sheet && parsed.languages.size() > 1) return std::nullopt;
    return parsed;
}

bool ShowsInMenu(std::string_view path, std::span<const std::string> pictureFolders) {
    const std::optional<std::vector<std::string>> parts = DiscFiles::SplitPath(path);
    if (!parts || parts->empty()) return false;
    const std::string& name = parts->back();
    if (parts->size() == 1 && (DiscFiles::SameName(name, "Kestrix.ini") || language::TagOfFileName(name)))
        return true;
    if (!PictureKindOfExtension(PictureExtension(name))) return false;
    for (const std::string& folder : pictureFolders) {
        const std::optional<std::vector<std::string>> folderParts = DiscFiles::SplitPath(folder);
        // The file must lie directly in the folder: "pics" has one part, so "pics/logo.bmp" with
        // two can match and "pics/old/logo.bmp" with three cannot.
        if (!folderParts || folderParts->size() + 1 != parts->size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < folderParts->size() && same; ++i)
            same = DiscFiles::SameName((*folderParts)[i], (*parts)[i]);
        if (same) return true;
    }
    return false;
}

}  // namespace kestrix::preview
