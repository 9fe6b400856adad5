#include "screens/MainScreen.h"

#include <cstdlib>

#include "core/Errors.h"
#include "core/Messages.h"
#include "core/TextRules.h"
#include "screens/ScreenParts.h"
#include "services/Launching.h"
#include "services/ProgramFolder.h"
#include "ui/Application.h"
#include "winapi/Text.h"

#include <shellapi.h>

namespace kestrix {
namespace {

namespace key = catalog::key;


ui::Label& AddCaption(ui::Form& form, const char* name, int left, int top, COLORREF color) {
    ui::Font font = ButtonFont();
    font.charset = DEFAULT_CHARSET;
    font.color = color;
    ui::LabelStyle style;
    style.verticalCenter = true;
    style.marksAccelerator = false;
    return form.Add<ui::Label>(name, RECT{left, top, left + 480, top + 37}, "Caption ", font, style);
}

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

class HourGlass {
public:
    HourGlass() { ui::Application::Instance().SetCursor(ui::Cursor::HourGlass); }
    ~HourGlass() { ui::Application::Instance().SetCursor(ui::Cursor::Default); }
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};

void SetCurrentDirectoryOrThrow(const std::string& folder) {
    if (!::SetCurrentDirectoryW(winapi::Wide(folder).c_str()))
        throw IoError(messages::kInOutError, {std::to_string(::GetLastError())});
}

bool StartedToInstall() {
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!arguments) return false;
    const bool install = count > 1 && std::wstring_view(arguments[1]) == L"/runinstall";
    ::LocalFree(arguments);
    return install;
}

}  // namespace

MainScreen::MainScreen(Navigator& navigator, const Settings& settings,
                       std::shared_ptr<const ui::Picture> backgroundPicture)
    : Screen("MainFrm", kScreenWidth, kScreenHeight),
      background(AddBackground(*this, "BGImage", std::move(backgroundPicture))),
      exitButton(AddButton(*this, "AbortBtn", 464, "Abort ", GlyphSymbol::Cross)),
      installButton(AddButton(*this, "InstallBtn", 124, "Install ", GlyphSymbol::Install)),
      registerButton(AddButton(*this, "RegrBtn", 182, "Reg", GlyphSymbol::Reg)),
      trialsButton(AddButton(*this, "TestPRGBtn", 240, "Test", GlyphSymbol::Disc)),
      shopButton(AddButton(*this, "ShopBtn", 352, "Shop", GlyphSymbol::Cart)),
      serviceButton(AddButton(*this, "SupportBtn", 298, "Support ", GlyphSymbol::Info)),
      bubble(AddBubble(*this)),
      caption(AddCaption(*this, "CaptionLb", 16, 48, CLR_INVALID)),
      watchTimer(Add<ui::Timer>("Timer1", 200u)),
      infoText(AddInfoLabel(*this)),
      captionShadow(AddCaption(*this, "CaptionLb2", 17, 49, ui::kGray)),
      navigator_(navigator),
      settings_(settings),
      buttons_(settings, infoText, bubble, "product.jpg") {
    installButton.DisabledLook = installButton.RestingLook;
    registerButton.DisabledLook = registerButton.RestingLook;
    registerButton.SetEnabled(false);
    SetStackingOrder({&background, &exitButton, &installButton, &registerButton, &trialsButton, &shopButton,
                      &serviceButton, &bubble, &infoText, &captionShadow, &caption});
    MakeAddressable({&background, &exitButton, &installButton, &registerButton, &trialsButton, &shopButton,
                     &serviceButton, &bubble, &caption, &watchTimer, &infoText, &captionShadow});
    WireEvents();
}

