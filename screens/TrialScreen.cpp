#include "screens/TrialScreen.h"

#include <string>

#include "core/TextRules.h"
#include "screens/HoverFeedback.h"
#include "screens/ScreenParts.h"
#include "services/Launching.h"

namespace kestrix {
namespace {

int SlotTop(int n) {
    return 128 + 56 * (n - 1);
}

// The settings key of slot n in a family: SWTestBtn1, InfoTXT1, SWTestBMP1, SWTestLnk1, ...
std::string SlotKey(const char* family, int n) {
    return family + std::to_string(n);
}

ui::PictureButton& AddSlot(ui::Form& form, int n) {
    const std::string name = "Test" + std::to_string(n) + "Btn";
    const std::string caption = "Test " + std::to_string(n) + " ";
    return AddButton(form, name.c_str(), SlotTop(n), caption.c_str(), GlyphSymbol::Disc);
}

}  // namespace

TrialScreen::TrialScreen(Navigator& navigator, const Settings& settings,
                         std::shared_ptr<const ui::Picture> background)
    : ui::Form("TBFrm", kScreenWidth, kScreenHeight),
      TBBGImage(AddBackground(*this, "TBBGImage", std::move(background))),
      CaptionLb(AddSubScreenCaption(*this)),
      Test1Btn(AddSlot(*this, 1)),
      BackBtn(AddButton(*this, "BackBtn", 464, "Back ", GlyphSymbol::Back)),
      BubbleImage(AddBubble(*this)),
      Test2Btn(AddSlot(*this, 2)),
      Test3Btn(AddSlot(*this, 3)),
      Test4Btn(AddSlot(*this, 4)),
      Test5Btn(AddSlot(*this, 5)),
      Test6Btn(AddSlot(*this, 6)),
      InfoLb(AddInfoLabel(*this)),
      navigator_(navigator),
      settings_(settings),
      slots_{&Test1Btn, &Test2Btn, &Test3Btn, &Test4Btn, &Test5Btn, &Test6Btn} {
    WireEvents();
}

void TrialScreen::WireEvents() {
    OnTakeOver = [this] { FormActivate(); };
    OnCloseRequest = [this] { BackBtnClick(); };
    OnCancel = [this] { BackBtnClick(); };
    OnMouseDown = [this](ui::MouseButton b, ui::ShiftState, int, int) { DragScreen(*this, b); };
    TBBGImage.OnMouseDown = OnMouseDown;
    CaptionLb.OnMouseDown = OnMouseDown;
    BubbleImage.OnMouseDown = OnMouseDown;
    for (int n = 1; n <= kSlots; ++n) {
        Slot(n).OnEnter = [this, n](ui::Component&) { TestBtnEnter(n); };
        Slot(n).OnExit = [this](ui::Component&) { ShowRestingPicture(); };
        Slot(n).OnClick = [this, n](ui::Component&) { TestBtnClick(n); };
        DescribeByInfoText(Slot(n), settings_, SlotKey("InfoTXT", n));
    }
    BackBtn.OnEnter = [this](ui::Component&) { BackBtnEnter(); };
    BackBtn.OnClick = [this](ui::Component&) { BackBtnClick(); };
}

void TrialScreen::FormActivate() {
    const POINT place = navigator_.MainScreenPlace();
    SetTop(place.y);
    SetLeft(place.x);
    BubbleImage.LoadFromFile(PictureFolder(settings_) + "\\prgtest.jpg");
    SetUpSlots();
}

void TrialScreen::SetUpSlots() {
    for (int n = 1; n <= kSlots; ++n) Slot(n).SetCaption(settings_.GetMiscText(SlotKey("SWTestBtn", n)));
    for (int n = 1; n <= kSlots; ++n)
        if (Slot(n).Caption().empty()) Slot(n).SetVisible(false);
    // Looked up and converted for each button: a value that is no number fails at the first.
    for (int n = 1; n <= kSlots; ++n) Slot(n).SetFontSize(StrToInt(settings_.GetMiscText("PRGTestBtnFontSize")));
    BackBtn.SetFontSize(StrToInt(settings_.GetMiscText("PRGTestBtnFontSize")));
}

void TrialScreen::TestBtnEnter(int n) {
    const std::string picture = settings_.GetMiscText(SlotKey("SWTestBMP", n));
    ShowHoverFeedback(settings_, InfoLb, BubbleImage, Slot(n), SlotKey("InfoTXT", n).c_str(),
                      picture.empty() ? std::string() : TrialPictureFolder(settings_) + "\\" + picture);
}

void TrialScreen::ShowRestingPicture() {
    kestrix::ShowRestingPicture(settings_, InfoLb, BubbleImage, "prgtest.jpg");
}

void TrialScreen::TestBtnClick(int n) {
    const std::string link = settings_.GetMiscText(SlotKey("SWTestLnk", n));
    ShellOpen(Handle(), link.c_str(), nullptr, nullptr, SW_HIDE);
}

void TrialScreen::BackBtnEnter() {
    navigator_.PointAtInstall();
    BackBtn.SetFontColor(ui::kRed);
}

void TrialScreen::BackBtnClick() {
    navigator_.ReturnToMainScreen(*this);
}

}  // namespace kestrix
