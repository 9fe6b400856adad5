/*
 * Runs the menu's main window, from binding its controls to turning clicks into launches or screen
 * changes. The constructor wires the handlers; the first activation then fills in the captions,
 * runs the watch once and obeys the start-up argument. Clicks go through navigator_, with file
 * names and parameters read from settings_ at the time of the click. The install button's caption
 * is shared state: the watch writes it, and the click handler reads it to choose between setup and
 * product.
 */
#include "screens/MainScreen.h"

#include <cstdlib>

#include "core/Errors.h"
#include "core/Messages.h"
#include "core/TextRules.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenSwitches.h"
#include "services/Launching.h"
#include "ui/Application.h"
#include "winapi/Text.h"

#include <shellapi.h>

namespace kestrix {
namespace {

namespace key = catalog::key;


// Enables the main screen again and resets the cursor when a click handler ends,
// also when it ends with an error part-way.
class WaitingScreen {
public:
    explicit WaitingScreen(ui::Form& form) : form_(form) { form_.SetEnabled(false); }
    ~WaitingScreen() { form_.SetEnabled(true); }
    WaitingScreen(const WaitingScreen&) = delete;
    WaitingScreen& operator=(const WaitingScreen&) = delete;

private:
    ui::Form& form_;
};

// Goes back to the default cursor, not to the one shown before, so two of these must not be
// nested.
class HourGlass {
public:
    HourGlass() { ui::Application::Instance().SetCursor(ui::Cursor::HourGlass); }
    ~HourGlass() { ui::Application::Instance().SetCursor(ui::Cursor::Default); }
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};

// Changes the directory of the whole process. On failure the Windows error number becomes the
// message's argument: error 5 gives "5".
void SetCurrentDirectoryOrThrow(const std::string& folder) {
    if (!::SetCurrentDirectoryW(winapi::Wide(folder).c_str()))
        throw IoError(messages::kInOutError, {std::to_string(::GetLastError())});
}

bool StartedToInstall() {
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!arguments) return false;
    // Element 0 is the program itself, so the switch counts only as the first real argument and in
    // this exact spelling. The comparison must come before LocalFree, which releases the strings
    // too.
    const bool install = count > 1 && std::wstring_view(arguments[1]) == L"/runinstall";
    ::LocalFree(arguments);
    return install;
}

}  // namespace

// The references are bound by name to controls of the Screen base, which is therefore constructed
// first. Members follow their order in the class: buttons_ takes infoText and bubble, so it has to
// stay declared after them.
MainScreen::MainScreen(Navigator& navigator, const Settings& settings,
                       std::shared_ptr<const ui::Picture> backgroundPicture)
    : Screen(design::kMainScreen, std::move(backgroundPicture)),
      background(ImageNamed(*this, "BGImage")),
      exitButton(ButtonNamed(*this, "AbortBtn")),
      installButton(ButtonNamed(*this, "InstallBtn")),
      registerButton(ButtonNamed(*this, "RegrBtn")),
      trialsButton(ButtonNamed(*this, "TestPRGBtn")),
      shopButton(ButtonNamed(*this, "ShopBtn")),
      serviceButton(ButtonNamed(*this, "SupportBtn")),
      bubble(ImageNamed(*this, "BubbleImage")),
      caption(LabelNamed(*this, "CaptionLb")),
      watchTimer(TimerNamed(*this, "Timer1")),
      infoText(LabelNamed(*this, "InfoLb")),
      captionShadow(LabelNamed(*this, "CaptionLb2")),
      navigator_(navigator),
      settings_(settings),
      buttons_(navigator.Sound(), settings, infoText, bubble, std::string(design::kMainScreen.restingPicture)) {
    WireEvents();
}

void MainScreen::WireEvents() {
    OnTakeOver = [this] { OnFirstActivation(); };
    OnCloseRequest = [this] { OnExitClicked(); };
    OnCancel = [this] { OnExitClicked(); };
    OnMouseDown = [this](ui::MouseButton b, ui::ShiftState, int, int) { DragScreen(*this, b); };
    // The handler is copied, so it must be assigned to the form before these lines. With it, a
    // press on a picture or caption acts like one on the bare form.
    background.OnMouseDown = OnMouseDown;
    bubble.OnMouseDown = OnMouseDown;
    caption.OnMouseDown = OnMouseDown;
    captionShadow.OnMouseDown = OnMouseDown;
    const auto row = [this](std::string_view name, std::function<void()> onClick) {
        return DescribedRow(settings_, *this, design::ControlNamed(Description(), name), std::move(onClick));
    };
    // Each name has to match a control of the design, since both the description and the button
    // are looked up by it.
    buttons_.Wire({
        row("AbortBtn", [this] { OnExitClicked(); }),
        row("InstallBtn", [this] { OnInstallClicked(); }),
        row("RegrBtn", [this] { OnRegisterClicked(); }),
        row("TestPRGBtn", [this] { OnTrialsClicked(); }),
        row("SupportBtn", [this] { OnServiceClicked(); }),
        row("ShopBtn", [this] { OnShopClicked(); }),
    });
    watchTimer.OnTick = [this](ui::Component&) { WatchInstallation(); };
}

