#include "screens/SSUnit.h"

#include "assets/resource.h"
#include "screens/MainUnit.h"
#include "screens/ScreenCommon.h"
#include "services/globals.h"
#include "startup/IniLang.h"
#include "ui/Application.h"

namespace kestrix {

TSSFrm* SSFrm = nullptr;

namespace {

ui::Label& AddUpdateOptionLabel(ui::Form& form) {
    ui::Font font;
    font.height = -11;
    font.italic = true;
    ui::LabelStyle style;
    style.alignment = ui::Alignment::Right;
    style.autoSize = true;
    return form.Add<ui::Label>("UpdateOptionLb", RECT{240, 335, 340, 349}, "UpdateOptionLb", font, style);
}

}  // namespace

TSSFrm::TSSFrm()
    : ui::Form("SSFrm", kScreenWidth, kScreenHeight),
      SSBGImage(AddBackground(*this, "SSBGImage")),
      BackBtn(AddButton(*this, "BackBtn", 464, "Back ", GlyphSymbol::Back)),
      CatalogBtn(AddButton(*this, "CatalogBtn", 128, "Catalog", GlyphSymbol::Info)),
      NewsletterBtn(AddButton(*this, "NewsletterBtn", 184, "Newsletter ", GlyphSymbol::Info)),
      SupportBtn(AddButton(*this, "SupportBtn", 240, "Support", GlyphSymbol::Info)),
      CaptionLb(AddSubScreenCaption(*this)),
      BubbleImage(AddBubble(*this)),
      UpdateBtn(AddButton(*this, "UpdateBtn", 296, "Update", GlyphSymbol::Info)),
      InfoLb(AddInfoLabel(*this)),
      UpdateOptionLb(AddUpdateOptionLabel(*this)) {
    SSFrm = this;
    UpdateBtn.DisabledBitmap = ui::Glyph::FromResource(ui::Application::Instance().Module(), IDB_UPDATE_DISABLED);
    WireEvents();
}

TSSFrm::~TSSFrm() {
    if (SSFrm == this) SSFrm = nullptr;
}

void TSSFrm::WireEvents() {
    OnActivate = [this] { FormActivate(); };
    OnCloseRequest = [this] { BackBtnClick(); };
    OnMouseDown = [this](ui::MouseButton b, ui::ShiftState, int, int) { FormMouseDown(b); };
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
    for (ui::ExplorerButton* button : {&CatalogBtn, &NewsletterBtn, &SupportBtn, &UpdateBtn})
        button->OnExit = [this](ui::Component&) { CatalogBtnExit(); };
    UpdateOptionLb.OnClick = [this](ui::Component&) { UpdateOptionLbClick(); };
    UpdateOptionLb.OnMouseMove = [this](ui::ShiftState, int, int) { UpdateOptionLbMouseMove(); };
}

void TSSFrm::FormActivate() {
    TakeMainScreenPlace(*this);
    BubbleImage.LoadFromFile(PictureFolder() + "\\support.jpg");
}

void TSSFrm::FormMouseDown(ui::MouseButton button) {
    DragScreen(*this, button);
}

void TSSFrm::CatalogBtnEnter() {
    ShowHoverFeedback(InfoLb, BubbleImage, CatalogBtn, "GAZETTA", PictureFolder() + "\\gazetta.jpg");
}

void TSSFrm::NewsletterBtnEnter() {
    ShowHoverFeedback(InfoLb, BubbleImage, NewsletterBtn, "NewsletterService", PictureFolder() + "\\newsletter.jpg");
}

void TSSFrm::SupportBtnEnter() {
    ShowHoverFeedback(InfoLb, BubbleImage, SupportBtn, "SupportForum", PictureFolder() + "\\support_forum.jpg");
}

void TSSFrm::UpdateBtnEnter() {
    ShowHoverFeedback(InfoLb, BubbleImage, UpdateBtn, "UpdateChecker", PictureFolder() + "\\update_checker.jpg");
    UpdateOptionLb.SetFontColor(ui::kBlack);
}

void TSSFrm::CatalogBtnExit() {
    ShowRestingFeedback(InfoLb, BubbleImage, "support.jpg");
}

void TSSFrm::BackBtnEnter() {
    ShowBackButtonFeedback(BackBtn);
}

void TSSFrm::BackBtnClick() {
    ReturnToMainScreen(*this);
}

void TSSFrm::OpenLink(const std::string& target) {
    ShellOpen(Handle(), target.c_str(), nullptr, nullptr, SW_HIDE);
}

void TSSFrm::CatalogBtnClick() {
    OpenLink(GetMiscText("CatalogLnk"));
}

void TSSFrm::NewsletterBtnClick() {
    OpenLink(GetMiscText("NewsLnk"));
}

void TSSFrm::SupportBtnClick() {
    OpenLink(GetMiscText("SupportLnk") + GetMiscText("ArtNr"));
}

void TSSFrm::RunUpdateChecker(const char* parameterKey) {
    WorkPath = ExpandConstants(GetMiscText("UpdateCheckerFile"));
    const std::string folder = ProgramFolder();
    const std::string parameters = ExpandConstants(GetMiscText(parameterKey));
    const std::string file = WorkPath;
    ExecAndWait("open", file, parameters, folder, SW_SHOWNORMAL);
    // The pointer may have left, or come to another button, while the checker ran.
    RefreshHover();
}

void TSSFrm::UpdateBtnClick() {
    RunUpdateChecker("UpdateCheckerParameter1");
}

void TSSFrm::UpdateOptionLbClick() {
    RunUpdateChecker("UpdateCheckerParameter2");
}

void TSSFrm::UpdateOptionLbMouseMove() {
    UpdateOptionLb.SetFontColor(ui::kRed);
}

void TSSFrm::SSBGImageMouseMove() {
    UpdateOptionLb.SetFontColor(ui::kBlack);
}

}  // namespace kestrix
