#include "screens/MainScreen.h"

#include <cstdlib>

#include "core/Errors.h"
#include "core/Messages.h"
#include "core/TextRules.h"
#include "screens/HoverFeedback.h"
#include "screens/ScreenParts.h"
#include "services/Launching.h"
#include "services/ProgramFolder.h"
#include "ui/Application.h"
#include "winapi/Text.h"

#include <shellapi.h>

namespace kestrix {
namespace {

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
        throw EInOutError(messages::Format(messages::kInOutError, {std::to_string(::GetLastError())}));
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

MainScreen::MainScreen(Navigator& navigator, const Settings& settings, std::shared_ptr<const ui::Picture> background)
    : ui::Form("MainFrm", kScreenWidth, kScreenHeight),
      BGImage(AddBackground(*this, "BGImage", std::move(background))),
      AbortBtn(AddButton(*this, "AbortBtn", 464, "Abort ", GlyphSymbol::Cross)),
      InstallBtn(AddButton(*this, "InstallBtn", 124, "Install ", GlyphSymbol::Install)),
      RegrBtn(AddButton(*this, "RegrBtn", 182, "Reg", GlyphSymbol::Reg)),
      TestPRGBtn(AddButton(*this, "TestPRGBtn", 240, "Test", GlyphSymbol::Disc)),
      ShopBtn(AddButton(*this, "ShopBtn", 352, "Shop", GlyphSymbol::Cart)),
      SupportBtn(AddButton(*this, "SupportBtn", 298, "Support ", GlyphSymbol::Info)),
      BubbleImage(AddBubble(*this)),
      CaptionLb(AddCaption(*this, "CaptionLb", 16, 48, CLR_INVALID)),
      Timer1(Add<ui::Timer>("Timer1", 200u)),
      InfoLb(AddInfoLabel(*this)),
      CaptionLb2(AddCaption(*this, "CaptionLb2", 17, 49, ui::kGray)),
      navigator_(navigator),
      settings_(settings) {
    InstallBtn.DisabledLook = InstallBtn.RestingLook;
    RegrBtn.DisabledLook = RegrBtn.RestingLook;
    RegrBtn.SetEnabled(false);
    SetStackingOrder({&BGImage, &AbortBtn, &InstallBtn, &RegrBtn, &TestPRGBtn, &ShopBtn, &SupportBtn, &BubbleImage,
                      &InfoLb, &CaptionLb2, &CaptionLb});
    WireEvents();
}

void MainScreen::WireEvents() {
    OnTakeOver = [this] { FormActivate(); };
    OnCloseRequest = [this] { AbortBtnClick(); };
    OnCancel = [this] { AbortBtnClick(); };
    OnMouseDown = [this](ui::MouseButton b, ui::ShiftState, int, int) { DragScreen(*this, b); };
    BGImage.OnMouseDown = OnMouseDown;
    BubbleImage.OnMouseDown = OnMouseDown;
    CaptionLb.OnMouseDown = OnMouseDown;
    CaptionLb2.OnMouseDown = OnMouseDown;

    AbortBtn.OnEnter = [this](ui::Component&) { AbortBtnEnter(); };
    AbortBtn.OnClick = [this](ui::Component&) { AbortBtnClick(); };
    InstallBtn.OnEnter = [this](ui::Component&) { InstallBtnEnter(); };
    InstallBtn.OnClick = [this](ui::Component&) { InstallBtnClick(); };
    RegrBtn.OnEnter = [this](ui::Component&) { RegrBtnEnter(); };
    RegrBtn.OnClick = [this](ui::Component&) { RegrBtnClick(); };
    TestPRGBtn.OnEnter = [this](ui::Component&) { TestPRGBtnEnter(); };
    TestPRGBtn.OnClick = [this](ui::Component&) { TestPRGBtnClick(); };
    SupportBtn.OnEnter = [this](ui::Component&) { SupportBtnEnter(); };
    SupportBtn.OnClick = [this](ui::Component&) { SupportBtnClick(); };
    ShopBtn.OnEnter = [this](ui::Component&) { ShopBtnEnter(); };
    ShopBtn.OnClick = [this](ui::Component&) { ShopBtnClick(); };
    for (ui::PictureButton* button : {&InstallBtn, &RegrBtn, &TestPRGBtn, &SupportBtn, &ShopBtn})
        button->OnExit = [this](ui::Component&) { ShowRestingPicture(); };
    DescribeByInfoText(InstallBtn, settings_, "Softwareinstallieren");
    DescribeByInfoText(RegrBtn, settings_, "Produktregistrieren");
    DescribeByInfoText(TestPRGBtn, settings_, "Programmetesten");
    DescribeByInfoText(SupportBtn, settings_, "SupportServiceCo");
    DescribeByInfoText(ShopBtn, settings_, "OnlineShop");

    Timer1.OnTick = [this](ui::Component&) { WatchInstallation(); };
}

void MainScreen::FormActivate() {
    if (!firstActivation_) return;
    firstActivation_ = false;
    CaptionLb.SetCaption(settings_.GetMiscText("AppName"));
    CaptionLb2.SetCaption(CaptionLb.Caption());
    CaptionLb.SetFontSize(StrToInt(settings_.GetMiscText("CaptionSize")));
    CaptionLb2.SetFontSize(StrToInt(settings_.GetMiscText("CaptionSize")));
    ShowRestingPicture();
    WatchInstallation();
    if (StartedToInstall()) InstallBtnClick();
    if (settings_.GetMiscText("DisabledInstallBtn") == "1") InstallBtn.SetEnabled(false);
    if (settings_.GetMiscText("AlwaysEnableRegBtn") == "1") RegrBtn.SetEnabled(true);
    if (settings_.GetMiscText("SupportBtnEnable") == "0") {
        ShopBtn.SetTop(SupportBtn.Design().top);
        SupportBtn.SetVisible(false);
    }
}

void MainScreen::InstallBtnEnter() {
    InfoLb.SetCaption(settings_.GetMiscText("Softwareinstallieren"));
    PlayHoverSound();
    InstallBtn.SetFontColor(ui::kRed);
}

void MainScreen::RegrBtnEnter() {
    ShowHoverFeedback(settings_, InfoLb, BubbleImage, RegrBtn, "Produktregistrieren",
                      PictureFolder(settings_) + "\\registry.jpg");
}

void MainScreen::TestPRGBtnEnter() {
    ShowHoverFeedback(settings_, InfoLb, BubbleImage, TestPRGBtn, "Programmetesten",
                      PictureFolder(settings_) + "\\prgtest.jpg");
}

void MainScreen::SupportBtnEnter() {
    ShowHoverFeedback(settings_, InfoLb, BubbleImage, SupportBtn, "SupportServiceCo",
                      PictureFolder(settings_) + "\\support.jpg");
}

void MainScreen::ShopBtnEnter() {
    ShowHoverFeedback(settings_, InfoLb, BubbleImage, ShopBtn, "OnlineShop", PictureFolder(settings_) + "\\shop.jpg");
}

void MainScreen::AbortBtnEnter() {
    PlayHoverSound();
    AbortBtn.SetFontColor(ui::kRed);
}

void MainScreen::ShowRestingPicture() {
    kestrix::ShowRestingPicture(settings_, InfoLb, BubbleImage, "product.jpg");
}

void MainScreen::InstallBtnClick() {
    HourGlass hourGlass;
    if (InstallBtn.Caption() == settings_.GetMiscText("SWStart")) {
        const std::string file = settings_.Expand(settings_.GetMiscText("StartAppFile"));
        const std::string parameters = settings_.Expand(settings_.GetMiscText("StartParameter"));
        ShellOpen(Handle(), file.c_str(), parameters.c_str(), "", SW_SHOWNORMAL);
        Close();
        return;
    }
    WaitingScreen waiting(*this);
    SetCurrentDirectoryOrThrow(ProgramFolder());
    const std::string setupFile = settings_.GetMiscText("SetupFile");
    if (!setupFile.empty())
        ExecAndWait("open", ProgramFolder() + setupFile, settings_.GetMiscText("SetupParameter"), ProgramFolder(),
                    SW_SHOWNORMAL, [this] { ProcessAppMessages(); });
    else
        ShellOpen(Handle(), "", "", "", SW_SHOWNORMAL);
}

void MainScreen::RegrBtnClick() {
    HourGlass hourGlass;
    if (settings_.GetMiscText("RegBtnFunc").empty()) return;
    WaitingScreen waiting(*this);
    ExecAndWait("open", settings_.Expand(settings_.GetMiscText("RegBtnFunc")),
                settings_.Expand(settings_.GetMiscText("RegBtnFuncParam")), "", SW_SHOWNORMAL,
                [this] { ProcessAppMessages(); });
}

void MainScreen::ProcessAppMessages() {
    ui::Application::Instance().ProcessMessages();
}

void MainScreen::TestPRGBtnClick() {
    navigator_.OpenTrialScreen();
}

void MainScreen::SupportBtnClick() {
    navigator_.OpenServiceScreen();
}

void MainScreen::ShopBtnClick() {
    const std::string link = settings_.GetMiscText("ShopLnk");
    ShellOpen(Handle(), link.c_str(), nullptr, nullptr, SW_HIDE);
}

void MainScreen::AbortBtnClick() {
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
