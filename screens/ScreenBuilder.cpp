#include "screens/ScreenBuilder.h"

#include <stdexcept>
#include <string>

#include "assets/resource.h"
#include "screens/ScreenParts.h"
#include "ui/Application.h"

namespace kestrix {
namespace {

using design::Glyph;
using design::TextStyle;

struct GlyphIds {
    int hot, cold, disabled;  // disabled 0: the resting look
};

GlyphIds IdsOf(Glyph glyph) {
    switch (glyph) {
    case Glyph::Install: return {IDB_INSTALL_HOT, IDB_INSTALL_COLD, 0};
    case Glyph::Reg: return {IDB_REG_HOT, IDB_REG_COLD, 0};
    case Glyph::Disc: return {IDB_DISC_HOT, IDB_DISC_COLD, 0};
    case Glyph::Update: return {IDB_INFO_HOT, IDB_INFO_COLD, IDB_UPDATE_DISABLED};
    case Glyph::Cart: return {IDB_CART_HOT, IDB_CART_COLD, 0};
    case Glyph::Cross: return {IDB_CROSS_HOT, IDB_CROSS_COLD, 0};
    case Glyph::Back: return {IDB_BACK_HOT, IDB_BACK_COLD, 0};
    case Glyph::Info:
    case Glyph::None: break;
    }
    return {IDB_INFO_HOT, IDB_INFO_COLD, 0};
}

RECT RectOf(const design::Area& a) {
    return RECT{a.left, a.top, a.left + a.width, a.top + a.height};
}

std::string Text(std::string_view text) {
    return std::string(text);
}

void AddButton(ui::Form& form, const design::Control& row) {
    auto& button = form.Add<ui::PictureButton>(Text(row.name), RectOf(row.place), Text(row.caption), ButtonFont());
    const HINSTANCE module = ui::Application::Instance().Module();
    const GlyphIds ids = IdsOf(row.glyph);
    button.LitLook = ui::Glyph::FromResource(module, ids.hot);
    button.RestingLook = ui::Glyph::FromResource(module, ids.cold);
    if (ids.disabled) button.DisabledLook = ui::Glyph::FromResource(module, ids.disabled);
    if (row.disabledAtFirst) button.SetEnabled(false);
}

// The font and layout of each style of label.
void AddLabel(ui::Form& form, const design::Control& row) {
    ui::Font font;
    ui::LabelStyle style;
    style.marksAccelerator = row.MarksAccelerator();
    switch (row.style) {
    case TextStyle::MainCaption:
    case TextStyle::MainShadow:
        font = ButtonFont();
        font.charset = DEFAULT_CHARSET;
        font.color = row.style == TextStyle::MainShadow ? ui::kGray : CLR_INVALID;
        style.verticalCenter = true;
        break;
    case TextStyle::SubCaption:
        font.height = -27;
        font.bold = font.italic = true;
        style.fitsText = true;
        break;
    case TextStyle::Info:
        font = InfoFont();
        style.alignment = ui::Alignment::Center;
        style.wordWrap = true;
        break;
    case TextStyle::Option:
        font.height = -11;
        font.italic = true;
        style.alignment = ui::Alignment::Right;
        style.fitsText = true;
        break;
    case TextStyle::None: break;
    }
    form.Add<ui::Label>(Text(row.name), RectOf(row.place), Text(row.caption), font, style);
}

void AddImage(ui::Form& form, const design::Control& row, const std::shared_ptr<const ui::Picture>& background) {
    auto& image = form.Add<ui::Image>(Text(row.name), RectOf(row.place));
    const design::Area& a = row.place;
    if (a.left == 0 && a.top == 0 && a.width == design::kScreenWidth && a.height == design::kScreenHeight) {
        image.SetPicture(background);
        image.MarkAsDecoration();  // not drawn under a contrast theme
    }
}

constexpr unsigned kWatchIntervalMs = 200;  // the installation watch's timer

template <typename T>
T& Named(const ui::Form& form, std::string_view name) {
    for (ui::Component* component : form.Components())
        if (component->Name() == name)
            if (auto* typed = dynamic_cast<T*>(component)) return *typed;
    throw std::logic_error(form.Name() + " has no control " + std::string(name) + " of that kind");
}

}  // namespace

void BuildControls(ui::Form& form, const design::Screen& screen, std::shared_ptr<const ui::Picture> background) {
    for (const design::Control& row : screen.controls) {
        switch (row.kind) {
        case design::Kind::Image: AddImage(form, row, background); break;
        case design::Kind::PictureButton: AddButton(form, row); break;
        case design::Kind::Label: AddLabel(form, row); break;
        case design::Kind::Timer: form.Add<ui::Timer>(Text(row.name), kWatchIntervalMs); break;
        }
    }
    std::vector<ui::Control*> stacking, onTop;
    for (const design::Control& row : screen.controls) {
        if (row.kind == design::Kind::Timer) continue;
        (row.drawnOnTop ? onTop : stacking).push_back(&Named<ui::Control>(form, row.name));
    }
    stacking.insert(stacking.end(), onTop.begin(), onTop.end());
    form.SetStackingOrder(std::move(stacking));
}

ui::PictureButton& ButtonNamed(const ui::Form& form, std::string_view name) {
    return Named<ui::PictureButton>(form, name);
}
ui::Label& LabelNamed(const ui::Form& form, std::string_view name) { return Named<ui::Label>(form, name); }
ui::Image& ImageNamed(const ui::Form& form, std::string_view name) { return Named<ui::Image>(form, name); }
ui::Timer& TimerNamed(const ui::Form& form, std::string_view name) { return Named<ui::Timer>(form, name); }

}  // namespace kestrix
