// The trial programs screen: up to six trial programs, each configured entirely
// in the settings file.
#pragma once
#include <array>

#include "ui/ExplorerButton.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace kestrix {

class TTBFrm : public ui::Form {
public:
    static constexpr int kSlots = 6;

    TTBFrm();
    ~TTBFrm() override;

    ui::Image& TBBGImage;
    ui::Label& CaptionLb;
    ui::ExplorerButton& Test1Btn;
    ui::ExplorerButton& BackBtn;
    ui::Image& BubbleImage;
    ui::ExplorerButton& Test2Btn;
    ui::ExplorerButton& Test3Btn;
    ui::ExplorerButton& Test4Btn;
    ui::ExplorerButton& Test5Btn;
    ui::ExplorerButton& Test6Btn;
    ui::Label& InfoLb;

    // Slot n (1 to 6) is Slot(n).
    ui::ExplorerButton& Slot(int n) const { return *slots_[n - 1]; }

    void FormActivate();
    void FormMouseDown(ui::MouseButton button);
    void TestBtnEnter(int n);  // Test1BtnEnter ... Test6BtnEnter
    void Test1BtnExit();
    void TestBtnClick(int n);  // Test1BtnClick ... Test6BtnClick
    void BackBtnEnter();
    void BackBtnClick();

private:
    void WireEvents();

    std::array<ui::ExplorerButton*, kSlots> slots_;
};

extern TTBFrm* TBFrm;

}  // namespace kestrix
