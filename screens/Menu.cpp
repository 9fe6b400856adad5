#include "screens/Menu.h"

#include "screens/ReadAheadList.h"
#include "screens/ScreenParts.h"
#include "startup/Translation.h"

namespace kestrix {

namespace {

// The files' bytes only: the pictures are decoded when shown. The sample disc's
// 15 pictures take 290 kB.
constexpr std::uint64_t kReadAheadBytes = 4 * 1024 * 1024;

}  // namespace

Menu::Menu(const Settings& settings) : Menu(settings, MachineAccess{shell_, registry_}) {}

// The shell and registry members are bound before they are made (the delegating
// call above): the access is only stored here, and used once the screens run.
Menu::Menu(const Settings& settings, MachineAccess machine)
    : settings_(settings),
      machine_(machine),
      pictures_(kReadAheadBytes),
      main_(*this, settings, LoadBackgroundPicture()) {
    main_.ReadPicturesFrom(&pictures_);
}

void Menu::ReadPicturesAhead() {
    readAhead_.Start(PicturesToReadAhead(settings_));
}

ServiceScreen& Menu::Service() {
    MakeSubScreens();
    return *service_;
}

TrialScreen& Menu::Trial() {
    MakeSubScreens();
    return *trial_;
}

std::array<Screen*, 3> Menu::Screens() {
    return {&main_, &Service(), &Trial()};
}

void Menu::MakeSubScreens() {
    if (!service_) MakeServiceScreen();
    if (!trial_) MakeTrialScreen();
}

// A screen counts as made once it has everything the start-up gave: one that fails
// halfway is dropped, and the next call makes it again.
void Menu::MakeServiceScreen() {
    ServiceScreen& service = service_.emplace(AsNavigator(), settings_, main_.background.CurrentPicture());
    service.ReadPicturesFrom(&pictures_);
    try {
        if (switches_) service.ApplyStartupSwitches(switches_->showUpdate, switches_->showUpdateOption);
        TranslateIfAsked(service);
        if (updatesOffered_) service.OfferUpdates(*updatesOffered_);
    } catch (...) {
        service_.reset();
        throw;
    }
}

void Menu::MakeTrialScreen() {
    TrialScreen& trial = trial_.emplace(AsNavigator(), settings_, main_.background.CurrentPicture());
    trial.ReadPicturesFrom(&pictures_);
    try {
        TranslateIfAsked(trial);
    } catch (...) {
        trial_.reset();
        throw;
    }
}

void Menu::TranslateIfAsked(Screen& screen) {
    if (translated_) TranslateScreen(screen, screen.Addressables(), settings_);
}

void Menu::ApplyStartupSwitches(bool showUpdate, bool showUpdateOption) {
    switches_ = StartupSwitches{showUpdate, showUpdateOption};
    if (service_) service_->ApplyStartupSwitches(showUpdate, showUpdateOption);
}

void Menu::Translate() {
    translated_ = true;
    TranslateIfAsked(main_);
    if (service_) TranslateIfAsked(*service_);
    if (trial_) TranslateIfAsked(*trial_);
}

Menu::Shown Menu::ShownScreen() const {
    if (service_ && service_->Visible()) return Shown::Service;
    if (trial_ && trial_->Visible()) return Shown::Trial;
    return Shown::Main;
}

void Menu::SwitchTo(Shown screen) {
    const Shown now = ShownScreen();
    if (now == screen) return;
    if (now != Shown::Main) ReturnToMainScreen(now == Shown::Service ? static_cast<ui::Form&>(*service_) : *trial_);
    if (screen == Shown::Service) OpenServiceScreen();
    if (screen == Shown::Trial) OpenTrialScreen();
}

void Menu::OpenServiceScreen() {
    ServiceScreen& service = Service();
    service.LayOut();
    ShowInsteadOfMain(service);
}

void Menu::OpenTrialScreen() {
    ShowInsteadOfMain(Trial());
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
    main_.OnPointedAt(main_.installButton);
}

void Menu::OfferUpdates(bool installed) {
    updatesOffered_ = installed;
    if (service_) service_->OfferUpdates(installed);
}

}  // namespace kestrix
