/*
 * Builds the menu's main form in code and handles its events, from hover feedback to launching
 * programs and opening the two sub-screens. The constructor creates the controls, publishes the
 * form in MainFrm, wires the events and then calls FormCreate; the rest of the set-up waits for
 * the first activation. Handlers read their texts and file names from the settings when they run.
 * The install button's caption decides what pressing it does, and sub-screens are put in this
 * form's place before it hides.
 */
#include "screens/MainUnit.h"

#include <mmsystem.h>

#include <cstdlib>

#include "assets/resource.h"
#include "core/Errors.h"
#include "core/ServiceLayout.h"
#include "core/TextRules.h"
#include "screens/SSUnit.h"
#include "screens/ScreenCommon.h"
#include "screens/TBUnit.h"
#include "services/globals.h"
#include "startup/IniLang.h"
#include "ui/Application.h"

namespace kestrix {

// Set by the constructor and cleared by the destructor, so it is null while no main form exists.
TMainFrm* MainFrm = nullptr;
// Global rather than part of the form: once it is false, a second TMainFrm would skip the set-up
// in FormActivate.
bool FirstActivation = true;
std::string LastInstallPath;
std::string WorkPath;

namespace {

// Makes a label 480 wide and 37 high. The caption at 16, 48 spans to 496, 85 and its grey twin at
// 17, 49 to 497, 86, which gives a shadow one pixel down and right.
ui::Label& AddCaption(ui::Form& form, const char* name, int left, int top, COLORREF color) {
    ui::Font font = ButtonFont();
    font.charset = DEFAULT_CHARSET;
    font.color = color;
    ui::LabelStyle style;
    style.verticalCenter = true;
    style.showAccelChar = false;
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

// The destructor sets the default cursor on early returns as well, so handlers need no reset of
// their own.
class HourGlass {
public:
    HourGlass() { ui::Application::Instance().SetCursor(ui::Cursor::HourGlass); }
    ~HourGlass() { ui::Application::Instance().SetCursor(ui::Cursor::Default); }
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};

// The current directory belongs to the whole process, so relative paths used later are resolved
// against this folder too.
void SetCurrentDirectoryOrThrow(const std::string& folder) {
    if (!::SetCurrentDirectoryA(folder.c_str()))
        throw EInOutError("E/A-Fehler " + std::to_string(::GetLastError()));
}

}  // namespace

// The controls are created in the order the class declares its members, whatever the order of this
// list. Stacking is set separately below.
TMainFrm::TMainFrm()
    : ui::Form("MainFrm", kScreenWidth, kScreenHeight),
      BGImage(AddBackground(*this, "BGImage")),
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
      CaptionLb2(AddCaption(*this, "CaptionLb2", 17, 49, ui::kGray)) {
    MainFrm = this;
    // A disabled button shows the same bitmap as one without focus.
    InstallBtn.DisabledBitmap = InstallBtn.NoFocusBitmap;
    RegrBtn.DisabledBitmap = RegrBtn.NoFocusBitmap;
    // Registering starts out disabled; FormActivate enables it when AlwaysEnableRegBtn is "1".
    RegrBtn.SetEnabled(false);
    // The background comes first, and the caption comes after its shadow so that the shadow does
    // not cover it.
    SetStackingOrder({&BGImage, &AbortBtn, &InstallBtn, &RegrBtn, &TestPRGBtn, &ShopBtn, &SupportBtn, &BubbleImage,
                      &InfoLb, &CaptionLb2, &CaptionLb});
    WireEvents();
    FormCreate();
}

TMainFrm::~TMainFrm() {
    // Checks first, so that destroying one form does not clear a pointer that another has set
    // since.
    if (MainFrm == this) MainFrm = nullptr;
}

void TMainFrm::WireEvents() {
    OnActivate = [this] { FormActivate(); };
    // AboutBtnClick is the leave handler here: it closes the form, both for this request and for
    // the Abort button.
    OnCloseRequest = [this] { AboutBtnClick(); };
    OnMouseDown = [this](ui::MouseButton b, ui::ShiftState, int, int) { FormMouseDown(b); };
    // Copies the form's handler, which must already be set, so the window can be dragged by its
    // pictures and captions as well.
    BGImage.OnMouseDown = OnMouseDown;
    BubbleImage.OnMouseDown = OnMouseDown;
    CaptionLb.OnMouseDown = OnMouseDown;
    CaptionLb2.OnMouseDown = OnMouseDown;

    // AbortBtn gets no OnExit: its hover changes neither info text nor picture, so there is
    // nothing of those to bring back.
    AbortBtn.OnEnter = [this](ui::Component&) { AbortBtnEnter(); };
    AbortBtn.OnClick = [this](ui::Component&) { AboutBtnClick(); };
    InstallBtn.OnEnter = [this](ui::Component&) { InstallBtnEnter(); };
    InstallBtn.OnClick = [this](ui::Component&) { InstallBtnClick(); };
    RegrBtn.OnEnter = [this](ui::Component&) { RegrBtnEnter(); };
    RegrBtn.OnClick = [this](ui::Component&) { RegrBtnClick(); };
    TestPRGBtn.OnEnter = [this](ui::Component&) { TestPRGBtnEnter(); };
    TestPRGBtn.OnClick = [this](ui::Component&) { TestPRGBtnClick(); };
    SupportBtn.OnEnter = [this](ui::Component&) { SupportBtnEnter(); };
    SupportBtn.OnClick = [this](ui::Component&) { SupportBtnClick(); };
    ShopBtn.OnEnter = [this](ui::Component&) { ShopBtnEnter(); };
    ShopBtn.OnExit = [this](ui::Component&) { ShopBtnExit(); };
    ShopBtn.OnClick = [this](ui::Component&) { ShopBtnClick(); };
    for (ui::ExplorerButton* button : {&InstallBtn, &RegrBtn, &TestPRGBtn, &SupportBtn})
        button->OnExit = [this](ui::Component&) { RegrBtnExit(); };

    Timer1.OnTimer = [this](ui::Component&) { Timer1Timer(); };
}

void TMainFrm::FormCreate() {
    // A single blank equals neither an empty path nor a real one, so comparing either with it
    // shows a change.
    LastInstallPath = " ";
}

// Runs its steps once. The flag drops before the work, so an error or a further activation
// part-way does not repeat them.
void TMainFrm::FormActivate() {
    if (!FirstActivation) return;
    FirstActivation = false;
    CaptionLb.SetCaption(GetMiscText("AppName"));
    CaptionLb2.SetCaption(CaptionLb.Caption());
    CaptionLb.SetFontSize(StrToInt(GetMiscText("CaptionSize")));
    CaptionLb2.SetFontSize(StrToInt(GetMiscText("CaptionSize")));
    ShopBtnExit();
    Timer1Timer();
    // Calls the handler directly, so it works whether or not the button is enabled. It runs before
    // the switches below, which take effect only when it returns.
    if (__argc > 1 && std::string(__argv[1]) == "/runinstall") InstallBtnClick();
    if (GetMiscText("DisabledInstallBtn") == "1") InstallBtn.SetEnabled(false);
    if (GetMiscText("AlwaysEnableRegBtn") == "1") RegrBtn.SetEnabled(true);
    // Only "0" hides the button; an empty or other value keeps it. The shop button then takes the
    // free place, moving from 352 to 298 with the constructor's values.
    if (GetMiscText("SupportBtnEnable") == "0") {
        ShopBtn.SetTop(SupportBtn.Top());
        SupportBtn.SetVisible(false);
    }
}

void TMainFrm::FormMouseDown(ui::MouseButton button) {
    DragScreen(*this, button);
}

// Loads no picture, so the bubble keeps the one it shows.
void TMainFrm::InstallBtnEnter() {
    InfoLb.SetCaption(GetMiscText("Softwareinstallieren"));
    PlayBtnSound();
    InstallBtn.SetFontColor(ui::kRed);
}

// The file name brings its own backslash: a picture folder D:\\pics gives D:\\pics\\registry.jpg.
void TMainFrm::RegrBtnEnter() {
    ShowHoverFeedback(InfoLb, BubbleImage, RegrBtn, "Produktregistrieren", PictureFolder() + "\\registry.jpg");
}

void TMainFrm::TestPRGBtnEnter() {
    ShowHoverFeedback(InfoLb, BubbleImage, TestPRGBtn, "Programmetesten", PictureFolder() + "\\prgtest.jpg");
}

void TMainFrm::SupportBtnEnter() {
    ShowHoverFeedback(InfoLb, BubbleImage, SupportBtn, "SupportServiceCo", PictureFolder() + "\\support.jpg");
}

void TMainFrm::ShopBtnEnter() {
    ShowHoverFeedback(InfoLb, BubbleImage, ShopBtn, "OnlineShop", PictureFolder() + "\\shop.jpg");
}

void TMainFrm::AbortBtnEnter() {
    PlayBtnSound();
    AbortBtn.SetFontColor(ui::kRed);
}

// The resting look for more than the shop button: RegrBtnExit passes the other buttons' leave on
// to it, and FormActivate uses it for the opening picture.
void TMainFrm::ShopBtnExit() {
    ShowRestingFeedback(InfoLb, BubbleImage, "product.jpg");
}

void TMainFrm::RegrBtnExit() {
    ShopBtnExit();
}

void TMainFrm::InstallBtnClick() {
    HourGlass hourGlass;
    // The caption is compared with the SWStart text: if they are equal the click starts the
    // product and closes the menu, otherwise it runs the setup.
    if (InstallBtn.Caption() == GetMiscText("SWStart")) {
        // Kept in locals because ShellOpen is given pointers into these strings, which must live
        // until it returns.
        const std::string file = ExpandConstants(GetMiscText("StartAppFile"));
        const std::string parameters = ExpandConstants(GetMiscText("StartParameter"));
        ShellOpen(Handle(), file.c_str(), parameters.c_str(), "", SW_SHOWNORMAL);
        Close();
        return;
    }
    // Disabled only on the setup path. Being declared after hourGlass, it ends first, so the
    // screen is usable before the cursor changes back.
    WaitingScreen waiting(*this);
    // An error here leaves the handler before any setup starts, and both scope objects still
    // restore the screen and the cursor.
    SetCurrentDirectoryOrThrow(ProgramFolder());
    const std::string setupFile = GetMiscText("SetupFile");
    if (!setupFile.empty())
        ExecAndWait("open", ProgramFolder() + setupFile, GetMiscText("SetupParameter"), ProgramFolder(),
                    SW_SHOWNORMAL);
    else
        ShellOpen(Handle(), "", "", "", SW_SHOWNORMAL);
}

void TMainFrm::RegrBtnClick() {
    HourGlass hourGlass;
    // No registration program means no action; the screen has not been disabled yet.
    if (GetMiscText("RegBtnFunc").empty()) return;
    WaitingScreen waiting(*this);
    ExecAndWait("open", ExpandConstants(GetMiscText("RegBtnFunc")), ExpandConstants(GetMiscText("RegBtnFuncParam")),
                "", SW_SHOWNORMAL);
}

void TMainFrm::TestPRGBtnClick() {
    OpenSubScreen(*TBFrm);
}

void TMainFrm::SupportBtnClick() {
    // Done before the screen is shown, so its buttons don't move in view, and repeated on each
    // click from the current settings.
    LayOutServiceScreen();
    OpenSubScreen(*SSFrm);
}

void TMainFrm::OpenSubScreen(ui::Form& subScreen) {
    // The sub-screen takes this screen's place before it is shown, so that it never
    // appears elsewhere first; its activation takes the place again, as always.
    TakeMainScreenPlace(subScreen);
    // Shown before this form hides, so that one of the two is on screen throughout the change.
    subScreen.Show();
    Hide();
}

void TMainFrm::LayOutServiceScreen() {
    // The arguments say what to hide: "0" gives true, while an empty or other value gives false
    // and keeps the button.
    const ServiceLayout layout = LayOutServiceButtons(GetMiscText("CatalogBtnEnable") == "0",
                                                      GetMiscText("NewsletterBtnEnable") == "0",
                                                      GetMiscText("SupportBtn2Enable") == "0");
    SSFrm->CatalogBtn.SetTop(layout.catalogTop);
    SSFrm->NewsletterBtn.SetTop(layout.newsletterTop);
    SSFrm->SupportBtn.SetTop(layout.supportTop);
    SSFrm->UpdateBtn.SetTop(layout.updateTop);
    SSFrm->UpdateOptionLb.SetTop(layout.updateOptionTop);
    // Buttons are only hidden here; one that stays visible is left as it was.
    if (!layout.catalogVisible) SSFrm->CatalogBtn.SetVisible(false);
    if (!layout.newsletterVisible) SSFrm->NewsletterBtn.SetVisible(false);
    if (!layout.supportVisible) SSFrm->SupportBtn.SetVisible(false);
}

void TMainFrm::ShopBtnClick() {
    const std::string link = GetMiscText("ShopLnk");
    ShellOpen(Handle(), link.c_str(), nullptr, nullptr, SW_HIDE);
}

void TMainFrm::AboutBtnClick() {
    Close();
}

void TMainFrm::PlayBtnSound() {
    // Asked at each hover, so without a sound device the handler simply goes on in silence.
    if (::waveOutGetNumDevs() == 0) return;
    ::PlaySoundA(MAKEINTRESOURCEA(IDR_HOVER_SOUND), ui::Application::Instance().Module(),
                 SND_RESOURCE | SND_ASYNC);
}

// Returning false leaves the message to the form's own handling, with result untouched.
bool TMainFrm::HandleMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != WM_QUERYENDSESSION) return false;
    SetEnabled(false);
    Close();
    // Windows reads 1 as consent to end the session.
    result = 1;
    return true;
}

}  // namespace kestrix
