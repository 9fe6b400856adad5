/*
 * Fills a sub-screen with numbered trial buttons configured by the settings. The constructor binds
 * the controls, builds the slot table and wires one button row per slot; clicks pass the slot
 * number to OnTrialClicked, which opens that slot's link. Captions, visibility and font size are
 * set on activation, after the base class has placed the screen.
 */
#include "screens/TrialScreen.h"

#include <string>

#include "core/TextRules.h"
#include "services/Launching.h"

namespace kestrix {
namespace {

namespace key = catalog::key;

}  // namespace

TrialScreen::TrialScreen(Navigator& navigator, const Settings& settings,
                         std::shared_ptr<const ui::Picture> backgroundPicture)
    : SubScreen(design::kTrialScreen, navigator, settings, std::move(backgroundPicture)),
      background(ImageNamed(*this, "TBBGImage")),
      caption(LabelNamed(*this, "CaptionLb")),
      trialButton1(ButtonNamed(*this, "Test1Btn")),
      backButton(ButtonNamed(*this, "BackBtn")),
      bubble(ImageNamed(*this, "BubbleImage")),
      trialButton2(ButtonNamed(*this, "Test2Btn")),
      trialButton3(ButtonNamed(*this, "Test3Btn")),
      trialButton4(ButtonNamed(*this, "Test4Btn")),
      trialButton5(ButtonNamed(*this, "Test5Btn")),
      trialButton6(ButtonNamed(*this, "Test6Btn")),
      infoText(LabelNamed(*this, "InfoLb")) {
    // Slots count from 1 and the array from 0, so slot 1 is stored at index 0. The names come from
    // the description, the same source WireEvents uses for its rows.
    for (int n = 1; n <= kSlots; ++n) slots_[n - 1] = &ButtonNamed(*this, design::TrialSlot(n).name);
    WireEvents();
}

void TrialScreen::WireEvents() {
    std::vector<ButtonRow> rows;
    // Each row's handler keeps its own copy of n, which stays valid after the loop.
    for (int n = 1; n <= kSlots; ++n) rows.push_back(Row(design::TrialSlot(n).name, [this, n] { OnTrialClicked(n); }));
    Wire({background, caption, bubble, infoText, backButton}, std::move(rows));
}

void TrialScreen::OnActivated() {
    // The base step runs first, so the position and resting picture are already set if converting
    // the font size fails.
    SubScreen::OnActivated();
    SetUpSlots();
}

void TrialScreen::SetUpSlots() {
    for (int n = 1; n <= kSlots; ++n) Slot(n).SetCaption(settings_.GetMiscText(key::SWTestBtn, n));
    // Needs the captions from the loop above. It only hides: a slot given a caption later is not
    // made visible again here.
    for (int n = 1; n <= kSlots; ++n)
        if (Slot(n).Caption().empty()) Slot(n).SetVisible(false);
    // Looked up and converted for each button: a value that is no number fails at the first.
    for (int n = 1; n <= kSlots; ++n) Slot(n).SetFontSize(StrToInt(settings_.GetMiscText(key::PRGTestBtnFontSize)));
    backButton.SetFontSize(StrToInt(settings_.GetMiscText(key::PRGTestBtnFontSize)));
}

void TrialScreen::OnTrialClicked(int n) {
    LaunchRequest link;
    // The link is read at the click, not stored at activation.
    link.file = settings_.GetMiscText(key::SWTestLnk, n);
    link.show = SW_HIDE;
    navigator_.Launches().Open(Handle(), link);
}

}  // namespace kestrix
