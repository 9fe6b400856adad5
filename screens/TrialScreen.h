// The trial programs screen: up to six trial programs from the disc, each slot's
// caption, info text, picture and launch target taken from the settings file.
#pragma once
#include <array>
#include <memory>

#include "screens/SubScreen.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/PictureButton.h"

namespace kestrix {

class TrialScreen : public SubScreen {
public:
    static constexpr int kSlots = design::kTrialSlots;

    TrialScreen(Navigator& navigator, const Settings& settings, std::shared_ptr<const ui::Picture> background);

    // The controls, in design order; Addressables() names them for [TBFrm].
    ui::Image& background;
    ui::Label& caption;
    ui::PictureButton& trialButton1;
    ui::PictureButton& backButton;
    ui::Image& bubble;
    ui::PictureButton& trialButton2;
    ui::PictureButton& trialButton3;
    ui::PictureButton& trialButton4;
    ui::PictureButton& trialButton5;
    ui::PictureButton& trialButton6;
    ui::Label& infoText;

    // Slot n (1 to 6) is Slot(n).
    ui::PictureButton& Slot(int n) const { return *slots_[n - 1]; }

    // Every activation: the main screen's place, the resting picture, then the
    // slots' captions, hiding of empty slots and the captions' font size.
    void OnActivated() override;
    void OnTrialClicked(int n);

private:
    void WireEvents();
    void SetUpSlots();

    std::array<ui::PictureButton*, kSlots> slots_;
};

}  // namespace kestrix
