// The colours the controls draw in: the design's own, or, while the customer's
// Windows has a contrast theme on (an accessibility setting), the theme's system
// colours throughout: text in its text colour on its window colour, a pointed-at
// button in its highlight colours, disabled text in its disabled-text colour, and no
// decoration behind text. Whether a theme is on is asked in one place,
// ContrastThemeOn; everything else follows from its answer.
#pragma once
#include <windows.h>

#include <functional>

namespace kestrix::ui {

// True when the system has a contrast theme on (SPI_GETHIGHCONTRAST), or when the
// environment variable KESTRIX_PROOF_CONTRAST is "1": only the proof sheet sets
// it, to show the screens in a theme's colours where the system cannot turn one on.
bool ContrastThemeOn();

class Theme {
public:
    // Asks ContrastThemeOn now and at every Refresh.
    Theme();

    // Asks whether a theme is on again (the system's colours or settings changed).
    void Refresh();
    // Where the answer comes from from now on (tests give it); asked at once.
    void AskWith(std::function<bool()> contrastOn);

    bool Contrast() const { return contrast_; }
    // The ground below every control: the button face, or the theme's window colour.
    COLORREF Ground() const;
    // Text the design draws in designed (CLR_INVALID: the window-text colour); the
    // theme's text colour under a theme.
    COLORREF Text(COLORREF designed) const;
    // A pointed-at, focused or pressed control under a theme: its ground and text.
    static COLORREF LitGround() { return ::GetSysColor(COLOR_HIGHLIGHT); }
    static COLORREF LitText() { return ::GetSysColor(COLOR_HIGHLIGHTTEXT); }
    // Disabled text under a theme.
    static COLORREF DisabledText() { return ::GetSysColor(COLOR_GRAYTEXT); }

private:
    std::function<bool()> contrastOn_;
    bool contrast_ = false;
};

}  // namespace kestrix::ui
