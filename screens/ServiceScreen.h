// The service and support screen: catalogue, newsletter, support forum and the
// update checker in its two modes.
#pragma once
#include <memory>
#include <string>

#include "screens/SubScreen.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/PictureButton.h"

namespace kestrix {

class ServiceScreen : public SubScreen {
public:
    ServiceScreen(Navigator& navigator, const Settings& settings, std::shared_ptr<const ui::Picture> background);

    // The controls, in design order; Addressables() names them for [SSFrm].
    ui::Image& background;
    ui::PictureButton& backButton;
    ui::PictureButton& catalogueButton;
    ui::PictureButton& newsletterButton;
    ui::PictureButton& forumButton;
    ui::Label& caption;
    ui::Image& bubble;
    ui::PictureButton& updateButton;
    ui::Label& infoText;
    ui::Label& updateOption;  // runs the update checker in its second mode

    // The start-up switches ShowUpdate and ShowUpdateOption: false hides the
    // update offers for the whole run.
    void ApplyStartupSwitches(bool showUpdate, bool showUpdateOption);
    // Before each opening: hides the service entries switched off in the settings
    // and stacks the rest from the top.
    void LayOut();
    // The update button and option label take clicks exactly while the product is installed.
    void OfferUpdates(bool installed);

    void OnCatalogueClicked();
    void OnNewsletterClicked();
    void OnForumClicked();
    void OnUpdateClicked();
    void OnUpdateOptionClicked();
    // The update option lights up under the pointer and goes dark again when the
    // pointer reaches the background or the Update button.
    void HighlightUpdateOption();
    void DimUpdateOption();

private:
    void WireEvents();
    void OpenLink(const std::string& target);
    void RunUpdateChecker(const catalog::MiscKey& parameters);
};

}  // namespace kestrix
