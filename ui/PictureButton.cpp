#include "ui/PictureButton.h"

#include <oleacc.h>

#include <algorithm>
#include <vector>

#include "core/CaptionLines.h"
#include "core/DesignGeometry.h"
#include "core/SpokenText.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "winapi/Scoped.h"
#include "winapi/Text.h"

namespace kestrix::ui {
namespace {

using design::kCaptionGap;
using design::kGlyphIndent;
constexpr int kDefaultGlyph = design::kGlyphWidth;

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::string_view line : CaptionLines(text)) lines.emplace_back(line);
    return lines;
}

}  // namespace

PictureButton::PictureButton(Form& owner, std::string name, RECT bounds, std::string caption, Font font)
    : TextControl(owner, std::move(name), bounds, std::move(caption), std::move(font)) {}

const Glyph& PictureButton::CurrentLook() const {
    if (!Enabled()) return DisabledLook.Empty() ? RestingLook : DisabledLook;
    return (pointedAt_ || pressed_) ? LitLook : RestingLook;
}

// Every place and size below is the design's, scaled to the form's dpi.
void PictureButton::Paint(HDC dc) const {
    const bool contrast = Application::Instance().CurrentTheme().Contrast();
    if (contrast) PaintThemeGround(dc);
    const int offset = pressed_ ? Scaled(1) : 0;
    const Glyph& glyph = CurrentLook();
    const int glyphWidth = Scaled(glyph.Empty() ? kDefaultGlyph : glyph.Width());
    const int glyphHeight = Scaled(glyph.Height());
    const int glyphLeft = Left() + Scaled(kGlyphIndent);
    if (!glyph.Empty())
        glyph.Draw(dc, glyphLeft + offset, Top() + (Height() - glyphHeight) / 2 + offset, glyphWidth, glyphHeight);
    const int captionLeft = glyphLeft + glyphWidth + Scaled(kCaptionGap);
    PaintCaption(dc, captionLeft, offset);
    if (contrast && IsLit()) PaintThemeFrame(dc);
    // A contrast theme always shows where the keyboard is.
    if (Owner().FocusedControl() == this && (Owner().ShowsFocusCues() || contrast))
        PaintFocusFrame(dc, glyphLeft, captionLeft);
}

bool PictureButton::IsLit() const {
    return Enabled() && (pointedAt_ || pressed_);
}

// Under a contrast theme the button lies on the theme's ground, a lit one on its
// highlight colour.
void PictureButton::PaintThemeGround(HDC dc) const {
    const winapi::UniqueBrush ground(
        ::CreateSolidBrush(IsLit() ? Theme::LitGround() : Application::Instance().CurrentTheme().Ground()));
    ::FillRect(dc, &Bounds(), ground.Get());
}

// ... and a lit one is framed too, in the theme's text colour, so that the highlight
// is not told by colour alone and its edge stands out from the ground.
void PictureButton::PaintThemeFrame(HDC dc) const {
    const winapi::UniqueBrush frame(::CreateSolidBrush(Application::Instance().CurrentTheme().Text(CLR_INVALID)));
    const int width = Scaled(2);
    RECT r = Bounds();
    for (int i = 0; i < width; ++i) {
        ::FrameRect(dc, &r, frame.Get());
        ::InflateRect(&r, -1, -1);
    }
}

