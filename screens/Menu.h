// The menu: owns the three screens, creates them in order (the main screen first,
// which makes it the program's main window) and is the one place where a screen
// reaches another: switching screens with the hand-over of their place, the Back
// buttons' Install feedback and the update offers that the watch switches.
//
// The pictures are read ahead once the program is idle (ReadPicturesAhead), up to
// 4 MB of files; a picture that was not is read from its file when shown.
//
// The sub-screens are made after the main screen, when the program asks for them
// (once it is idle after its first paint) or at their first use, whichever comes
// first; what the start-up gave the menu for them (the switches, the translation,
// the watch's last offer) is applied as they are made.
#pragma once
#include <array>
#include <optional>

#include "screens/HoverSound.h"
#include "screens/MainScreen.h"
#include "screens/Navigator.h"
#include "screens/ServiceScreen.h"
#include "screens/TrialScreen.h"
#include "services/Launching.h"
#include "services/RegistryReader.h"
#include "startup/Settings.h"
#include "ui/Application.h"
#include "ui/PictureReadAhead.h"
#include "ui/PictureStore.h"

namespace kestrix {

// What the screens reach of the machine beyond their windows: the launches of their
// buttons and the product's install path. Both must outlive the menu.
struct MachineAccess {
    Launcher& launcher;
    const InstallPathSource& installPaths;
};

class Menu : private Navigator {
public:
    // The screens read settings at the moment of use, so settings may be filled
    // after the menu is made (as the start-up does). Launches go to the shell and
    // the install path comes from the registry.
    explicit Menu(const Settings& settings);
    // The same with launches and the install path of the caller's choosing.
    Menu(const Settings& settings, MachineAccess machine);
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    MainScreen& Main() { return main_; }
    // The sub-screens, made first if they are not yet.
    ServiceScreen& Service();
    TrialScreen& Trial();
    // The screens in the order of their creation, all of them made.
    std::array<Screen*, 3> Screens();

    // Makes the service and the trial screen, in that order, unless they are made.
    void MakeSubScreens();
    bool SubScreensMade() const { return service_.has_value() && trial_.has_value(); }
    // The ShowUpdate and ShowUpdateOption switches, for the service screen.
    void ApplyStartupSwitches(bool showUpdate, bool showUpdateOption);
    // The screen the user sees (the main one while none is shown), and a switch to
    // one as its button would (the main screen from a sub-screen as Back would).
    enum class Shown { Main, Service, Trial };
    Shown ShownScreen() const;
    void SwitchTo(Shown screen);
    // Reads every picture the screens can show into memory, a file at each idle
    // moment from the next one on; from then on the screens decode them from there.
    void ReadPicturesAhead();
    const ui::PictureStore& PicturesReadAhead() const { return pictures_; }
    bool PicturesReadAheadFinished() const { return readAhead_.Finished(); }

    // The hover sound's player, which every screen's hovers ask.
    HoverSound& Sound() override { return sound_; }

    // Translates the screens made so far by the settings file and the language
    // file, and every later one as it is made. Needs the settings file loaded.
    void Translate();

private:
    void OpenServiceScreen() override;
    void OpenTrialScreen() override;
    void ReturnToMainScreen(ui::Form& subScreen) override;
    POINT MainScreenPlace() const override;
    void PointAtInstall() override;
    void OfferUpdates(bool installed) override;
    Launcher& Launches() override { return machine_.launcher; }
    const InstallPathSource& InstallPaths() const override { return machine_.installPaths; }
    void MakeServiceScreen();
    void MakeTrialScreen();
    void ShowInsteadOfMain(ui::Form& subScreen);
    void TranslateIfAsked(Screen& screen);
    Navigator& AsNavigator() { return *this; }

    const Settings& settings_;
    ShellLauncher shell_;
    RegistryInstallPath registry_;
    MachineAccess machine_;
    // Before the screens, which decode from it and play it: both outlive them.
    ui::PictureStore pictures_;
    HoverSound sound_{ui::Application::Instance().Module()};
    ui::PictureReadAhead readAhead_{pictures_};
    MainScreen main_;
    std::optional<ServiceScreen> service_;
    std::optional<TrialScreen> trial_;
    struct StartupSwitches { bool showUpdate, showUpdateOption; };
    std::optional<StartupSwitches> switches_;
    bool translated_ = false;
    std::optional<bool> updatesOffered_;  // the watch's last offer
};

}  // namespace kestrix
