// The trial programs screen: up to six trial programs from the disc, each slot's
// caption, info text, picture and launch target taken from the settings file.
#pragma once
#include <array>
#include <memory>

#include "screens/Navigator.h"
#include "startup/Settings.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/PictureButton.h"

namespace kestrix {

class TrialScreen : public ui::Form {
public:
    static constexpr int kSlots = 6;

    TrialScreen(Navigator& navigator, const Settings& settings, std::shared_ptr<const ui::Picture> background);

    // The components, in design order; [TBFrm] in the settings file addresses them.
    ui::Image& TBBGImage;
    ui::Label& CaptionLb;
    ui::PictureButton& Test1Btn;
    ui::PictureButton& BackBtn;
    ui::Image& BubbleImage;
    ui::PictureButton& Test2Btn;
    ui::PictureButton& Test3Btn;
    ui::PictureButton& Test4Btn;
    ui::PictureButton& Test5Btn;
    ui::PictureButton& Test6Btn;
    ui::Label& InfoLb;

    // Slot n (1 to 6) is Slot(n).
    ui::PictureButton& Slot(int n) const { return *slots_[n - 1]; }

    // Every activation: the main screen's place, the resting picture, then the
    // slots' captions, hiding of empty slots and the captions' font size.
    void FormActivate();
    void TestBtnEnter(int n);
    // The six slots' leave: the info text cleared, the resting picture back.
    void ShowRestingPicture();
    void TestBtnClick(int n);
    void BackBtnEnter();
    void BackBtnClick();

private:
    void WireEvents();
    void SetUpSlots();

    Navigator& navigator_;
    const Settings& settings_;
    std::array<ui::PictureButton*, kSlots> slots_;
};

}  // namespace kestrix
