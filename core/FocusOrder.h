// The order in which the keyboard visits a screen's buttons, and the button the focus
// goes to from where it stands.
#pragma once
#include <cstddef>
#include <optional>
#include <span>

namespace kestrix {

// Where an element stands on its screen, and whether the focus may stop there now
// (a button that is shown and enabled).
struct FocusPlace {
    int top = 0;
    int left = 0;
    bool focusable = false;
};

enum class FocusStep { Next, Previous };

// The place after (Next) or before (Previous) current, in screen order (top to bottom,
// left to right where tops are equal, design order where places are equal), that may
// take the focus, wrapping round at either end. Without a current place, the first
// (Next) or the last (Previous) one. A current place that may no longer take the
// focus still counts as a position. No place when none may take the focus.
std::optional<std::size_t> NextFocus(std::span<const FocusPlace> places, std::optional<std::size_t> current,
                                     FocusStep step);

}  // namespace kestrix
