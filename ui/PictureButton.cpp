#include "ui/PictureButton.h"

#include <oleacc.h>

#include <algorithm>
#include <vector>

#include "core/CaptionLines.h"
#include "core/DesignGeometry.h"
#include "core/SpokenText.h"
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
    const int offset = pressed_ ? Scaled(1) : 0;
    const Glyph& glyph = CurrentLook();
    const int glyphWidth = Scaled(glyph.Empty() ? kDefaultGlyph : glyph.Width());
    const int glyphHeight = Scaled(glyph.Height());
    const int glyphLeft = Left() + Scaled(kGlyphIndent);
    if (!glyph.Empty())
        glyph.Draw(dc, glyphLeft + offset, Top() + (Height() - glyphHeight) / 2 + offset, glyphWidth, glyphHeight);
    PaintCaption(dc, glyphLeft + glyphWidth + Scaled(kCaptionGap), offset);
    if (Owner().FocusedControl() == this && Owner().ShowsFocusCues())
        PaintFocusFrame(dc, glyphLeft, glyphLeft + glyphWidth + Scaled(kCaptionGap));
}

// The keyboard cue: a dotted frame round the glyph and the caption's widest line,
// inside the button's rectangle so that the button's repaint takes it along.
void PictureButton::PaintFocusFrame(HDC dc, int glyphLeft, int captionLeft) const {
    winapi::ScopedSaveDc saved(dc);
    winapi::ScopedSelect select(dc, CaptionFont());
    int captionRight = captionLeft;
    for (const std::string& line : SplitLines(Caption())) {
        const std::wstring text = winapi::Wide(line);
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        captionRight = std::max(captionRight, captionLeft + static_cast<int>(size.cx));
    }
    const RECT frame{std::max(Left(), glyphLeft - Scaled(2)), Top(),
                     std::min(captionRight + Scaled(2), static_cast<int>(Bounds().right)), Bounds().bottom};
    // The frame inverts every other pixel: black and white make its pattern.
    ::SetTextColor(dc, kBlack);
    ::SetBkColor(dc, RGB(255, 255, 255));
    ::DrawFocusRect(dc, &frame);
}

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
    const UINT flags = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS;
    const auto draw = [&](const std::string& line, RECT r, COLORREF color) {
        ::SetTextColor(dc, color);
        const std::wstring text = winapi::Wide(line);
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
    };
    const int shift = Scaled(1);
    for (const std::string& line : lines) {
        RECT r{left, top, Bounds().right - Scaled(1), top + lineHeight};
        if (!Enabled()) {
            RECT shadow = r;
            ::OffsetRect(&shadow, shift, shift);
            draw(line, shadow, ::GetSysColor(COLOR_BTNHIGHLIGHT));
            draw(line, r, ::GetSysColor(COLOR_BTNSHADOW));
        } else {
            ::OffsetRect(&r, offset, offset);
            const bool lit = pointedAt_ || pressed_;
            draw(line, r, lit ? GetFont().Resolved() : ::GetSysColor(COLOR_WINDOWTEXT));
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
