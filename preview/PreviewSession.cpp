/*
 * Loads a disc folder into a menu, keeps it on the screen beside the panel and replaces it when
 * the files or the choices change. A load runs in fixed steps: LoadDiscState reads the files,
 * UseReadingOrder and MakeMenu build the screens, RehearseFirstShowing tries them hidden, and
 * Apply puts the result in place of menu_ and state_. The panel's handlers and the tick never load
 * anything themselves; they set reloadWanted_, and Run calls Reload between messages. The outcome
 * goes through lastError_ and reloadFailed_ into the text that ShowState builds.
 */
#include "preview/PreviewSession.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "core/DiscCheck.h"
#include "core/DiscFiles.h"
#include "core/LanguageFiles.h"
#include "core/PictureFile.h"
#include "core/TextRules.h"
#include "core/WritingDirection.h"
#include "screens/ScreenParts.h"
#include "services/UserLanguages.h"
#include "startup/LanguageFile.h"
#include "ui/Application.h"
#include "ui/Picture.h"
#include "winapi/Text.h"

namespace kestrix::preview {
namespace {

namespace key = catalog::key;
constexpr DWORD kQuietMs = 300;  // an editor's save: several writes within a few ms

bool HasMiscSection(const MemIniFile& file) {
    for (const MemIniFile::Section& section : file.Sections())
        if (SameTextAscii(section.name, "Misc")) return true;
    return false;
}

// Every picture of a picture folder decoded as the menu would: a file saved half-way
// fails here rather than on the screen.
void CheckPictures(const std::string& folder) {
    // A folder that is missing or cannot be listed gives no valid search, so the loop does not run
    // and nothing is thrown.
    WIN32_FIND_DATAW found{};
    const winapi::UniqueFind search(::FindFirstFileW(winapi::Wide(folder + "\\*").c_str(), &found));
    for (bool more = search.Valid(); more; more = ::FindNextFileW(search.Get(), &found)) {
        const std::string name = winapi::Narrow(found.cFileName);
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !PictureKindOfExtension(PictureExtension(name)))
            continue;
        try {
            // The decoded picture is dropped at once; what counts is whether decoding throws.
            ui::Picture::LoadFromFile(folder + "\\" + name);
        } catch (const std::exception& error) {
            // Rethrown with the path in front, since the panel shows only the message.
            throw std::runtime_error(folder + "\\" + name + ": " + messages::ErrorText(error));
        }
    }
}

std::string Clock() {
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    char text[16];
    // Local time with leading zeros, such as 09:05:03: eight characters and the terminator, well
    // within the 16.
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", now.wHour, now.wMinute, now.wSecond);
    return text;
}

}  // namespace

// A relative folder is resolved against the current directory, so this has to run before the
// session's constructor changes that directory. GetFullPathNameW returns 0 on failure and the size
// it needs when the buffer is too small; in both cases the folder is kept as given. "D:\disc"
// becomes "D:\disc\", while "D:\" stays as it is.
std::string DiscFolderOf(const std::string& discFolder) {
    wchar_t full[MAX_PATH * 4];
    const DWORD length = ::GetFullPathNameW(winapi::Wide(discFolder).c_str(), MAX_PATH * 4, full, nullptr);
    std::string folder = length == 0 || length >= MAX_PATH * 4 ? discFolder
                                                                : winapi::Narrow(std::wstring_view(full, length));
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}

// The checks come first because the file is moved into the Settings at the end. Having no language
// file is no error: the tag and file name then stay empty and Settings gets no language texts.
DiscState LoadDiscState(const std::string& folder, const std::vector<std::string>& preferred) {
    std::optional<MemIniFile> file = LoadIniFile(folder, check::kSettingsFile);
    if (!file) throw std::runtime_error("There is no Kestrix.ini in " + folder);
    if (!HasMiscSection(*file)) throw std::runtime_error("Kestrix.ini has no [Misc] section (saved half-way?)");
    DiscState state;
    std::optional<MemIniFile> language;
    if (std::optional<ChosenLanguage> chosen = LoadChosenLanguage(folder, preferred)) {
        state.languageTag = chosen->tag;
        state.languageFile = language::FileName(chosen->tag);
        language = std::move(chosen->texts);
    }
    state.settings = std::make_unique<Settings>(folder, std::move(file), std::move(language));
    return state;
}

// This is one setting for the whole application, not one per menu, so a load that fails after
// calling it has to put the old order back, as Reload does.
void UseReadingOrder(const DiscState& state) {
    ui::Application::Instance().SetRightToLeft(language::WrittenRightToLeft(state.languageTag));
}

