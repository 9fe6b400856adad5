// The author's preview: its command line, and which of a disc's files it reloads
// for. Pure rules, so that they are tested without Windows.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrix::preview {

struct Arguments {
    std::string disc;                      // the disc's folder, as given
    std::vector<std::string> languages;    // --lang TAG, in the order given
    std::optional<std::string> startMode;  // --start-mode PATH: as if installed there
    bool runLaunches = false;              // --run-launches: the buttons start for real
    std::optional<std::string> sheet;      // --sheet OUT.png: draw the proof sheet and end
};

// The arguments after the program's name; nothing for a wrong call (no folder, two
// folders, an unknown option, an option without its value, a tag that is no
// language tag, no --lang more than once except with --sheet).
std::optional<Arguments> ParseArguments(std::span<const std::string> args);

// The usage text a wrong call is answered with.
extern const char kUsage[];

// Whether a change to path (relative to the disc's root, "\" or "/" separated)
// changes what the menu shows: Kestrix.ini, a language file beside it, or a picture
// in pictureFolders (relative folders, letter case ignored) by the kinds the menu
// loads.
bool ShowsInMenu(std::string_view path, std::span<const std::string> pictureFolders);

}  // namespace kestrix::preview