void MainScreen::OnFirstActivation() {
    if (!awaitsFirstActivation_) return;
    // Cleared before the work starts, so neither an error below nor another activation during a
    // launch runs these steps twice.
    awaitsFirstActivation_ = false;
    caption.SetCaption(settings_.GetMiscText(key::AppName));
    captionShadow.SetCaption(caption.Caption());
    caption.SetFontSize(StrToInt(settings_.GetMiscText(key::CaptionSize)));
    captionShadow.SetFontSize(StrToInt(settings_.GetMiscText(key::CaptionSize)));
    ShowRestingPicture();
    // Must come before the start-up argument is obeyed: the watch may set the install button to
    // its start caption, and /runinstall then starts the product instead of the setup.
    WatchInstallation();
    if (StartedToInstall()) OnInstallClicked();
    ApplyOpeningSwitches(*this, settings_);
}

// The caption is the only record of the mode, so any code that changes it also changes what a
// click does.
bool MainScreen::IsStartMode() const {
    return installButton.Caption() == settings_.GetMiscText(key::SWStart);
}

void MainScreen::OnInstallClicked() {
    HourGlass hourGlass;
    if (IsStartMode()) {
        LaunchRequest product;
        product.file = settings_.Expand(settings_.GetMiscText(key::StartAppFile));
        product.parameters = settings_.Expand(settings_.GetMiscText(key::StartParameter));
        product.folder = "";
        navigator_.Launches().Open(Handle(), product);
        // The product is not waited for; the menu closes once the launch has been requested. If
        // Open throws, the menu stays.
        Close();
        return;
    }
    // Declared after hourGlass and so destroyed first: the screen is enabled again, then the
    // cursor is reset, on each way out.
    WaitingScreen waiting(*this);
    // Throws before anything is started if the folder can't be entered.
    SetCurrentDirectoryOrThrow(settings_.Folder());
    const std::string setupFile = settings_.GetMiscText(key::SetupFile);
    LaunchRequest setup;
    setup.parameters = setup.folder = "";
    if (setupFile.empty()) return navigator_.Launches().Open(Handle(), setup);
    setup.file = settings_.Folder() + setupFile;
    setup.parameters = settings_.GetMiscText(key::SetupParameter);
    setup.folder = settings_.Folder();
    // The callback lets window messages through during the wait, while the disabled screen keeps
    // clicks from starting a second setup.
    navigator_.Launches().StartAndWait(setup, [this] { ProcessAppMessages(); });
}

void MainScreen::OnRegisterClicked() {
    HourGlass hourGlass;
    // With no program named there is nothing to run, so it leaves before the screen is disabled.
    if (settings_.GetMiscText(key::RegBtnFunc).empty()) return;
    WaitingScreen waiting(*this);
    LaunchRequest registration;
    registration.file = settings_.Expand(settings_.GetMiscText(key::RegBtnFunc));
    registration.parameters = settings_.Expand(settings_.GetMiscText(key::RegBtnFuncParam));
    navigator_.Launches().StartAndWait(registration, [this] { ProcessAppMessages(); });
}

void MainScreen::ProcessAppMessages() {
    ui::Application::Instance().ProcessMessages();
}

void MainScreen::OnTrialsClicked() {
    navigator_.OpenTrialScreen();
}

void MainScreen::OnServiceClicked() {
    navigator_.OpenServiceScreen();
}

void MainScreen::OnShopClicked() {
    LaunchRequest shop;
    shop.file = settings_.GetMiscText(key::ShopLnk);
    shop.show = SW_HIDE;
    navigator_.Launches().Open(Handle(), shop);
}

void MainScreen::OnExitClicked() {
    Close();
}

LRESULT MainScreen::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_QUERYENDSESSION) return Form::HandleMessage(message, wParam, lParam);
    // Windows is ending the session: leave at once, whatever is running.
    SetEnabled(false);
    Close();
    // A nonzero answer tells Windows that this window agrees to the end of the session.
    return 1;
}

}  // namespace kestrix
