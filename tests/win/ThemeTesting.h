// What the contrast tests give the program: a theme's system colours (set with
// SetSysColors, the old ones back at the end), the answer to "is a contrast theme
// on?" (Wine always says no), and a window's pixels as shown.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "ui/Application.h"
#include "ui/Form.h"
#include "PictureTesting.h"

namespace kestrix::test {

struct ThemeColours {
    const char* name;
    COLORREF window, text, highlight, highlightText, grayText;
};

// A theme gives buttons and dialogs its window colours too (the message boxes).
inline constexpr int kThemeElements = 7;

// The colours of Windows' dark and light contrast themes.
inline constexpr ThemeColours kDarkTheme{"dark", RGB(0, 0, 0), RGB(255, 255, 255), RGB(26, 235, 255), RGB(0, 0, 0),
                                         RGB(63, 242, 63)};
inline constexpr ThemeColours kLightTheme{"light", RGB(255, 255, 255), RGB(0, 0, 0), RGB(55, 0, 110),
                                          RGB(255, 255, 255), RGB(96, 0, 0)};

// The system's colours of a theme while the object lives.
class SystemColours {
public:
    explicit SystemColours(const ThemeColours& theme) {
        for (std::size_t i = 0; i < kElements.size(); ++i) saved_[i] = ::GetSysColor(kElements[i]);
        Use(theme);
    }
    ~SystemColours() { ::SetSysColors(static_cast<int>(kElements.size()), kElements.data(), saved_.data()); }
    SystemColours(const SystemColours&) = delete;
    SystemColours& operator=(const SystemColours&) = delete;

    void Use(const ThemeColours& theme) {
        const std::array<COLORREF, kThemeElements> colours{theme.window, theme.text, theme.highlight,
                                                           theme.highlightText, theme.grayText, theme.window,
                                                           theme.text};
        ASSERT_TRUE(::SetSysColors(static_cast<int>(kElements.size()), kElements.data(), colours.data()));
    }

private:
    static constexpr std::array<int, kThemeElements> kElements{
        COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT, COLOR_BTNFACE, COLOR_BTNTEXT};
    std::array<COLORREF, kThemeElements> saved_{};
};

// The application's answer to "is a contrast theme on?" given by the test while the
// object lives; the system's question again at the end.
class GivenContrastTheme {
public:
    explicit GivenContrastTheme(bool on) : on_(on) {
        ui::Application::Instance().CurrentTheme().AskWith([this] { return on_; });
    }
    ~GivenContrastTheme() { ui::Application::Instance().CurrentTheme().AskWith(ui::ContrastThemeOn); }
    GivenContrastTheme(const GivenContrastTheme&) = delete;
    GivenContrastTheme& operator=(const GivenContrastTheme&) = delete;

    // What the system will answer from now on; the program hears of it by a message.
    void TurnOn(bool on) { on_ = on; }

private:
    bool on_;
};

// A window's client area as it is on the screen.
class ShownPixels {
public:
    explicit ShownPixels(const ui::Form& form) : width_(ClientWidth(form)), height_(ClientHeight(form)),
                                                 canvas_(width_, height_) {
        const winapi::ScopedGetDc window(form.Handle());
        ::BitBlt(canvas_.Dc(), 0, 0, width_, height_, window.Get(), 0, 0, SRCCOPY);
    }
    COLORREF At(int x, int y) const { return canvas_.At(x, y); }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    static int ClientWidth(const ui::Form& form) {
        RECT r;
        ::GetClientRect(form.Handle(), &r);
        return r.right;
    }
    static int ClientHeight(const ui::Form& form) {
        RECT r;
        ::GetClientRect(form.Handle(), &r);
        return r.bottom;
    }
    int width_, height_;
    ui::picture_testing::Canvas canvas_;
};

// True when c lies between ground and ink, as a smoothed edge of text in ink on
// ground does: every channel the same share of the way from one to the other.
inline bool IsBlend(COLORREF c, COLORREF ground, COLORREF ink) {
    const int channels[3][3] = {{GetRValue(c), GetRValue(ground), GetRValue(ink)},
                                {GetGValue(c), GetGValue(ground), GetGValue(ink)},
                                {GetBValue(c), GetBValue(ground), GetBValue(ink)}};
    double low = 0, high = 1;
    for (const auto& ch : channels) {
        const int value = ch[0], from = ch[1], to = ch[2];
        if (std::abs(to - from) < 24) {
            if (std::abs(value - from) > 12) return false;
            continue;
        }
        const double share = static_cast<double>(value - from) / (to - from);
        low = std::max(low, share - 0.1);
        high = std::min(high, share + 0.1);
    }
    return low <= high;
}

// Every pixel of area is text in ink on ground, and some are ink; pixels within the
// rectangles of skipped are passed over.
inline testing::AssertionResult TextOnGround(const ShownPixels& shown, const RECT& area, COLORREF ground,
                                             COLORREF ink, const std::vector<RECT>& skipped = {}) {
    int inked = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const POINT p{x, y};
            if (std::any_of(skipped.begin(), skipped.end(), [&](const RECT& r) { return ::PtInRect(&r, p); }))
                continue;
            const COLORREF c = shown.At(x, y);
            if (!IsBlend(c, ground, ink)) {
                char text[96];
                std::snprintf(text, sizeof text, "pixel %d,%d is %d,%d,%d", x, y, GetRValue(c), GetGValue(c),
                              GetBValue(c));
                return testing::AssertionFailure() << text;
            }
            if (IsBlend(c, ink, ink)) ++inked;
        }
    if (inked == 0) return testing::AssertionFailure() << "no text in the area";
    return testing::AssertionSuccess();
}

}  // namespace kestrix::test
