// A screen: a borderless top-level window that owns its components, draws its
// windowless controls in stacking order into each double-buffered paint
// (FormPaint.cpp) and hands each message to the part of it that deals with it: the
// pointer (FormMouse), the keyboard (FormKeyboard), screen readers
// (FormAccessibility) and the display scale (FormScale). Its design is in pixels at
// 96 dpi; it is shown at the dpi of its monitor.
#pragma once
#include <windows.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/FocusOrder.h"
#include "ui/Control.h"
#include "ui/FormAccessibility.h"
#include "ui/FormKeyboard.h"
#include "ui/FormMouse.h"
#include "ui/FormScale.h"
#include "ui/Window.h"
#include "winapi/Scoped.h"

namespace kestrix::ui {

class PictureStore;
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
    void RefreshHover() { mouse_.RefreshHover(); }

    // The resolution the form is drawn at (96: the design's pixels).
    int Dpi() const { return scale_.Dpi(); }
    // A design size or place in the form's pixels.
    int Scale(int designValue) const { return scale_.Scale(designValue); }
    // Draws the form at dpi: its size, every control's place and size, and the
    // fonts scaled from the design; the form keeps its top-left corner.
    void SetDpi(int dpi) { scale_.SetDpi(dpi); }

    // Components in creation (design) order.
    const std::vector<Component*>& Components() const { return components_; }
    // The controls among them, in design order.
    const std::vector<Control*>& Controls() const { return controls_; }
    template <typename T, typename... Args>
    T& Add(Args&&... args) {
        auto owned = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *owned;
        Adopt(std::move(owned));
        return ref;
    }
    // The controls bottom to top, as drawn; design order unless a screen sets another.
    const std::vector<Control*>& StackingOrder() const { return stacking_; }
    void SetStackingOrder(std::vector<Control*> bottomToTop) { stacking_ = std::move(bottomToTop); }

    // Marks r for drawing again at the next paint.
    void InvalidateRect(const RECT& r) const;
    void UpdateNow() const;

    // Runs when the form becomes the active one after another (or first), outside
    // the activation message.
    std::function<void()> OnTakeOver;
    // The system asks the form to close (Alt+F4, the window manager, the task bar);
    // without a handler the form closes (Close).
    std::function<void()> OnCloseRequest;
    MouseDownHandler OnMouseDown;

    // The control the pointer is over (null for the form itself).
    Control* PointedAtControl() const { return mouse_.PointedAt(); }
    // The control that gives its pointed-at feedback: the one the pointer or the
    // keyboard focus came to last (the same as PointedAtControl while only the pointer is used).
    Control* LitControl() const { return mouse_.Lit(); }
    // The topmost visible control at p, or null.
    Control* ControlAt(POINT p) const;

    // The keyboard (FormKeyboard): Tab and Down move the focus to the next button in
    // screen order, Shift+Tab and Up to the previous one, wrapping round; Enter and
    // Space press it; Escape runs OnCancel.
    Control* FocusedControl() const { return keyboard_.Focused(); }
    // Moves the focus to control, which gives its pointed-at feedback; screen readers hear of it.
    void SetFocusedControl(Control& control) { keyboard_.SetFocused(control); }
    void MoveFocus(FocusStep step) { keyboard_.MoveFocus(step); }
    // The focus rectangle shows only once the keyboard has been used on the form.
    bool ShowsFocusCues() const { return keyboard_.ShowsCues(); }
    // Escape: the screen's way back (or out).
    std::function<void()> OnCancel;

    // Accessibility: a screen reader presses control, or moves the focus to it; done
    // from the message loop, not inside the reader's call.
    using AccessibleAction = ui::AccessibleAction;
    void RequestAction(const Control& control, AccessibleAction action) const {
        accessibility_.RequestAction(control, action);
    }

    // Paints area of the client area into dc (tests and benchmarks use it); what an
    // opaque picture covers is not drawn below it.
    void PaintTo(HDC dc, const RECT& area) const;
    // Paints area onto dc through a small off-screen buffer, a band of rows at a
    // time, as the window's own paint does.
    void PaintInBands(HDC dc, const RECT& area) const;

    // The pictures read ahead that the form's picture controls decode instead of
    // reading their files (null: none); store outlives the form.
    void ReadPicturesFrom(const PictureStore* store) { pictures_ = store; }
    const PictureStore* Pictures() const { return pictures_; }

    // Timers tick on their form's window (see Timer).
    UINT_PTR StartTimer(Timer& timer, UINT intervalMs);
    void StopTimer(UINT_PTR id);

protected:
    // A screen answers a message itself by overriding this and handing on the rest.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Adopt(std::unique_ptr<Component> component);
    // What the form answers itself: paint, timers, activation and closing.
    bool HandleOwnMessage(UINT message, WPARAM wParam, LRESULT& result);
    void OnPaint();
    // Draws what opaque controls with nothing above them show of area straight onto
    // dc, and gives the rectangles drawn.
    std::vector<RECT> PaintStraight(HDC dc, const RECT& area) const;
    // Draws area but the rectangles drawn off-screen, a band of rows at a time.
    void PaintRestInBands(HDC dc, const RECT& area, const std::vector<RECT>& drawn) const;
    LONG BandBottom(LONG top, LONG limit, const RECT& area) const;
    bool RunTimer(UINT_PTR id);
    void TakeOver();
    void RequestClose();

    std::string name_;
    std::map<UINT_PTR, Timer*> timers_;
    std::vector<std::unique_ptr<Component>> owned_;
    std::vector<Component*> components_;
    std::vector<Control*> controls_;
    std::vector<Control*> stacking_;
    bool shownBefore_ = false;
    const PictureStore* pictures_ = nullptr;
    // The parts, made before the window so that its first messages find them.
    FormMouse mouse_{*this};
    FormAccessibility accessibility_{*this};
    FormKeyboard keyboard_{*this, mouse_, accessibility_};
    FormScale scale_;
};

}  // namespace kestrix::ui
