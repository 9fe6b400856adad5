#include "screens/ScreenParts.h"

#include "assets/resource.h"
#include "core/DesignGeometry.h"
#include "services/ProgramFolder.h"
#include "ui/Application.h"

namespace kestrix {
namespace {

constexpr UINT kDragMove = 0xF012;  // SC_MOVE combined with the title-bar hit code

struct GlyphIds {
    int hot, cold;
};

GlyphIds IdsOf(GlyphSymbol symbol) {
    switch (symbol) {
    case GlyphSymbol::Install: return {IDB_INSTALL_HOT, IDB_INSTALL_COLD};
    case GlyphSymbol::Reg: return {IDB_REG_HOT, IDB_REG_COLD};
    case GlyphSymbol::Disc: return {IDB_DISC_HOT, IDB_DISC_COLD};
    case GlyphSymbol::Info: return {IDB_INFO_HOT, IDB_INFO_COLD};
    case GlyphSymbol::Cart: return {IDB_CART_HOT, IDB_CART_COLD};
    case GlyphSymbol::Cross: return {IDB_CROSS_HOT, IDB_CROSS_COLD};
    case GlyphSymbol::Back: return {IDB_BACK_HOT, IDB_BACK_COLD};
    }
    return {IDB_INFO_HOT, IDB_INFO_COLD};
}

}  // namespace

ui::Font ButtonFont() {
    ui::Font font;
    font.height = -design::kButtonFontPixels;
    font.bold = font.italic = true;
    font.charset = ANSI_CHARSET;
    return font;
}

ui::Font InfoFont() {
    ui::Font font;
    font.height = -design::kInfoFontPixels;
    font.bold = true;
    return font;
}

ui::PictureButton& AddButton(ui::Form& form, const char* name, int top, const char* caption, GlyphSymbol symbol) {
    auto& button = form.Add<ui::PictureButton>(
        name, RECT{kButtonLeft, top, kButtonLeft + kButtonWidth, top + kButtonHeight}, caption, ButtonFont());
    const HINSTANCE module = ui::Application::Instance().Module();
    const GlyphIds ids = IdsOf(symbol);
    button.LitLook = ui::Glyph::FromResource(module, ids.hot);
    button.RestingLook = ui::Glyph::FromResource(module, ids.cold);
    return button;
}

std::shared_ptr<const ui::Picture> LoadBackgroundPicture() {
    return ui::Picture::LoadJpegResource(ui::Application::Instance().Module(), IDR_BACKGROUND);
}

ui::Image& AddBackground(ui::Form& form, const char* name, std::shared_ptr<const ui::Picture> picture) {
    auto& image = form.Add<ui::Image>(name, RECT{0, 0, kScreenWidth, kScreenHeight});
    image.SetPicture(std::move(picture));
    return image;
}

ui::Image& AddBubble(ui::Form& form) {
    constexpr design::Area a = design::kBubbleArea;
    return form.Add<ui::Image>("BubbleImage", RECT{a.left, a.top, a.left + a.width, a.top + a.height});
}

ui::Label& AddInfoLabel(ui::Form& form) {
    ui::LabelStyle style;
    style.alignment = ui::Alignment::Center;
    style.wordWrap = true;
    style.marksAccelerator = false;
    constexpr design::Area a = design::kInfoLabelArea;
    return form.Add<ui::Label>("InfoLb", RECT{a.left, a.top, a.left + a.width, a.top + a.height}, "", InfoFont(), style);
}

ui::Label& AddSubScreenCaption(ui::Form& form) {
    ui::Font font;
    font.height = -27;
    font.bold = font.italic = true;
    ui::LabelStyle style;
    style.fitsText = true;
    return form.Add<ui::Label>("CaptionLb", RECT{64, 48, 64, 48}, "Caption ", font, style);
}

std::string PictureFolder(const Settings& settings) {
    return ProgramFolder() + settings.GetMiscText(catalog::key::BrowserStdImagePath);
}

std::string TrialPictureFolder(const Settings& settings) {
    return ProgramFolder() + settings.GetMiscText(catalog::key::BrowserTBImagePath);
}

void DragScreen(ui::Form& form, ui::MouseButton button) {
    if (button != ui::MouseButton::Left) return;
    ::ReleaseCapture();
    ::SendMessageW(form.Handle(), WM_SYSCOMMAND, kDragMove, 0);
}

}  // namespace kestrix
