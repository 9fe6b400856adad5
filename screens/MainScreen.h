// The main screen: install or start the product, register it, the trial programs,
// service and support, the shop and leaving; its timer runs the installation watch.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "screens/ButtonTable.h"
#include "screens/Navigator.h"
#include "screens/Screen.h"
#include "startup/Settings.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/PictureButton.h"
#include "ui/Timer.h"

namespace kestrix {

class MainScreen : public Screen {
public:
    MainScreen(Navigator& navigator, const Settings& settings, std::shared_ptr<const ui::Picture> background);

    // The controls, in design order; Addressables() names them for [MainFrm].
    ui::Image& background;
    ui::PictureButton& exitButton;
    ui::PictureButton& installButton;  // Install, or Start once the product is installed
    ui::PictureButton& registerButton;
    ui::PictureButton& trialsButton;
    ui::PictureButton& shopButton;
    ui::PictureButton& serviceButton;
    ui::Image& bubble;
    ui::Label& caption;
    ui::Timer& watchTimer;
    ui::Label& infoText;
    ui::Label& captionShadow;  // the caption's grey shadow, one pixel down and right

    // The first activation: caption, resting picture, the first watch run, the
    // start-up argument and the switches of the settings file.
    void OnFirstActivation();

    // The feedback of pointing at one of the screen's buttons.
    void OnPointedAt(const ui::PictureButton& button) { buttons_.ShowPointedAt(button); }
    // Every button's leave but Exit's: the info text cleared, the product picture back.
    void ShowRestingPicture() { buttons_.ShowResting(); }

    // Install runs the setup; in start mode it starts the product instead.
    void OnInstallClicked();
    void OnRegisterClicked();
    void OnTrialsClicked();
    void OnServiceClicked();
    void OnShopClicked();
    void OnExitClicked();
    // Start mode: the install button's caption is the settings' SWStart text, which
    // the watch sets once the product is installed.
    bool IsStartMode() const;

    // The installation watch, every 200 ms (InstallationWatch.cpp).
    void WatchInstallation();

    bool AwaitsFirstActivation() const { return awaitsFirstActivation_; }
    // The installation path the watch saw last; nothing before its first run.
    const std::optional<std::string>& LastInstallPath() const { return lastInstallPath_; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void WireEvents();
    void CheckMachine();
    void FollowInstallPath(const std::string& installPath);
    bool IsNewInstallPath(const std::string& installPath) const;
    void ProcessAppMessages();

    Navigator& navigator_;
    const Settings& settings_;
    ButtonTable buttons_;
    bool awaitsFirstActivation_ = true;
    // Nothing before the first watch run, which acts on any path but one blank: the
    // watch has always begun as if it had seen a blank.
    std::optional<std::string> lastInstallPath_;
    std::string lastWatchError_;                  // the watch's error already shown, until its state changes
};

}  // namespace kestrix
