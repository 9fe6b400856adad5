#include "screens/ServiceScreen.h"

#include "assets/resource.h"
#include "core/ServiceLayout.h"
#include "screens/HoverFeedback.h"
#include "screens/ScreenParts.h"
#include "services/Launching.h"
#include "services/ProgramFolder.h"
#include "ui/Application.h"

namespace kestrix {
namespace {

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
                             std::shared_ptr<const ui::Picture> background)
    : ui::Form("SSFrm", kScreenWidth, kScreenHeight),
      SSBGImage(AddBackground(*this, "SSBGImage", std::move(background))),
      BackBtn(AddButton(*this, "BackBtn", 464, "Back ", GlyphSymbol::Back)),
      CatalogBtn(AddButton(*this, "CatalogBtn", 128, "Catalog", GlyphSymbol::Info)),
      NewsletterBtn(AddButton(*this, "NewsletterBtn", 184, "Newsletter ", GlyphSymbol::Info)),
      SupportBtn(AddButton(*this, "SupportBtn", 240, "Support", GlyphSymbol::Info)),
      CaptionLb(AddSubScreenCaption(*this)),
      BubbleImage(AddBubble(*this)),
      UpdateBtn(AddButton(*this, "UpdateBtn", 296, "Update", GlyphSymbol::Info)),
      InfoLb(AddInfoLabel(*this)),
      UpdateOptionLb(AddUpdateOptionLabel(*this)),
      navigator_(navigator),
      settings_(settings) {
    UpdateBtn.DisabledLook = ui::Glyph::FromResource(ui::Application::Instance().Module(), IDB_UPDATE_DISABLED);
    WireEvents();
}

void ServiceScreen::WireEvents() {
    OnTakeOver = [this] { FormActivate(); };
    OnCloseRequest = [this] { BackBtnClick(); };
    OnCancel = [this] { BackBtnClick(); };
    OnMouseDown = [this](ui::MouseButton b, ui::ShiftState, int, int) { DragScreen(*this, b); };
    SSBGImage.OnMouseDown = OnMouseDown;
    CaptionLb.OnMouseDown = OnMouseDown;
    BubbleImage.OnMouseDown = OnMouseDown;
    SSBGImage.OnMouseMove = [this](ui::ShiftState, int, int) { SSBGImageMouseMove(); };

    BackBtn.OnEnter = [this](ui::Component&) { BackBtnEnter(); };
    BackBtn.OnClick = [this](ui::Component&) { BackBtnClick(); };
    CatalogBtn.OnEnter = [this](ui::Component&) { CatalogBtnEnter(); };
    CatalogBtn.OnClick = [this](ui::Component&) { CatalogBtnClick(); };
    NewsletterBtn.OnEnter = [this](ui::Component&) { NewsletterBtnEnter(); };
    NewsletterBtn.OnClick = [this](ui::Component&) { NewsletterBtnClick(); };
    SupportBtn.OnEnter = [this](ui::Component&) { SupportBtnEnter(); };
    SupportBtn.OnClick = [this](ui::Component&) { SupportBtnClick(); };
    UpdateBtn.OnEnter = [this](ui::Component&) { UpdateBtnEnter(); };
    UpdateBtn.OnClick = [this](ui::Component&) { UpdateBtnClick(); };
    for (ui::PictureButton* button : {&CatalogBtn, &NewsletterBtn, &SupportBtn, &UpdateBtn})
        button->OnExit = [this](ui::Component&) { ShowRestingPicture(); };
    DescribeByInfoText(CatalogBtn, settings_, "GAZETTA");
    DescribeByInfoText(NewsletterBtn, settings_, "NewsletterService");
    DescribeByInfoText(SupportBtn, settings_, "SupportForum");
    DescribeByInfoText(UpdateBtn, settings_, "UpdateChecker");
    UpdateOptionLb.OnClick = [this](ui::Component&) { UpdateOptionLbClick(); };
    UpdateOptionLb.OnMouseMove = [this](ui::ShiftState, int, int) { UpdateOptionLbMouseMove(); };
}

void ServiceScreen::ApplyStartupSwitches(bool showUpdate, bool showUpdateOption) {
    if (!showUpdate) {
        UpdateBtn.SetVisible(false);
        UpdateOptionLb.SetVisible(false);
    }
    if (!showUpdateOption) UpdateOptionLb.SetVisible(false);
}

void ServiceScreen::LayOut() {
    const ServiceLayout layout = LayOutServiceButtons(settings_.GetMiscText("CatalogBtnEnable") == "0",
                                                      settings_.GetMiscText("NewsletterBtnEnable") == "0",
                                                      settings_.GetMiscText("SupportBtn2Enable") == "0");
    CatalogBtn.SetTop(layout.catalogTop);
    NewsletterBtn.SetTop(layout.newsletterTop);
    SupportBtn.SetTop(layout.supportTop);
    UpdateBtn.SetTop(layout.updateTop);
    UpdateOptionLb.SetTop(layout.updateOptionTop);
    if (!layout.catalogVisible) CatalogBtn.SetVisible(false);
    if (!layout.newsletterVisible) NewsletterBtn.SetVisible(false);
    if (!layout.supportVisible) SupportBtn.SetVisible(false);
}

void ServiceScreen::OfferUpdates(bool installed) {
    UpdateBtn.SetEnabled(installed);
    UpdateBtn.Repaint();
    UpdateOptionLb.SetEnabled(installed);
}

void ServiceScreen::FormActivate() {
    const POINT place = navigator_.MainScreenPlace();
    SetTop(place.y);
    SetLeft(place.x);
    BubbleImage.LoadFromFile(PictureFolder(settings_) + "\\support.jpg");
}

void ServiceScreen::CatalogBtnEnter() {
    ShowHoverFeedback(settings_, InfoLb, BubbleImage, CatalogBtn, "GAZETTA", PictureFolder(settings_) + "\\gazetta.jpg");
}

void ServiceScreen::NewsletterBtnEnter() {
    ShowHoverFeedback(settings_, InfoLb, BubbleImage, NewsletterBtn, "NewsletterService",
                      PictureFolder(settings_) + "\\newsletter.jpg");
}

void ServiceScreen::SupportBtnEnter() {
    ShowHoverFeedback(settings_, InfoLb, BubbleImage, SupportBtn, "SupportForum",
                      PictureFolder(settings_) + "\\support_forum.jpg");
}

void ServiceScreen::UpdateBtnEnter() {
    ShowHoverFeedback(settings_, InfoLb, BubbleImage, UpdateBtn, "UpdateChecker",
                      PictureFolder(settings_) + "\\update_checker.jpg");
    UpdateOptionLb.SetFontColor(ui::kBlack);
}

void ServiceScreen::ShowRestingPicture() {
    kestrix::ShowRestingPicture(settings_, InfoLb, BubbleImage, "support.jpg");
}

void ServiceScreen::BackBtnEnter() {
    navigator_.PointAtInstall();
    BackBtn.SetFontColor(ui::kRed);
}

void ServiceScreen::BackBtnClick() {
    navigator_.ReturnToMainScreen(*this);
}

void ServiceScreen::OpenLink(const std::string& target) {
    ShellOpen(Handle(), target.c_str(), nullptr, nullptr, SW_HIDE);
}

void ServiceScreen::CatalogBtnClick() {
    OpenLink(settings_.GetMiscText("CatalogLnk"));
}

void ServiceScreen::NewsletterBtnClick() {
    OpenLink(settings_.GetMiscText("NewsLnk"));
}

void ServiceScreen::SupportBtnClick() {
    OpenLink(settings_.GetMiscText("SupportLnk") + settings_.GetMiscText("ArtNr"));
}

void ServiceScreen::RunUpdateChecker(const char* parameterKey) {
    const std::string file = settings_.Expand(settings_.GetMiscText("UpdateCheckerFile"));
    const std::string parameters = settings_.Expand(settings_.GetMiscText(parameterKey));
    // This screen stays usable while the checker runs.
    ExecAndWait("open", file, parameters, ProgramFolder(), SW_SHOWNORMAL,
                [] { ui::Application::Instance().ProcessMessages(); });
    // The pointer may have left, or come to another button, while the checker ran.
    RefreshHover();
}

void ServiceScreen::UpdateBtnClick() {
    RunUpdateChecker("UpdateCheckerParameter1");
}

void ServiceScreen::UpdateOptionLbClick() {
    RunUpdateChecker("UpdateCheckerParameter2");
}

void ServiceScreen::UpdateOptionLbMouseMove() {
    UpdateOptionLb.SetFontColor(ui::kRed);
}

void ServiceScreen::SSBGImageMouseMove() {
    UpdateOptionLb.SetFontColor(ui::kBlack);
}

}  // namespace kestrix
