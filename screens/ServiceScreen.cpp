#include "screens/ServiceScreen.h"

#include "assets/resource.h"
#include "core/ServiceLayout.h"
#include "screens/ScreenParts.h"
#include "services/Launching.h"
#include "services/ProgramFolder.h"
#include "ui/Application.h"

namespace kestrix {
namespace {

namespace key = catalog::key;

ui::Label& AddUpdateOptionLabel(ui::Form& form) {
    ui::Font font;
    font.height = -11;
    font.italic = true;
    ui::LabelStyle style;
    style.alignment = ui::Alignment::Right;
    style.fitsText = true;
    return form.Add<ui::Label>("UpdateOptionLb", RECT{240, 335, 340, 349}, "UpdateOptionLb", font, style);
}

}  // namespace

ServiceScreen::ServiceScreen(Navigator& navigator, const Settings& settings,
                             std::shared_ptr<const ui::Picture> backgroundPicture)
    : SubScreen("SSFrm", navigator, settings),
      background(AddBackground(*this, "SSBGImage", std::move(backgroundPicture))),
      backButton(AddButton(*this, "BackBtn", 464, "Back ", GlyphSymbol::Back)),
      catalogueButton(AddButton(*this, "CatalogBtn", 128, "Catalog", GlyphSymbol::Info)),
      newsletterButton(AddButton(*this, "NewsletterBtn", 184, "Newsletter ", GlyphSymbol::Info)),
      forumButton(AddButton(*this, "SupportBtn", 240, "Support", GlyphSymbol::Info)),
      caption(AddSubScreenCaption(*this)),
      bubble(AddBubble(*this)),
      updateButton(AddButton(*this, "UpdateBtn", 296, "Update", GlyphSymbol::Info)),
      infoText(AddInfoLabel(*this)),
      updateOption(AddUpdateOptionLabel(*this)) {
    updateButton.DisabledLook = ui::Glyph::FromResource(ui::Application::Instance().Module(), IDB_UPDATE_DISABLED);
    MakeAddressable({&background, &backButton, &catalogueButton, &newsletterButton, &forumButton, &caption, &bubble,
                     &updateButton, &infoText, &updateOption});
    WireEvents();
}

void ServiceScreen::WireEvents() {
    Wire({background, caption, bubble, infoText, backButton}, "support.jpg",
         {
             {catalogueButton, {&key::GAZETTA}, InPictureFolder(settings_, "gazetta.jpg"),
              [this] { OnCatalogueClicked(); }},
             {newsletterButton, {&key::NewsletterService}, InPictureFolder(settings_, "newsletter.jpg"),
              [this] { OnNewsletterClicked(); }},
             {forumButton, {&key::SupportForum}, InPictureFolder(settings_, "support_forum.jpg"),
              [this] { OnForumClicked(); }},
             {updateButton, {&key::UpdateChecker}, InPictureFolder(settings_, "update_checker.jpg"),
              [this] { OnUpdateClicked(); }, [this] { DimUpdateOption(); }},
         });
    background.OnMouseMove = [this](ui::ShiftState, int, int) { DimUpdateOption(); };
    updateOption.OnClick = [this](ui::Component&) { OnUpdateOptionClicked(); };
    updateOption.OnMouseMove = [this](ui::ShiftState, int, int) { HighlightUpdateOption(); };
}

void ServiceScreen::ApplyStartupSwitches(bool showUpdate, bool showUpdateOption) {
    if (!showUpdate) {
        updateButton.SetVisible(false);
        updateOption.SetVisible(false);
    }
    if (!showUpdateOption) updateOption.SetVisible(false);
}

void ServiceScreen::LayOut() {
    const ServiceLayout layout = LayOutServiceButtons(settings_.GetMiscText(key::CatalogBtnEnable) == "0",
                                                      settings_.GetMiscText(key::NewsletterBtnEnable) == "0",
                                                      settings_.GetMiscText(key::SupportBtn2Enable) == "0");
    catalogueButton.SetTop(layout.catalogTop);
    newsletterButton.SetTop(layout.newsletterTop);
    forumButton.SetTop(layout.supportTop);
    updateButton.SetTop(layout.updateTop);
    updateOption.SetTop(layout.updateOptionTop);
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
    ShellOpen(Handle(), target.c_str(), nullptr, nullptr, SW_HIDE);
}

void ServiceScreen::OnCatalogueClicked() {
    OpenLink(settings_.GetMiscText(key::CatalogLnk));
}

void ServiceScreen::OnNewsletterClicked() {
    OpenLink(settings_.GetMiscText(key::NewsLnk));
}

void ServiceScreen::OnForumClicked() {
    OpenLink(settings_.GetMiscText(key::SupportLnk) + settings_.GetMiscText(key::ArtNr));
}

void ServiceScreen::RunUpdateChecker(const catalog::MiscKey& parameters) {
    const std::string file = settings_.Expand(settings_.GetMiscText(key::UpdateCheckerFile));
    const std::string expanded = settings_.Expand(settings_.GetMiscText(parameters));
    // This screen stays usable while the checker runs.
    ExecAndWait("open", file, expanded, ProgramFolder(), SW_SHOWNORMAL,
                [] { ui::Application::Instance().ProcessMessages(); });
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
