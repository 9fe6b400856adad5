#include "screens/TrialScreen.h"

#include <string>

#include "core/TextRules.h"
#include "screens/ScreenParts.h"
#include "services/Launching.h"

namespace kestrix {
namespace {

namespace key = catalog::key;

int SlotTop(int n) {
    return 128 + 56 * (n - 1);
}

ui::PictureButton& AddSlot(ui::Form& form, int n) {
    const std::string name = "Test" + std::to_string(n) + "Btn";
    const std::string caption = "Test " + std::to_string(n) + " ";
    return AddButton(form, name.c_str(), SlotTop(n), caption.c_str(), GlyphSymbol::Disc);
}

}  // namespace

TrialScreen::TrialScreen(Navigator& navigator, const Settings& settings,
                         std::shared_ptr<const ui::Picture> backgroundPicture)
    : SubScreen("TBFrm", navigator, settings),
      background(AddBackground(*this, "TBBGImage", std::move(backgroundPicture))),
      caption(AddSubScreenCaption(*this)),
      trialButton1(AddSlot(*this, 1)),
      backButton(AddButton(*this, "BackBtn", 464, "Back ", GlyphSymbol::Back)),
      bubble(AddBubble(*this)),
      trialButton2(AddSlot(*this, 2)),
      trialButton3(AddSlot(*this, 3)),
      trialButton4(AddSlot(*this, 4)),
      trialButton5(AddSlot(*this, 5)),
      trialButton6(AddSlot(*this, 6)),
      infoText(AddInfoLabel(*this)),
      slots_{&trialButton1, &trialButton2, &trialButton3, &trialButton4, &trialButton5, &trialButton6} {
    MakeAddressable({&background, &caption, &trialButton1, &backButton, &bubble, &trialButton2, &trialButton3,
                     &trialButton4, &trialButton5, &trialButton6, &infoText});
    WireEvents();
}

void TrialScreen::WireEvents() {
    std::vector<ButtonRow> rows;
    for (int n = 1; n <= kSlots; ++n) {
        // A slot without a picture of its own keeps the one the bubble shows.
        auto picture = [this, n] {
            const std::string file = settings_.GetMiscText(key::SWTestBMP, n);
            return file.empty() ? std::string() : TrialPictureFolder(settings_) + "\\" + file;
        };
        rows.push_back({Slot(n), {&key::InfoTXT, n}, picture, [this, n] { OnTrialClicked(n); }});
    }
    Wire({background, caption, bubble, infoText, backButton}, "prgtest.jpg", std::move(rows));
}

void TrialScreen::OnActivated() {
    SubScreen::OnActivated();
    SetUpSlots();
}

void TrialScreen::SetUpSlots() {
    for (int n = 1; n <= kSlots; ++n) Slot(n).SetCaption(settings_.GetMiscText(key::SWTestBtn, n));
    for (int n = 1; n <= kSlots; ++n)
        if (Slot(n).Caption().empty()) Slot(n).SetVisible(false);
    // Looked up and converted for each button: a value that is no number fails at the first.
    for (int n = 1; n <= kSlots; ++n) Slot(n).SetFontSize(StrToInt(settings_.GetMiscText(key::PRGTestBtnFontSize)));
    backButton.SetFontSize(StrToInt(settings_.GetMiscText(key::PRGTestBtnFontSize)));
}

void TrialScreen::OnTrialClicked(int n) {
    const std::string link = settings_.GetMiscText(key::SWTestLnk, n);
    ShellOpen(Handle(), link.c_str(), nullptr, nullptr, SW_HIDE);
}

}  // namespace kestrix
