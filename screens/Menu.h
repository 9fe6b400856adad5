// The menu: owns the three screens, creates them in order (the main screen first,
// which makes it the program's main window) and is the one place where a screen
// reaches another: switching screens with the hand-over of their place, the Back
// buttons' Install feedback and the update offers that the watch switches.
#pragma once
#include <array>

#include "screens/MainScreen.h"
#include "screens/Navigator.h"
#include "screens/ServiceScreen.h"
#include "screens/TrialScreen.h"
#include "startup/Settings.h"

namespace kestrix {

class Menu : private Navigator {
public:
    // The screens read settings at the moment of use, so settings may be filled
    // after the menu is made (as the start-up does).
    explicit Menu(const Settings& settings);
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    MainScreen& Main() { return main_; }
    ServiceScreen& Service() { return service_; }
    TrialScreen& Trial() { return trial_; }
    // The screens in the order of their creation, for the translation.
    std::array<ui::Form*, 3> Screens() { return {&main_, &service_, &trial_}; }

private:
    void OpenServiceScreen() override;
    void OpenTrialScreen() override;
    void ReturnToMainScreen(ui::Form& subScreen) override;
    POINT MainScreenPlace() const override;
    void PointAtInstall() override;
    void OfferUpdates(bool installed) override;
    void ShowInsteadOfMain(ui::Form& subScreen);

    MainScreen main_;
    ServiceScreen service_;
    TrialScreen trial_;
};

}  // namespace kestrix
