#include "screens/Menu.h"

#include "screens/ScreenParts.h"

namespace kestrix {

Menu::Menu(const Settings& settings)
    : main_(*this, settings, LoadBackgroundPicture()),
      service_(*this, settings, main_.BGImage.CurrentPicture()),
      trial_(*this, settings, main_.BGImage.CurrentPicture()) {}

void Menu::OpenServiceScreen() {
    service_.LayOut();
    ShowInsteadOfMain(service_);
}

void Menu::OpenTrialScreen() {
    ShowInsteadOfMain(trial_);
}

void Menu::ShowInsteadOfMain(ui::Form& subScreen) {
    // The sub-screen takes the main screen's place before it is shown, so that it
    // never appears elsewhere first; its activation takes the place again.
    subScreen.SetTop(main_.Top());
    subScreen.SetLeft(main_.Left());
    subScreen.Show();
    main_.Hide();
}

void Menu::ReturnToMainScreen(ui::Form& subScreen) {
    main_.SetTop(subScreen.Top());
    main_.SetLeft(subScreen.Left());
    main_.Show();
    subScreen.Close();
}

POINT Menu::MainScreenPlace() const {
    return POINT{main_.Left(), main_.Top()};
}

void Menu::PointAtInstall() {
    main_.InstallBtnEnter();
}

void Menu::OfferUpdates(bool installed) {
    service_.OfferUpdates(installed);
}

}  // namespace kestrix
