// A screen: a borderless top-level window that owns its components, draws its
// windowless controls in stacking order into each double-buffered paint and routes
// the mouse to the topmost visible control under the pointer. Its design is in
// pixels at 96 dpi; it is shown at the dpi of its monitor (FormScale.cpp).
#pragma once
#include <windows.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/FocusOrder.h"
#include "ui/Control.h"
#include "ui/Window.h"
#include "winapi/Scoped.h"

namespace kestrix::ui {

class AccessibleScreen;
class Timer;

class Form : public Window {
public:
    Form(std::string name, int clientWidth, int clientHeight);
    ~Form() override;

    const std::string& Name() const { return name_; }

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    int Left() const;
    int Top() const;
    void SetLeft(int left);
    void SetTop(int top);

    bool Visible() const;
    // Shows and activates the form; the main form is centred on its first showing.
    void Show();
    void Hide();
    // Closing the main form ends the program; any other form is only hidden.
    void Close();
    bool Enabled() const;
    // Enabling the form again looks where the pointer is now (RefreshHover): what
    // it pointed at before a wait gets its leave, what it points at now its enter.
    void SetEnabled(bool enabled);
    // Brings the hover state up to the pointer's place, as a pointer movement would.
    void RefreshHover();

    // The resolution the form is drawn at (96: the design's pixels).
    int Dpi() const { return dpi_; }
    // A design size or place in the form's pixels.
    int Scale(int designValue) const;
    // Draws the form at dpi: its size, every control's place and size, and the
    // fonts scaled from the design; the form keeps its top-left corner.
    void SetDpi(int dpi);

    // Components in creation (design) order, controls in stacking order.
    const std::vector<Component*>& Components() const { return components_; }
    template <typename T, typename... Args>
    T& Add(Args&&... args) {
        auto owned = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *owned;
        Adopt(std::move(owned));
        return ref;
    }
    // Stacking order differs from design order on some screens.
    void SetStackingOrder(std::vector<Control*> bottomToTop) { stacking_ = std::move(bottomToTop); }

    // Marks r for drawing again at the next paint.
    void InvalidateRect(const RECT& r) const;
    void UpdateNow() const;

    std::function<void()> OnActivate;
    // The system asks the form to close (Alt+F4, the window manager, the task bar);
    // without a handler the form closes (Close).
    std::function<void()> OnCloseRequest;
    MouseDownHandler OnMouseDown;

    // The control the pointer is over (null for the form itself).
    Control* HoveredControl() const { return hovered_; }
    // The control that gives its pointed-at feedback: the one the pointer or the
    // keyboard focus came to last (the same as HoveredControl while only the pointer is used).
    Control* LitControl() const { return lit_; }
    Control* ControlAt(POINT p) const;

    // The keyboard (KeyboardFocus.cpp): Tab and Down move the focus to the next
    // button in screen order, Shift+Tab and Up to the previous one, wrapping round;
    // Enter and Space press it; Escape runs OnCancel. Nothing has the focus before the
    // first key, so a screen used with the pointer alone looks and acts as ever.
    Control* FocusedControl() const { return focused_; }
    // Moves the focus to control, which gives its pointed-at feedback; screen readers hear of it.
    void SetFocusedControl(Control& control);
    void MoveFocus(FocusStep step);
    // The focus rectangle shows only once the keyboard has been used on the form.
    bool ShowsFocusCues() const { return focusCues_; }
    // Escape: the screen's way back (or out).
    std::function<void()> OnCancel;

    // Accessibility: a screen reader presses control, or moves the focus to it; done
    // from the message loop, not inside the reader's call.
    enum class AccessibleAction { Press, Focus };
    void RequestAction(const Control& control, AccessibleAction action);

    // Paints area of the client area into dc (tests and benchmarks use it); what an
    // opaque picture covers is not drawn below it.
    void PaintTo(HDC dc, const RECT& area) const;
    // Paints area onto dc through a small off-screen buffer, a band of rows at a
    // time, as the window's own paint does.
    void PaintInBands(HDC dc, const RECT& area) const;

    // Timers tick on their form's window (see Timer).
    UINT_PTR StartTimer(Timer& timer, UINT intervalMs);
    void StopTimer(UINT_PTR id);

protected:
    // A screen answers a message itself by overriding this and handing on the rest.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Adopt(std::unique_ptr<Component> component);
    void OnPaint();
    void OnMouseMoveMessage(WPARAM wParam, POINT p);
    void OnButtonDown(MouseButton button, WPARAM wParam, POINT p);
    void OnButtonUp(MouseButton button, POINT p);
    void SetHovered(Control* control);
    void Light(Control* control);
    void TrackLeave();
    bool OnCharacter(wchar_t c);
    bool OnKeyDown(WPARAM key, LPARAM flags);
    void ShowFocusCues();
    void NotifyFocus(const Control& control);
    void UpdateFocusCues(WPARAM state);
    void PressFocused();
    void RunAction(WPARAM childId, LPARAM action);
    LRESULT AnswerAccessibility(WPARAM flags, LPARAM objectId);
    void DisconnectAccessibility();
    void Activated();
    void Rescale(int dpi);
    LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);
    bool OnScaledSize(WPARAM wParam, LPARAM lParam) const;

    std::string name_;
    int designWidth_, designHeight_;
    int dpi_ = 96;
    std::map<UINT_PTR, Timer*> timers_;
    std::vector<std::unique_ptr<Component>> owned_;
    std::vector<Component*> components_;
    std::vector<Control*> stacking_;
    Control* hovered_ = nullptr;
    Control* lit_ = nullptr;
    Control* focused_ = nullptr;
    bool focusCues_ = false;
    AccessibleScreen* accessible_ = nullptr;  // one reference, made at a screen reader's first question
    Control* captured_ = nullptr;
    bool trackingLeave_ = false;
    bool shownBefore_ = false;
};

}  // namespace kestrix::ui