void CheckDiscPictures(const Settings& settings) {
    CheckPictures(PictureFolder(settings));
    CheckPictures(TrialPictureFolder(settings));
}

// Members are initialised in the order the header declares them: panel_ comes before launches_,
// whose callback writes into the panel. The panel's handlers are only stored here, although some
// of them use members that are made later.
PreviewSession::PreviewSession(const Arguments& arguments)
    : folder_(DiscFolderOf(arguments.disc)),
      chosenTag_(arguments.languages.empty() ? std::string() : arguments.languages.front()),
      windowsLanguages_(PreferredUiLanguages()),
      panel_(PanelEvents{[this](int index) { OnLanguageChosen(index); }, [this] { OnStartModeChanged(); },
                         [this](bool on) { launches_.SetRunForReal(on); }, [this] { reloadWanted_ = true; },
                         [this] { OnTick(); }, [] { ui::Application::Instance().Terminate(); }}),
      launches_(folder_, [this](const std::string& text) { panel_.ShowLaunch(text); }),
      watch_(folder_) {
    // Relative links open from the disc's root, as on a start from the disc.
    ::SetCurrentDirectoryW(winapi::Wide(folder_).c_str());
    // Without the argument start mode is off, but the panel still gets a path to begin with.
    installPath_.Set(arguments.startMode.has_value(), arguments.startMode.value_or("C:\\Program Files\\Product"));
    panel_.SetStartMode(installPath_.On(), installPath_.Path());
    launches_.SetRunForReal(arguments.runLaunches);
    panel_.SetRunLaunches(arguments.runLaunches);
    // At the start there is no last good state: a menu with a picture it cannot
    // show, or whose first showing fails, is shown all the same, as a customer would
    // see it, with the error named.
    DiscState state = LoadDiscState(folder_, PreferredLanguages());
    UseReadingOrder(state);
    std::unique_ptr<Menu> menu = MakeMenu(*state.settings, MachineAccess{launches_, installPath_});
    try {
        CheckDiscPictures(*state.settings);
        RehearseFirstShowing(*menu);
    } catch (const std::exception& error) {
        // reloadFailed_ stays false here, so ShowState words this as a fault of the menu being
        // shown and not as a failed reload.
        lastError_ = messages::ErrorText(error, state.settings->MessagePatterns());
    }
    Apply(std::move(state), std::move(menu));
}

// The body runs before the members are destroyed, so the application is given empty patterns while
// state_ still exists.
PreviewSession::~PreviewSession() {
    ui::Application::Instance().UseMessagePatterns({});
}

// A chosen tag stands alone, with no fallback to the Windows languages, so the author sees that
// language or the disc's own texts.
std::vector<std::string> PreviewSession::PreferredLanguages() const {
    return chosenTag_.empty() ? windowsLanguages_ : std::vector<std::string>{chosenTag_};
}

// Loading and rehearsing happen before Apply, so an exception there leaves menu_ and state_
// untouched.
void PreviewSession::Reload() {
    try {
        std::unique_ptr<Menu> menu;
        DiscState state = LoadAndRehearse(menu);
        Apply(std::move(state), std::move(menu));
        lastError_.clear();
        reloadFailed_ = false;
    } catch (const std::exception& error) {
        // The failed load may already have switched the application to the new language's reading
        // order; the menu still on the screen needs its own.
        UseReadingOrder(state_);
        // In the patterns of the state still shown.
        lastError_ = messages::ErrorText(error, state_.settings->MessagePatterns());
        reloadFailed_ = true;
    }
    // After a failure too: the checker reads the folder as it is now and may name the cause.
    ShowFindings();
    ShowState();
}

void PreviewSession::Run() {
    ui::Application& app = ui::Application::Instance();
    ShowMenu(Menu::Shown::Main, std::nullopt);
    ShowState();
    while (!app.Terminated()) {
        app.ProcessMessages();
        // Closing the panel sets this while messages are being handled; without the second test
        // the loop would reload or wait once more.
        if (app.Terminated()) break;
        if (reloadWanted_) {
            // Cleared before the reload, so that a request made while it runs is kept for the next
            // round.
            reloadWanted_ = false;
            Reload();
            // Back to the message queue first, as the reload may have left messages there.
            continue;
        }
        ::WaitMessage();
    }
}

