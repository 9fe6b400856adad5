/*
 * Connects the service screen's buttons to links and to an external update checker, both started
 * through the navigator's launcher. The constructor looks up the controls by name and then wires
 * them; the click handlers read their targets from the settings at the moment of the click.
 * Visibility and position are set from outside through ApplyStartupSwitches, LayOut and
 * OfferUpdates. The update option is a label, so its click and its red highlight are wired by hand
 * beside the button rows.
 */
#include "screens/ServiceScreen.h"

#include "core/ServiceLayout.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenSwitches.h"
#include "services/Launching.h"
#include "ui/Application.h"

namespace kestrix {
namespace {

namespace key = catalog::key;

}  // namespace

// The base class comes first because the lookups need the controls to exist already; a name that
// is absent or of another kind throws std::logic_error. The reference members are bound in
// declaration order.
ServiceScreen::ServiceScreen(Navigator& navigator, const Settings& settings,
                             std::shared_ptr<const ui::Picture> backgroundPicture)
    : SubScreen(design::kServiceScreen, navigator, settings, std::move(backgroundPicture)),
      background(ImageNamed(*this, "SSBGImage")),
      backButton(ButtonNamed(*this, "BackBtn")),
      catalogueButton(ButtonNamed(*this, "CatalogBtn")),
      newsletterButton(ButtonNamed(*this, "NewsletterBtn")),
      forumButton(ButtonNamed(*this, "SupportBtn")),
      caption(LabelNamed(*this, "CaptionLb")),
      bubble(ImageNamed(*this, "BubbleImage")),
      updateButton(ButtonNamed(*this, "UpdateBtn")),
      infoText(LabelNamed(*this, "InfoLb")),
      updateOption(LabelNamed(*this, "UpdateOptionLb")) {
    // Last, since the shared parts and handlers use the references bound above.
    WireEvents();
}

void ServiceScreen::WireEvents() {
    // The braces fill SharedParts by position: background, caption, bubble, info text, Back. Two
    // labels and two images are among them, so a swap within a pair would still compile.
    Wire({background, caption, bubble, infoText, backButton},
         {
             Row("CatalogBtn", [this] { OnCatalogueClicked(); }),
             Row("NewsletterBtn", [this] { OnNewsletterClicked(); }),
             Row("SupportBtn", [this] { OnForumClicked(); }),
             Row("UpdateBtn", [this] { OnUpdateClicked(); }, [this] { DimUpdateOption(); }),
         });
    // A label highlighted on mouse move has no leave handler here, so the surfaces next to it put
    // the colour back.
    background.OnMouseMove = [this](ui::ShiftState, int, int) { DimUpdateOption(); };
    updateOption.OnClick = [this](ui::Component&) { OnUpdateOptionClicked(); };
    updateOption.OnMouseMove = [this](ui::ShiftState, int, int) { HighlightUpdateOption(); };
}

// Works in one direction: false hides the rows, while true leaves them as they are and does not
// show them again.
void ServiceScreen::ApplyStartupSwitches(bool showUpdate, bool showUpdateOption) {
    if (!showUpdate) HideRowsSwitchedBy(*this, key::ShowUpdate);
    if (!showUpdateOption) HideRowsSwitchedBy(*this, key::ShowUpdateOption);
}

void ServiceScreen::LayOut() {
    // Asks the settings, not the control's current visibility, so the answer does not depend on
    // earlier calls.
    const auto hidden = [this](std::string_view name) {
        return HiddenBySettings(settings_, design::ControlNamed(Description(), name));
    };
    const ServiceLayout layout = LayOutServiceButtons(hidden("CatalogBtn"), hidden("NewsletterBtn"), hidden("SupportBtn"));
    catalogueButton.SetTop(layout.catalogTop);
    newsletterButton.SetTop(layout.newsletterTop);
    forumButton.SetTop(layout.supportTop);
    updateButton.SetTop(layout.updateTop);
    updateOption.SetTop(layout.updateOptionTop);
    // The layout can hide a button but not bring one back. The update button and its option are
    // only moved here; their visibility belongs to ApplyStartupSwitches.
    if (!layout.catalogVisible) catalogueButton.SetVisible(false);
    if (!layout.newsletterVisible) newsletterButton.SetVisible(false);
    if (!layout.supportVisible) forumButton.SetVisible(false);
}

void ServiceScreen::OfferUpdates(bool installed) {
    updateButton.SetEnabled(installed);
    updateButton.Repaint();
    updateOption.SetEnabled(installed);
}

void ServiceScreen::OpenLink(const std::string& target) {
    LaunchRequest link;
    link.file = target;
    link.show = SW_HIDE;
    navigator_.Launches().Open(Handle(), link);
}

void ServiceScreen::OnCatalogueClicked() {
    OpenLink(settings_.GetMiscText(key::CatalogLnk));
}

void ServiceScreen::OnNewsletterClicked() {
    OpenLink(settings_.GetMiscText(key::NewsLnk));
}

void ServiceScreen::OnForumClicked() {
    // The two texts are joined with nothing between them, so the link setting must bring its own
    // separator: "page?x=" and "12" give "page?x=12".
    OpenLink(settings_.GetMiscText(key::SupportLnk) + settings_.GetMiscText(key::ArtNr));
}

// Both modes run the same file and differ only in the setting that holds the parameters. File and
// parameters go through Expand; the working folder is the settings folder. Messages are processed
// during the wait, so other handlers can run before StartAndWait returns.
void ServiceScreen::RunUpdateChecker(const catalog::MiscKey& parameters) {
    LaunchRequest checker;
    checker.file = settings_.Expand(settings_.GetMiscText(key::UpdateCheckerFile));
    checker.parameters = settings_.Expand(settings_.GetMiscText(parameters));
    checker.folder = settings_.Folder();
    // This screen stays usable while the checker runs.
    navigator_.Launches().StartAndWait(checker, [] { ui::Application::Instance().ProcessMessages(); });
    // The pointer may have left, or come to another button, while the checker ran.
    RefreshHover();
}

void ServiceScreen::OnUpdateClicked() {
    RunUpdateChecker(key::UpdateCheckerParameter1);
}

void ServiceScreen::OnUpdateOptionClicked() {
    RunUpdateChecker(key::UpdateCheckerParameter2);
}

void ServiceScreen::HighlightUpdateOption() {
    updateOption.SetFontColor(ui::kRed);
}

void ServiceScreen::DimUpdateOption() {
    updateOption.SetFontColor(ui::kBlack);
}

}  // namespace kestrix
