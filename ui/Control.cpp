/*
 * Keeps a control's design rectangle, in pixels at 96 dpi, and the form's pixels derived from it
 * in step. The setters change the design and go through Place, which rescales, lets a subclass
 * adjust the result and has the form redraw. Hit testing and invalidation use only the scaled
 * rectangle.
 */
#include "ui/Control.h"

#include <oleacc.h>

#include "core/DisplayScale.h"
#include "ui/Form.h"
#include "winapi/Text.h"

namespace kestrix::ui {

// CharUpperW accepts a single character in place of a string pointer when the high bits are zero,
// and returns its result the same way; hence the casts.
wchar_t ToUpperKey(wchar_t c) {
    const auto code = static_cast<UINT_PTR>(c);
    return static_cast<wchar_t>(reinterpret_cast<UINT_PTR>(::CharUpperW(reinterpret_cast<LPWSTR>(code))));
}

// MulDiv rounds to the nearest: the default height -13 gives 9.75, so 10 points, and SetSize(10)
// gives 13.33, so -13 again.
int Font::Size() const {
    return -::MulDiv(height, 72, 96);
}

void Font::SetSize(int points) {
    height = -::MulDiv(points, 96, 72);
}

COLORREF Font::Resolved() const {
    return color == CLR_INVALID ? ::GetSysColor(COLOR_WINDOWTEXT) : color;
}

HFONT Font::Create(int dpi) const {
    return ::CreateFontW(ScaleToDpi(height, dpi), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, FALSE, FALSE, charset,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_DONTCARE, winapi::Wide(name).c_str());
}

namespace {

RECT ScaledRect(const RECT& design, int dpi) {
    const Box box = ScaleToDpi(Box{design.left, design.top, design.right, design.bottom}, dpi);
    return RECT{box.left, box.top, box.right, box.bottom};
}

}  // namespace

// A subclass's Arrange cannot run from this constructor, so bounds_ is the plain scaled rectangle
// until Place is called.
Control::Control(Form& owner, std::string name, RECT bounds)
    : Component(std::move(name)), owner_(owner), design_(bounds), bounds_(ScaledRect(bounds, owner.Dpi())) {}

int Control::Scaled(int designValue) const {
    return owner_.Scale(designValue);
}

void Control::SetTop(int top) {
    RECT r = design_;
    ::OffsetRect(&r, 0, top - design_.top);
    SetBounds(r);
}

void Control::SetBounds(RECT bounds) {
    design_ = bounds;
    Place();
}

void Control::Place() {
    const RECT placed = Arrange(ScaledRect(design_, owner_.Dpi()));
    if (::EqualRect(&placed, &bounds_)) return;
    // The old place is invalidated before bounds_ changes and the new one after; otherwise the
    // former image would stay on the form.
    Invalidate();
    bounds_ = placed;
    Invalidate();
}

void Control::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // Asks the form directly: Invalidate does nothing for a control just hidden, whose place must
    // still be redrawn.
    owner_.InvalidateRect(bounds_);
}

void Control::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    EnabledChanged();
    Invalidate();
}

void Control::Invalidate() const {
    if (visible_) owner_.InvalidateRect(bounds_);
}

void Control::Repaint() const {
    Invalidate();
    owner_.UpdateNow();
}

bool Control::HitTest(POINT p) const {
    return ::PtInRect(&bounds_, p) != FALSE;
}

long Control::AccessibleRole() const {
    return ROLE_SYSTEM_GRAPHIC;
}

long Control::AccessibleState() const {
    long state = 0;
    if (!visible_) state |= STATE_SYSTEM_INVISIBLE;
    const bool available = enabled_ && owner_.Enabled();
    if (!available) state |= STATE_SYSTEM_UNAVAILABLE;
    if (!TakesFocus()) return state;
    if (available && visible_) state |= STATE_SYSTEM_FOCUSABLE;
    if (owner_.FocusedControl() == this && ::GetFocus() == owner_.Handle()) state |= STATE_SYSTEM_FOCUSED;
    if (owner_.LitControl() == this) state |= STATE_SYSTEM_HOTTRACKED;
    return state;
}

}  // namespace kestrix::ui
