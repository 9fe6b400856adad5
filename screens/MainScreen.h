// The main screen: install or start the product, register it, the trial programs,
// service and support, the shop and leaving; its timer runs the installation watch.
#pragma once
#include <memory>
#include <string>

#include "screens/Navigator.h"
#include "startup/Settings.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/PictureButton.h"
#include "ui/Timer.h"

namespace kestrix {

class MainScreen : public ui::Form {
public:
    MainScreen(Navigator& navigator, const Settings& settings, std::shared_ptr<const ui::Picture> background);

    // The components, in design order; their names are the ones the settings
    // file's [MainFrm] section addresses.
    ui::Image& BGImage;
    ui::PictureButton& AbortBtn;
    ui::PictureButton& InstallBtn;
    ui::PictureButton& RegrBtn;
    ui::PictureButton& TestPRGBtn;
    ui::PictureButton& ShopBtn;
    ui::PictureButton& SupportBtn;
    ui::Image& BubbleImage;
    ui::Label& CaptionLb;
    ui::Timer& Timer1;
    ui::Label& InfoLb;
    ui::Label& CaptionLb2;

    // The first activation: caption, resting picture, the first watch run, the
    // start-up argument and the switches of the settings file.
    void FormActivate();

    void InstallBtnEnter();
    void RegrBtnEnter();
    void TestPRGBtnEnter();
    void SupportBtnEnter();
    void ShopBtnEnter();
    void AbortBtnEnter();
    // Every button's leave but Abort's: the info text cleared, the product picture back.
    void ShowRestingPicture();

    void InstallBtnClick();
    void RegrBtnClick();
    void TestPRGBtnClick();
    void SupportBtnClick();
    void ShopBtnClick();
    void AbortBtnClick();

    // The installation watch, every 200 ms (InstallationWatch.cpp).
    void WatchInstallation();

    bool FirstActivation() const { return firstActivation_; }
    // The installation path the watch saw last (a blank before its first run).
    const std::string& LastInstallPath() const { return lastInstallPath_; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void WireEvents();
    void CheckMachine();
    void FollowInstallPath(const std::string& installPath);
    void ProcessAppMessages();

    Navigator& navigator_;
    const Settings& settings_;
    bool firstActivation_ = true;
    std::string lastInstallPath_ = " ";  // a blank: the first watch run always acts
    std::string lastWatchError_;         // the watch's error already shown, until its state changes
};

}  // namespace kestrix
