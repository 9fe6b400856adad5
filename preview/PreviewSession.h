// One author's preview of a disc folder: the menu made from the folder's files
// with launches shown instead of run and the install path of the preview's
// choosing, the panel beside it, and reloads in place when the files change. A
// state that cannot be loaded leaves the last good one on the screen, the error
// shown in the panel.
//
// The menu's screens are not the program's main form here (a hidden host is): what
// would end the menu (Exit, Start, the product picture gone from the disc) only
// closes its screens, and the next reload shows them again. Closing the panel ends
// the preview.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/PreviewArguments.h"
#include "preview/FolderWatch.h"
#include "preview/LaunchPreview.h"
#include "preview/PreviewPanel.h"
#include "screens/Menu.h"
#include "services/RegistryReader.h"
#include "startup/Settings.h"

namespace kestrix::preview {

// Start mode as the preview shows it: installed at the path while it is on.
class PreviewInstallPath final : public InstallPathSource {
public:
    std::string InstallPath(std::string_view) const override { return on_ ? path_ : std::string(); }
    void Set(bool on, std::string path) { on_ = on, path_ = std::move(path); }
    bool On() const { return on_; }
    const std::string& Path() const { return path_; }

private:
    bool on_ = false;
    std::string path_;
};

// Kestrix.ini and the language file of one load, checked for being whole.
struct DiscState {
    std::unique_ptr<Settings> settings;
    std::string languageFile;  // the language file read, "" for none
    std::string languageTag;   // its tag, which decides the reading order
};

// discFolder as given, made absolute, with its trailing backslash.
std::string DiscFolderOf(const std::string& discFolder);
// Loads the disc's state for the preferred languages: throws when Kestrix.ini is
// missing or has no [Misc] section (a file saved half-way).
DiscState LoadDiscState(const std::string& folder, const std::vector<std::string>& preferred);
// The application's reading order for the state's language (right to left for
// Hebrew, Arabic and the like), as the menu's start-up sets it.
void UseReadingOrder(const DiscState& state);
// Decodes every picture of the picture folders as the menu would: throws for one
// that cannot be shown (saved half-way, or broken), the message naming the file.
void CheckDiscPictures(const Settings& settings);

// The menu of settings as the start-up makes it: switches, translation, every screen.
std::unique_ptr<Menu> MakeMenu(const Settings& settings, MachineAccess machine);
// What each screen does when it is first shown, done on the hidden screens: throws
// what the customer would get an error box for (a value that is no number).
void RehearseFirstShowing(Menu& menu);

class PreviewSession {
public:
    // Loads the folder and makes the menu; throws what LoadDiscState throws (the
    // pictures' and the first showing's faults are shown in the panel instead).
    explicit PreviewSession(const Arguments& arguments);

    // Shows the menu and the panel and handles messages until the panel is closed;
    // reloads run here, between messages, never inside a screen's handler (an error
    // box, a wait), whose screen must not go away under it.
    void Run();
    ~PreviewSession();
    PreviewSession(const PreviewSession&) = delete;
    PreviewSession& operator=(const PreviewSession&) = delete;

    // Loads the folder again: on success the new menu takes the old one's place and
    // screen; on failure the old one stays and the panel shows why.
    void Reload();

private:
    DiscState LoadAndRehearse(std::unique_ptr<Menu>& menu);
    void Apply(DiscState state, std::unique_ptr<Menu> menu);
    std::vector<std::string> PreferredLanguages() const;
    void ListLanguages();
    void ShowFindings();
    void ShowState();
    void OnTick();
    void OnLanguageChosen(int index);
    void OnStartModeChanged();
    void ShowMenu(Menu::Shown screen, std::optional<POINT> place);

    std::string folder_;
    std::vector<std::string> languageTags_;  // the combo box's entries: "" for Windows' own choice
    std::string chosenTag_;
    std::vector<std::string> windowsLanguages_;
    PreviewInstallPath installPath_;
    ui::Form host_{"PreviewHost", 0, 0};  // the application's main form, never shown
    PreviewPanel panel_;
    LaunchPreview launches_;
    FolderWatch watch_;
    DiscState state_;
    std::unique_ptr<Menu> menu_;
    std::string lastError_;
    std::string reloaded_;
    std::string shownState_;
    bool reloadWanted_ = false;
    bool reloadFailed_ = false;  // lastError_ is the last reload's; else the start's
};

}  // namespace kestrix::preview
