#include "ui/Label.h"

#include <oleacc.h>

#include "core/SpokenText.h"
#include "ui/Application.h"
#include "winapi/Scoped.h"
#include "winapi/Text.h"

namespace kestrix::ui {
namespace {

// Draws text embossed in the system's grey tones, as disabled text looks; the
// highlight lies shift pixels right of and below the shadow.
void DrawEmbossed(HDC dc, const std::wstring& text, RECT r, UINT flags, int shift) {
    ::OffsetRect(&r, shift, shift);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
    ::OffsetRect(&r, -shift, -shift);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNSHADOW));
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
}

}  // namespace

Label::Label(Form& owner, std::string name, RECT bounds, std::string caption, Font font, LabelStyle style)
    : TextControl(owner, std::move(name), bounds, std::move(caption), std::move(font)),
      style_(style),
      rightEdge_(bounds.right) {
    Place();
}

// The old place is drawn again; a label sized to its text that moves or changes
// size has Place draw both places.
void Label::TextChanged() {
    Invalidate();
    Place();
}

UINT Label::DrawFlags() const {
    UINT flags = DT_TOP | DT_EXPANDTABS;
    // Text read from right to left keeps to its place's right edge; centred stays centred.
    const bool rightToLeft = Application::Instance().RightToLeft();
    if (rightToLeft) flags |= DT_RTLREADING;
    if (style_.alignment == Alignment::Center) flags |= DT_CENTER;
    if (style_.alignment == Alignment::Right || (rightToLeft && style_.alignment == Alignment::Left)) flags |= DT_RIGHT;
    if (style_.wordWrap) flags |= DT_WORDBREAK;
    if (!style_.marksAccelerator) flags |= DT_NOPREFIX;
    return flags;
}

RECT Label::Arrange(RECT scaled) const {
    if (!style_.fitsText) return scaled;
    winapi::ScopedGetDc screen(nullptr);
    winapi::ScopedSelect select(screen.Get(), CaptionFont());
    RECT r{0, 0, 0, 0};
    const std::wstring text = Caption().empty() ? std::wstring(L" ") : winapi::Wide(Caption());
    ::DrawTextW(screen.Get(), text.c_str(), static_cast<int>(text.size()), &r, DrawFlags() | DT_CALCRECT);
    RECT b = scaled;
    if (style_.alignment == Alignment::Right) {
        // The right edge is a place of the design, scaled as places are.
        b.right = Scaled(rightEdge_);
        b.left = b.right - r.right;
    } else {
        b.right = b.left + r.right;
    }
    b.bottom = b.top + r.bottom;
    return b;
}

void Label::Paint(HDC dc) const {
    winapi::ScopedSelect select(dc, CaptionFont());
    RECT r = Bounds();
    const UINT flags = DrawFlags();
    const std::wstring text = winapi::Wide(Caption());
    if (style_.verticalCenter) {
        RECT calc{0, 0, Width(), 0};
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &calc, flags | DT_CALCRECT);
        ::OffsetRect(&r, 0, (Height() - calc.bottom) / 2);
        r.bottom = std::min(r.bottom, Bounds().bottom);
        r.top = std::max(r.top, Bounds().top);
    }
    const Theme& theme = Application::Instance().CurrentTheme();
    if (theme.Contrast()) return PaintInTheme(dc, text, r, flags);
    if (!Enabled()) {
        DrawEmbossed(dc, text, r, flags, Scaled(1));
        return;
    }
    ::SetTextColor(dc, theme.Text(GetFont().color));
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
}

// Under a contrast theme the text lies on a ground of its own, whatever is below
// the label. The design's hover red (a label pointed at) becomes the theme's
// highlight; disabled text is drawn flat, in the theme's disabled colour.
void Label::PaintInTheme(HDC dc, const std::wstring& text, RECT r, UINT flags) const {
    const Theme& theme = Application::Instance().CurrentTheme();
    const bool lit = Enabled() && GetFont().color == kRed;
    const winapi::UniqueBrush ground(::CreateSolidBrush(lit ? Theme::LitGround() : theme.Ground()));
    ::FillRect(dc, &Bounds(), ground.Get());
    ::SetTextColor(dc, !Enabled() ? Theme::DisabledText() : lit ? Theme::LitText() : theme.Text(CLR_INVALID));
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
}

void Label::MouseDown(MouseButton button, ShiftState shift, POINT p) {
    if (button == MouseButton::Left) pressed_ = true;
    if (OnMouseDown) OnMouseDown(button, shift, p.x, p.y);
}

void Label::MouseMove(ShiftState shift, POINT p) {
    if (OnMouseMove) OnMouseMove(shift, p.x, p.y);
}

void Label::MouseUp(MouseButton button, POINT p) {
    const bool click = pressed_ && button == MouseButton::Left && HitTest(p);
    pressed_ = false;
    if (click && OnClick) OnClick(*this);
}

std::string Label::AccessibleName() const {
    return SpokenCaption(Caption(), style_.marksAccelerator);
}

long Label::AccessibleRole() const {
    return ROLE_SYSTEM_STATICTEXT;
}

long Label::AccessibleState() const {
    return TextControl::AccessibleState() | STATE_SYSTEM_READONLY;
}

}  // namespace kestrix::ui
