// Components of a form: the base of everything a screen owns, and the windowless
// controls that the form draws and routes the mouse to.
#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestrix::ui {

class Form;

// A component offers some of its text properties for setting by name.
class Component {
public:
    explicit Component(std::string name) : name_(std::move(name)) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const std::string& Name() const { return name_; }
    // Sets the text property called property; false when the component has none.
    virtual bool SetTextProperty(std::string_view /*property*/, std::string_view /*text*/) { return false; }

private:
    std::string name_;
};

enum class MouseButton { Left, Right, Middle };

struct ShiftState {
    bool shift = false, ctrl = false, alt = false;
};

using MouseDownHandler = std::function<void(MouseButton, ShiftState, int x, int y)>;
using MouseMoveHandler = std::function<void(ShiftState, int x, int y)>;
using NotifyHandler = std::function<void(Component& sender)>;

// The font of a control. Height is in pixels; negative means character height.
struct Font {
    std::string name = "Arial";
    int height = -13;
    bool bold = false, italic = false;
    COLORREF color = CLR_INVALID;  // CLR_INVALID: the system window-text colour
    BYTE charset = DEFAULT_CHARSET;

    // Size in points at 96 dots per inch.
    int Size() const;
    void SetSize(int points);
    COLORREF Resolved() const;  // color with CLR_INVALID resolved
    // The font at dpi: the height is the design's, in pixels at 96 dpi, and scaled
    // like every other size. The caller owns the font.
    HFONT Create(int dpi = 96) const;
};

// The upper case of a UTF-16 code unit, as accelerator keys compare (the system's
// case mapping, so that "&ü" answers to "Ü" as "&a" to "A").
wchar_t ToUpperKey(wchar_t c);

inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kGray = RGB(128, 128, 128);

// A windowless control drawn by its form in stacking order.
class Control : public Component {
public:
    Control(Form& owner, std::string name, RECT bounds);

    Form& Owner() const { return owner_; }
    // Place and size in the form's pixels, as drawn and pointed at: the design's
    // scaled to the form's dpi.
    const RECT& Bounds() const { return bounds_; }
    int Left() const { return bounds_.left; }
    int Top() const { return bounds_.top; }
    int Width() const { return bounds_.right - bounds_.left; }
    int Height() const { return bounds_.bottom - bounds_.top; }
    // Place and size of the design, in pixels at 96 dpi; these setters take it.
    const RECT& Design() const { return design_; }
    void SetTop(int top);
    void SetBounds(RECT bounds);
    // Places the control anew at the form's dpi (the form calls it when that changes).
    void Rescale() { Place(); }
    // A design size in the form's pixels.
    int Scaled(int designValue) const;

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint) { hint_ = std::move(hint); }
    // What a screen reader says of the control beyond its name: the text the screen
    // shows while it is pointed at. Unset: nothing.
    std::function<std::string()> Description;

    // Queues a repaint of the control's rectangle.
    void Invalidate() const;
    // Repaints the control's rectangle now.
    void Repaint() const;

    virtual void Paint(HDC dc) const = 0;
    // Where Paint covers everything below the control with opaque pixels, so that
    // the form need not draw what lies there; none by default.
    virtual std::optional<RECT> OpaqueArea() const { return std::nullopt; }
    virtual bool HitTest(POINT p) const;

    // Mouse routing from the form. Enter and Leave reach visible controls whether
    // enabled or not; the others reach enabled controls only.
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    virtual void MouseDown(MouseButton, ShiftState, POINT) {}
    virtual void MouseMove(ShiftState, POINT) {}
    virtual void MouseUp(MouseButton, POINT) {}
    // The press ended without a release on us (the capture went elsewhere): no click.
    virtual void CancelPress() {}
    // The key that clicks the control in upper case (a UTF-16 code unit), or 0.
    virtual wchar_t Accelerator() const { return 0; }
    // The keyboard focus may stop here (while the control is visible and enabled).
    virtual bool TakesFocus() const { return false; }
    virtual void Click() {}

    // What a screen reader hears of the control. The name: by default its hint.
    virtual std::string AccessibleName() const { return hint_; }
    // Its role (ROLE_SYSTEM_*): by default a picture.
    virtual long AccessibleRole() const;
    // Its state (STATE_SYSTEM_*): hidden, unavailable with itself or its form and, for
    // a control that takes the focus, focusable, focused and lit as the form has it.
    virtual long AccessibleState() const;

protected:
    virtual void EnabledChanged() {}
    // The pixel rectangle of the scaled design rectangle; a control sized to its
    // content measures itself here.
    virtual RECT Arrange(RECT scaled) const { return scaled; }
    // Bounds from the design and Arrange, redrawing both places when they differ.
    void Place();

private:
    Form& owner_;
    RECT design_;
    RECT bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    std::string hint_;
};

}  // namespace kestrix::ui