std::unique_ptr<Menu> MakeMenu(const Settings& settings, MachineAccess machine) {
    auto menu = std::make_unique<Menu>(settings, machine);
    // Only the text "0" turns a switch off; any other value counts as on.
    menu->ApplyStartupSwitches(ReadStartupSwitch(settings.File(), key::ShowUpdate) != "0",
                               ReadStartupSwitch(settings.File(), key::ShowUpdateOption) != "0");
    menu->Translate();
    menu->MakeSubScreens();
    return menu;
}

// The first throw ends the rehearsal, so one fault is reported at a time, the main screen's before
// the others'.
void RehearseFirstShowing(Menu& menu) {
    menu.Main().OnFirstActivation();
    menu.Service().LayOut();
    menu.Service().OnActivated();
    menu.Trial().OnActivated();
}

// The new state's menu is made and its first showing rehearsed beside the old one,
// which goes only when the new one stands.
DiscState PreviewSession::LoadAndRehearse(std::unique_ptr<Menu>& menu) {
    DiscState state = LoadDiscState(folder_, PreferredLanguages());
    // Pictures are checked before the reading order is touched and a menu is made, so a half-saved
    // picture fails early.
    CheckDiscPictures(*state.settings);
    UseReadingOrder(state);
    menu = MakeMenu(*state.settings, MachineAccess{launches_, installPath_});
    RehearseFirstShowing(*menu);
    return state;
}

void PreviewSession::Apply(DiscState state, std::unique_ptr<Menu> menu) {
    ui::Application& app = ui::Application::Instance();
    const bool first = !menu_;
    std::optional<POINT> place;
    Menu::Shown shown = Menu::Shown::Main;
    if (!first) {
        // Read before the old menu goes. The place is the main screen's even when another screen
        // is showing.
        shown = menu_->ShownScreen();
        place = POINT{menu_->Main().Left(), menu_->Main().Top()};
    }
    app.UseMessagePatterns({});
    // The old menu is destroyed here, while the settings it was made from are still in state_; the
    // next line replaces those. The new Settings sit behind a unique_ptr, so moving the DiscState
    // does not change the address the new menu was given.
    menu_ = std::move(menu);
    state_ = std::move(state);
    const Settings& settings = *state_.settings;
    app.UseMessagePatterns(settings.MessagePatterns());
    app.SetTitle(settings.GetMiscText(key::AppTitel));
    // The picture paths come from the settings and may differ after each load, so the watch is
    // told them again.
    watch_.Watch({settings.GetMiscText(key::BrowserStdImagePath), settings.GetMiscText(key::BrowserTBImagePath)});
    reloaded_ = (first ? "Loaded " : "Reloaded ") + Clock();
    ListLanguages();
    if (first) return ShowFindings();  // Run shows the menu
    ShowMenu(shown, place);
}

// The main screen at place, or at first with the panel left of it, the two centred
// together when the screen is wide enough (else the panel at the screen's left
// edge); then the screen that was shown.
void PreviewSession::ShowMenu(Menu::Shown screen, std::optional<POINT> place) {
    MainScreen& main = menu_->Main();
    const bool reloaded = place.has_value();
    if (!place) {
        RECT menu;
        ::GetWindowRect(main.Handle(), &menu);
        const int menuWidth = menu.right - menu.left, menuHeight = menu.bottom - menu.top;
        const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN), screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
        // With a screen 1920 wide, a menu of 800 and a panel of 400, the panel goes to 360 and the
        // menu to 760. On a screen 1024 wide the panel goes to 0 and the menu to 224, overlapping
        // the panel but ending at the screen's right edge.
        const int panelLeft = std::max(0, (screenWidth - menuWidth - panel_.Width()) / 2);
        place = POINT{std::min(panelLeft + panel_.Width(), std::max(0, screenWidth - menuWidth)),
                      std::max(0, (screenHeight - menuHeight) / 2)};
        panel_.ShowAt(panelLeft, place->y);
    }
    main.SetLeft(place->x);
    main.SetTop(place->y);
    if (reloaded && screen == Menu::Shown::Main) {
        // A reload on save leaves the focus where the author edits: the main screen
        // did what its activation would in the rehearsal, and is shown without it.
        ::ShowWindow(main.Handle(), SW_SHOWNOACTIVATE);
        return;
    }
    main.Show();
    menu_->SwitchTo(screen);
}