void MainScreen::WireEvents() {
    OnTakeOver = [this] { OnFirstActivation(); };
    OnCloseRequest = [this] { OnExitClicked(); };
    OnCancel = [this] { OnExitClicked(); };
    OnMouseDown = [this](ui::MouseButton b, ui::ShiftState, int, int) { DragScreen(*this, b); };
    background.OnMouseDown = OnMouseDown;
    bubble.OnMouseDown = OnMouseDown;
    caption.OnMouseDown = OnMouseDown;
    captionShadow.OnMouseDown = OnMouseDown;
    buttons_.Wire({
        {exitButton, {}, nullptr, [this] { OnExitClicked(); }},
        {installButton, {&key::Softwareinstallieren}, nullptr, [this] { OnInstallClicked(); }},
        {registerButton, {&key::Produktregistrieren}, InPictureFolder(settings_, "registry.jpg"),
         [this] { OnRegisterClicked(); }},
        {trialsButton, {&key::Programmetesten}, InPictureFolder(settings_, "prgtest.jpg"),
         [this] { OnTrialsClicked(); }},
        {serviceButton, {&key::SupportServiceCo}, InPictureFolder(settings_, "support.jpg"),
         [this] { OnServiceClicked(); }},
        {shopButton, {&key::OnlineShop}, InPictureFolder(settings_, "shop.jpg"), [this] { OnShopClicked(); }},
    });
    watchTimer.OnTick = [this](ui::Component&) { WatchInstallation(); };
}

void MainScreen::OnFirstActivation() {
    if (!awaitsFirstActivation_) return;
    awaitsFirstActivation_ = false;
    caption.SetCaption(settings_.GetMiscText(key::AppName));
    captionShadow.SetCaption(caption.Caption());
    caption.SetFontSize(StrToInt(settings_.GetMiscText(key::CaptionSize)));
    captionShadow.SetFontSize(StrToInt(settings_.GetMiscText(key::CaptionSize)));
    ShowRestingPicture();
    WatchInstallation();
    if (StartedToInstall()) OnInstallClicked();
    if (settings_.GetMiscText(key::DisabledInstallBtn) == "1") installButton.SetEnabled(false);
    if (settings_.GetMiscText(key::AlwaysEnableRegBtn) == "1") registerButton.SetEnabled(true);
    if (settings_.GetMiscText(key::SupportBtnEnable) == "0") {
        shopButton.SetTop(serviceButton.Design().top);
        serviceButton.SetVisible(false);
    }
}

bool MainScreen::IsStartMode() const {
    return installButton.Caption() == settings_.GetMiscText(key::SWStart);
}

void MainScreen::OnInstallClicked() {
    HourGlass hourGlass;
    if (IsStartMode()) {
        const std::string file = settings_.Expand(settings_.GetMiscText(key::StartAppFile));
        const std::string parameters = settings_.Expand(settings_.GetMiscText(key::StartParameter));
        ShellOpen(Handle(), file.c_str(), parameters.c_str(), "", SW_SHOWNORMAL);
        Close();
        return;
    }
    WaitingScreen waiting(*this);
    SetCurrentDirectoryOrThrow(ProgramFolder());
    const std::string setupFile = settings_.GetMiscText(key::SetupFile);
    if (!setupFile.empty())
        ExecAndWait("open", ProgramFolder() + setupFile, settings_.GetMiscText(key::SetupParameter), ProgramFolder(),
                    SW_SHOWNORMAL, [this] { ProcessAppMessages(); });
    else
        ShellOpen(Handle(), "", "", "", SW_SHOWNORMAL);
}

void MainScreen::OnRegisterClicked() {
    HourGlass hourGlass;
    if (settings_.GetMiscText(key::RegBtnFunc).empty()) return;
    WaitingScreen waiting(*this);
    ExecAndWait("open", settings_.Expand(settings_.GetMiscText(key::RegBtnFunc)),
                settings_.Expand(settings_.GetMiscText(key::RegBtnFuncParam)), "", SW_SHOWNORMAL,
                [this] { ProcessAppMessages(); });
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
    const std::string link = settings_.GetMiscText(key::ShopLnk);
    ShellOpen(Handle(), link.c_str(), nullptr, nullptr, SW_HIDE);
}

void MainScreen::OnExitClicked() {
    Close();
}

LRESULT MainScreen::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_QUERYENDSESSION) return Form::HandleMessage(message, wParam, lParam);
    // Windows is ending the session: leave at once, whatever is running.
    SetEnabled(false);
    Close();
    return 1;
}

}  // namespace kestrix
