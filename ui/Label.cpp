#include "ui/Label.h"

#include "ui/Scoped.h"

namespace kestrix::ui {
namespace {

// Draws text embossed in the system's grey tones, as disabled text looks.
void DrawEmbossed(HDC dc, const std::string& text, RECT r, UINT flags) {
    ::OffsetRect(&r, 1, 1);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
    ::OffsetRect(&r, -1, -1);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNSHADOW));
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
}

}  // namespace

Label::Label(Form& owner, std::string name, RECT bounds, std::string caption, Font font, LabelStyle style)
    : Control(owner, std::move(name), bounds),
      caption_(std::move(caption)),
      font_(std::move(font)),
      style_(style),
      rightEdge_(bounds.right) {
    AdjustSize();
}

void Label::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    Changed();
}

void Label::SetFontColor(COLORREF color) {
    if (color == font_.color) return;
    font_.color = color;
    Invalidate();
}

void Label::SetFontSize(int points) {
    font_.SetSize(points);
    Changed();
}

void Label::Changed() {
    Invalidate();
    AdjustSize();
    Invalidate();
}

bool Label::SetTextProperty(std::string_view property, std::string_view text) {
    if (property == "Caption") {
        SetCaption(std::string(text));
        return true;
    }
    if (property == "Hint") {
        SetHint(std::string(text));
        return true;
    }
    return false;
}

UINT Label::DrawFlags() const {
    UINT flags = DT_TOP | DT_EXPANDTABS;
    if (style_.alignment == Alignment::Center) flags |= DT_CENTER;
    if (style_.alignment == Alignment::Right) flags |= DT_RIGHT;
    if (style_.wordWrap) flags |= DT_WORDBREAK;
    if (!style_.showAccelChar) flags |= DT_NOPREFIX;
    return flags;
}

void Label::AdjustSize() {
    if (!style_.autoSize) return;
    ScopedGetDc screen(nullptr);
    UniqueFont font(font_.Create());
    ScopedSelect select(screen.Get(), font.Get());
    RECT r{0, 0, 0, 0};
    const std::string text = caption_.empty() ? std::string(" ") : caption_;
    ::DrawTextA(screen.Get(), text.c_str(), static_cast<int>(text.size()), &r, DrawFlags() | DT_CALCRECT);
    RECT b = Bounds();
    if (style_.alignment == Alignment::Right) {
        b.right = rightEdge_;
        b.left = rightEdge_ - r.right;
    } else {
        b.right = b.left + r.right;
    }
    b.bottom = b.top + r.bottom;
    SetBounds(b);
}

void Label::Paint(HDC dc) const {
    UniqueFont font(font_.Create());
    ScopedSelect select(dc, font.Get());
    RECT r = Bounds();
    const UINT flags = DrawFlags();
    if (style_.verticalCenter) {
        RECT calc{0, 0, Width(), 0};
        ::DrawTextA(dc, caption_.c_str(), static_cast<int>(caption_.size()), &calc, flags | DT_CALCRECT);
        ::OffsetRect(&r, 0, (Height() - calc.bottom) / 2);
        r.bottom = std::min(r.bottom, Bounds().bottom);
        r.top = std::max(r.top, Bounds().top);
    }
    if (!Enabled()) {
        DrawEmbossed(dc, caption_, r, flags);
        return;
    }
    ::SetTextColor(dc, font_.Resolved());
    ::DrawTextA(dc, caption_.c_str(), static_cast<int>(caption_.size()), &r, flags);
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

}  // namespace kestrix::ui