void PreviewSession::ListLanguages() {
    // languageTags_ and entries grow in step: the index the panel reports for an entry picks the
    // tag in OnLanguageChosen. Entry 0 has the empty tag.
    languageTags_ = {""};
    std::string windows;
    for (const std::string& tag : windowsLanguages_) windows += (windows.empty() ? "" : ", ") + tag;
    std::vector<std::string> entries = {"Windows' own choice (" + (windows.empty() ? "none" : windows) + ")"};
    std::vector<std::string> names = LanguageFileNames(folder_);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::optional<std::string> tag = language::TagOfFileName(name);
        if (!tag || !language::IsValidTag(*tag)) continue;
        languageTags_.push_back(*tag);
        entries.push_back(*tag + " (" + name + ")");
    }
    // An empty chosenTag_ finds entry 0, Windows' own choice.
    auto chosen = std::find_if(languageTags_.begin(), languageTags_.end(),
                               [this](const std::string& tag) { return SameTextAscii(tag, chosenTag_); });
    // A chosen language without a file gets an entry at the end, so there is always one to select:
    // with "", "de" and "en" listed, "fr" becomes index 3. The iterator is taken anew because
    // push_back may move the elements.
    if (chosen == languageTags_.end()) {
        languageTags_.push_back(chosenTag_);
        entries.push_back(chosenTag_ + " (no file of its own)");
        chosen = languageTags_.end() - 1;
    }
    panel_.SetLanguages(entries, static_cast<int>(chosen - languageTags_.begin()));
}

// Checks the files on the disk, not state_, so the findings can be newer than the menu on the
// screen.
void PreviewSession::ShowFindings() {
    const FolderDisc disc(folder_);
    const check::Report report = check::CheckDisc(disc);
    if (!report.ran) return panel_.ShowFindings("The checker found no settings file to check.");
    std::string text = std::to_string(report.Count(check::Level::Error)) + " errors, " +
                       std::to_string(report.Count(check::Level::Warning)) + " warnings, " +
                       std::to_string(report.Count(check::Level::Note)) + " notes";
    for (const check::Finding& finding : report.findings) text += "\r\n" + check::FormatFinding(finding, "");
    panel_.ShowFindings(text);
}

// What the panel says the menu shows, read from the screens themselves.
void PreviewSession::ShowState() {
    std::string text = "Disc: " + folder_;
    text += "\r\nLanguage: " + (chosenTag_.empty() ? std::string("Windows' own choice") : chosenTag_) + ", " +
            (state_.languageFile.empty() ? std::string("Kestrix.ini's texts") : state_.languageFile);
    text += "\r\nStart mode: " +
            (installPath_.On() ? "as if installed at " + installPath_.Path() : std::string("off (not installed)"));
    if (menu_) {
        MainScreen& main = menu_->Main();
        // Indexed by Menu::Shown, so the names must follow the order of that enum.
        static constexpr const char* kNames[] = {"main screen", "service and support", "trial programs"};
        const Menu::Shown shown = menu_->ShownScreen();
        // A sub-screen counts as open by itself; the main screen only while its window is visible.
        const bool open = shown != Menu::Shown::Main || main.Visible();
        text += "\r\nShowing: " +
                (open ? std::string(kNames[static_cast<int>(shown)])
                      : std::string("nothing, the menu has closed (Reload shows it again)")) +
                "; caption \"" + main.caption.Caption() + "\"; install button \"" + main.installButton.Caption() + "\"";
    }
    if (lastError_.empty())
        text += "\r\n" + reloaded_;
    else if (reloadFailed_)
        text += "\r\nNot reloaded, the last good state stays: " + lastError_;
    else
        text += "\r\n" + reloaded_ + ", with what a customer would see too: " + lastError_;
    // The tick calls this every 100 ms; an unchanged text is not written to the panel again.
    if (text == shownState_) return;
    shownState_ = text;
    panel_.ShowState(text);
}

void PreviewSession::OnTick() {
    if (!menu_) return;
    if (watch_.ChangedAndQuiet(kQuietMs)) reloadWanted_ = true;
    ShowState();
}

void PreviewSession::OnLanguageChosen(int index) {
    // Ignores an index outside the list, such as the -1 a combo box gives for no selection.
    if (index < 0 || index >= static_cast<int>(languageTags_.size())) return;
    // The choice stays even if the reload fails, so the next reload tries it again.
    chosenTag_ = languageTags_[index];
    reloadWanted_ = true;
}

void PreviewSession::OnStartModeChanged() {
    // No reload is needed: the menu was given installPath_ itself as its source of the path.
    installPath_.Set(panel_.StartModeOn(), panel_.StartModePath());
    // The installation watch follows within its 200 ms.
}

}  // namespace kestrix::preview
