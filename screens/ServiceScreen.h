// The service and support screen: catalogue, newsletter, support forum and the
// update checker in its two modes.
#pragma once
#include <memory>
#include <string>

#include "screens/Navigator.h"
#include "startup/Settings.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/PictureButton.h"

namespace kestrix {

class ServiceScreen : public ui::Form {
public:
    ServiceScreen(Navigator& navigator, const Settings& settings, std::shared_ptr<const ui::Picture> background);

    // The components, in design order; [SSFrm] in the settings file addresses them.
    ui::Image& SSBGImage;
    ui::PictureButton& BackBtn;
    ui::PictureButton& CatalogBtn;
    ui::PictureButton& NewsletterBtn;
    ui::PictureButton& SupportBtn;
    ui::Label& CaptionLb;
    ui::Image& BubbleImage;
    ui::PictureButton& UpdateBtn;
    ui::Label& InfoLb;
    ui::Label& UpdateOptionLb;

    // The start-up switches ShowUpdate and ShowUpdateOption: false hides the
    // update offers for the whole run.
    void ApplyStartupSwitches(bool showUpdate, bool showUpdateOption);
    // Before each opening: hides the service entries switched off in the settings
    // and stacks the rest from the top.
    void LayOut();
    // The update button and option label take clicks exactly while the product is installed.
    void OfferUpdates(bool installed);

    void FormActivate();
    void CatalogBtnEnter();
    void NewsletterBtnEnter();
    void SupportBtnEnter();
    void UpdateBtnEnter();
    // The four service buttons' leave: the info text cleared, the resting picture back.
    void ShowRestingPicture();
    void BackBtnEnter();
    void BackBtnClick();
    void CatalogBtnClick();
    void NewsletterBtnClick();
    void SupportBtnClick();
    void UpdateBtnClick();
    void UpdateOptionLbClick();
    void UpdateOptionLbMouseMove();
    void SSBGImageMouseMove();

private:
    void WireEvents();
    void OpenLink(const std::string& target);
    void RunUpdateChecker(const char* parameterKey);

    Navigator& navigator_;
    const Settings& settings_;
};

}  // namespace kestrix