// Where the caption's widest line, drawn from left, ends: at the room's right edge
// when text reads from right to left (the line is right-aligned there).
int PictureButton::CaptionEnd(HDC dc, int left) const {
    if (Application::Instance().RightToLeft()) return CaptionRight();
    winapi::ScopedSelect select(dc, CaptionFont());
    int widest = 0;
    for (const std::string& line : SplitLines(Caption())) {
        const std::wstring text = winapi::Wide(line);
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    return left + widest;
}

int PictureButton::CaptionRight() const {
    return Bounds().right - Scaled(1);
}

// The keyboard cue: a dotted frame round the glyph and the caption's widest line,
// inside the button's rectangle so that the button's repaint takes it along.
void PictureButton::PaintFocusFrame(HDC dc, int glyphLeft, int captionLeft) const {
    winapi::ScopedSaveDc saved(dc);
    const int captionRight = CaptionEnd(dc, captionLeft);
    // Under a contrast theme it lies inside the highlight's frame.
    const int inset = Application::Instance().CurrentTheme().Contrast() ? Scaled(3) : 0;
    const RECT frame{std::max(Left(), glyphLeft - Scaled(2)), Top() + inset,
                     std::min(captionRight + Scaled(2), static_cast<int>(Bounds().right) - inset),
                     Bounds().bottom - inset};
    // The frame inverts every other pixel: black and white make its pattern.
    ::SetTextColor(dc, kBlack);
    ::SetBkColor(dc, RGB(255, 255, 255));
    ::DrawFocusRect(dc, &frame);
}

// The caption's colour: the design's (red once pointed at, window text at rest,
// embossed when disabled), or the theme's text, highlight text or disabled text.
void PictureButton::PaintCaption(HDC dc, int left, int offset) const {
    // Lines beyond the button's height are cut at its edges: the gaps between
    // buttons belong to the background.
    winapi::ScopedSaveDc clip(dc);
    ::IntersectClipRect(dc, Left(), Top(), Bounds().right, Bounds().bottom);
    winapi::ScopedSelect select(dc, CaptionFont());
    TEXTMETRICW metrics;
    ::GetTextMetricsW(dc, &metrics);
    const std::vector<std::string> lines = SplitLines(Caption());
    const int lineHeight = metrics.tmHeight;
    int top = Top() + (Height() - lineHeight * static_cast<int>(lines.size())) / 2;
    const bool rightToLeft = Application::Instance().RightToLeft();
    const UINT flags = DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS | (rightToLeft ? DT_RIGHT | DT_RTLREADING : DT_LEFT);
    const auto draw = [&](const std::string& line, RECT r, COLORREF color) {
        ::SetTextColor(dc, color);
        const std::wstring text = winapi::Wide(line);
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
    };
    const Theme& theme = Application::Instance().CurrentTheme();
    const int shift = Scaled(1);
    for (const std::string& line : lines) {
        RECT r{left, top, CaptionRight(), top + lineHeight};
        if (!Enabled() && theme.Contrast()) {
            draw(line, r, Theme::DisabledText());
        } else if (!Enabled()) {
            RECT shadow = r;
            ::OffsetRect(&shadow, shift, shift);
            draw(line, shadow, ::GetSysColor(COLOR_BTNHIGHLIGHT));
            draw(line, r, ::GetSysColor(COLOR_BTNSHADOW));
        } else {
            ::OffsetRect(&r, offset, offset);
            const COLORREF lit = theme.Contrast() ? Theme::LitText() : GetFont().Resolved();
            draw(line, r, IsLit() ? lit : theme.Text(CLR_INVALID));
        }
        top += lineHeight;
    }
}

void PictureButton::MouseEnter() {
    if (Enabled()) {
        pointedAt_ = true;
        Invalidate();
    }
    if (OnPointedAt) OnPointedAt(*this);
}

void PictureButton::MouseLeave() {
    if (pointedAt_ || pressed_) {
        pointedAt_ = pressed_ = false;
        Invalidate();
    }
    if (OnLeft) OnLeft(*this);
}

void PictureButton::MouseDown(MouseButton button, ShiftState, POINT) {
    if (button != MouseButton::Left) return;
    pressed_ = true;
    Invalidate();
}

void PictureButton::MouseUp(MouseButton button, POINT p) {
    if (!pressed_ || button != MouseButton::Left) return;
    pressed_ = false;
    pointedAt_ = HitTest(p);
    Invalidate();
    if (OnClick) OnClick(*this);
}

void PictureButton::CancelPress() {
    if (!pressed_) return;
    pressed_ = false;
    pointedAt_ = Owner().LitControl() == this;
    Invalidate();
}

wchar_t PictureButton::Accelerator() const {
    const std::wstring caption = winapi::Wide(Caption());
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != L'&') continue;
        if (caption[i + 1] == L'&') {
            ++i;
            continue;
        }
        return ToUpperKey(caption[i + 1]);
    }
    return 0;
}

void PictureButton::Click() {
    if (OnClick) OnClick(*this);
}

std::string PictureButton::AccessibleName() const {
    return SpokenCaption(Caption(), true);
}

long PictureButton::AccessibleRole() const {
    return ROLE_SYSTEM_PUSHBUTTON;
}

void PictureButton::EnabledChanged() {
    pointedAt_ = pressed_ = false;
}

}  // namespace kestrix::ui
