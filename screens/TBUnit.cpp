/*
 * Shows six numbered slots whose caption, info text, picture and link come from settings keys
 * ending in the slot number. The constructor creates the controls, fills the slot table and wires
 * the events; FormActivate then reads captions and font size on each activation. Pointer and click
 * handlers receive the slot number and look up their settings when they run. TBFrm gives other
 * code access to the current form.
 */
#include "screens/TBUnit.h"

#include "core/TextRules.h"
#include "screens/MainUnit.h"
#include "screens/ScreenCommon.h"
#include "services/globals.h"
#include "startup/IniLang.h"

namespace kestrix {

TTBFrm* TBFrm = nullptr;

namespace {

// Slots are 56 pixels apart, the 52-pixel button plus a gap of 4: slot 1 is at 128, slot 2 at 184
// and slot 6 at 408. Back at 464 takes the next step.
int SlotTop(int n) {
    return 128 + 56 * (n - 1);
}

std::string SlotKey(const char* family, int n) {
    return family + std::to_string(n);
}

ui::ExplorerButton& AddSlot(ui::Form& form, int n) {
    const std::string name = "Test" + std::to_string(n) + "Btn";
    const std::string caption = "Test " + std::to_string(n) + " ";
    return AddButton(form, name.c_str(), SlotTop(n), caption.c_str(), GlyphSymbol::Disc);
}

}  // namespace

// Members are initialised in declaration order, which is therefore the order in which the controls
// are added to the form. The slot table comes last because it stores the addresses of the buttons.
TTBFrm::TTBFrm()
    : ui::Form("TBFrm", kScreenWidth, kScreenHeight),
      TBBGImage(AddBackground(*this, "TBBGImage")),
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
      slots_{&Test1Btn, &Test2Btn, &Test3Btn, &Test4Btn, &Test5Btn, &Test6Btn} {
    TBFrm = this;
    WireEvents();
}

TTBFrm::~TTBFrm() {
    // Cleared only while it still points here, so destroying an older form does not drop the
    // pointer to a newer one.
    if (TBFrm == this) TBFrm = nullptr;
}

void TTBFrm::WireEvents() {
    OnActivate = [this] { FormActivate(); };
    OnCloseRequest = [this] { BackBtnClick(); };
    OnMouseDown = [this](ui::MouseButton b, ui::ShiftState, int, int) { FormMouseDown(b); };
    TBBGImage.OnMouseDown = OnMouseDown;
    CaptionLb.OnMouseDown = OnMouseDown;
    BubbleImage.OnMouseDown = OnMouseDown;
    for (int n = 1; n <= kSlots; ++n) {
        // The number is captured by value; a reference to the loop variable would dangle once the
        // loop ends.
        Slot(n).OnEnter = [this, n](ui::Component&) { TestBtnEnter(n); };
        Slot(n).OnExit = [this](ui::Component&) { Test1BtnExit(); };
        Slot(n).OnClick = [this, n](ui::Component&) { TestBtnClick(n); };
    }
    BackBtn.OnEnter = [this](ui::Component&) { BackBtnEnter(); };
    BackBtn.OnClick = [this](ui::Component&) { BackBtnClick(); };
}

void TTBFrm::FormActivate() {
    TakeMainScreenPlace(*this);
    BubbleImage.LoadFromFile(PictureFolder() + "\\prgtest.jpg");
    // The captions must be set before the next loop, which hides the slots whose caption is empty.
    // Nothing here shows a slot again, so one hidden at an activation stays hidden at the next.
    for (int n = 1; n <= kSlots; ++n) Slot(n).SetCaption(GetMiscText(SlotKey("SWTestBtn", n)));
    for (int n = 1; n <= kSlots; ++n)
        if (Slot(n).Caption().empty()) Slot(n).SetVisible(false);
    for (int n = 1; n <= kSlots; ++n) Slot(n).SetFontSize(StrToInt(GetMiscText("PRGTestBtnFontSize")));
    BackBtn.SetFontSize(StrToInt(GetMiscText("PRGTestBtnFontSize")));
}

void TTBFrm::FormMouseDown(ui::MouseButton button) {
    DragScreen(*this, button);
}

void TTBFrm::TestBtnEnter(int n) {
    const std::string picture = GetMiscText(SlotKey("SWTestBMP", n));
    // An empty picture name is passed on as an empty path, which skips the picture step; joining
    // it to the folder would give a non-empty path. For slot 2 the keys are SWTestBMP2 and
    // InfoTXT2.
    ShowHoverFeedback(InfoLb, BubbleImage, Slot(n), SlotKey("InfoTXT", n).c_str(),
                      picture.empty() ? std::string() : TrialPictureFolder() + "\\" + picture);
}

// Serves all six slots, as the resting state does not depend on which button was left.
void TTBFrm::Test1BtnExit() {
    ShowRestingFeedback(InfoLb, BubbleImage, "prgtest.jpg");
}

void TTBFrm::TestBtnClick(int n) {
    const std::string link = GetMiscText(SlotKey("SWTestLnk", n));
    ShellOpen(Handle(), link.c_str(), nullptr, nullptr, SW_HIDE);
}

void TTBFrm::BackBtnEnter() {
    ShowBackButtonFeedback(BackBtn);
}

void TTBFrm::BackBtnClick() {
    ReturnToMainScreen(*this);
}

}  // namespace kestrix
