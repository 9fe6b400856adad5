// The main screen: install or start the product, register it, the trial programs,
// service and support, the shop and leaving; its timer runs the installation watch.
#pragma once
#include <string>

#include "ui/ExplorerButton.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Timer.h"

namespace kestrix {

class TMainFrm : public ui::Form {
public:
    TMainFrm();
    ~TMainFrm() override;

    ui::Image& BGImage;
    ui::ExplorerButton& AbortBtn;
    ui::ExplorerButton& InstallBtn;
    ui::ExplorerButton& RegrBtn;
    ui::ExplorerButton& TestPRGBtn;
    ui::ExplorerButton& ShopBtn;
    ui::ExplorerButton& SupportBtn;
    ui::Image& BubbleImage;
    ui::Label& CaptionLb;
    ui::Timer& Timer1;
    ui::Label& InfoLb;
    ui::Label& CaptionLb2;

    void FormCreate();
    void FormActivate();
    void FormMouseDown(ui::MouseButton button);

    void InstallBtnEnter();
    void RegrBtnEnter();
    void TestPRGBtnEnter();
    void SupportBtnEnter();
    void ShopBtnEnter();
    void AbortBtnEnter();
    void ShopBtnExit();
    void RegrBtnExit();

    void InstallBtnClick();
    void RegrBtnClick();
    void TestPRGBtnClick();
    void SupportBtnClick();
    void ShopBtnClick();
    void AboutBtnClick();

    void PlayBtnSound();
    // The installation watch.
    void Timer1Timer();

protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void WireEvents();
    void RunWatch();
    void LayOutServiceScreen();
    void OpenSubScreen(ui::Form& subScreen);

    std::string lastWatchError_;  // the watch's error already shown, until its state changes
};

extern TMainFrm* MainFrm;

// State shared by the main screen's handlers and the service screen's update handlers.
extern bool FirstActivation;
extern std::string LastInstallPath;
extern std::string WorkPath;

}  // namespace kestrix
