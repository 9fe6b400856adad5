/*
 * Checks which button gets the keyboard focus next. NextFocus takes the places in design order,
 * the index of the current one if there is one, and a direction, and returns the index of the next
 * place that can take the focus. Places are visited by top, then by left, then by design order,
 * with a wrap at both ends. The first test covers single steps, the second a full round in both
 * directions.
 */
#include "core/FocusOrder.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrix {
namespace {

// Lets the tables use plain ints. It is turned into an empty optional before the call, and an
// empty result is turned back into it.
constexpr int kNone = -1;

// The main screen's buttons in design order: Abort, Install, Reg, Test, Shop, Support.
std::vector<FocusPlace> MainScreen() {
    // Each place is top, left and whether it can take the focus. Sorted by top, the indices are
    // visited as 1, 2, 3, 5, 4, 0.
    return {{464, 40, true}, {124, 40, true}, {182, 40, true}, {240, 40, true}, {352, 40, true}, {298, 40, true}};
}

TEST(NextFocus, VisitsTopToBottomSkipsWhatCannotTakeTheFocusAndWraps) {
    struct Case {
        const char* what;
        std::vector<FocusPlace> places;
        int current;  // kNone: nothing focused yet
        FocusStep step;
        int expected;  // kNone: no place
    };
    std::vector<FocusPlace> regDisabled = MainScreen();
    regDisabled[2].focusable = false;
    // Support hidden and Shop moved to its place (298): both at one top, design order decides.
    std::vector<FocusPlace> supportHidden = MainScreen();
    // Index 5 keeps its place in the order although it is hidden. At equal top and left it comes
    // after index 4, so going back from it leads to 4.
    supportHidden[4].top = 298;
    supportHidden[5].focusable = false;
    std::vector<FocusPlace> nothing = MainScreen();
    for (FocusPlace& p : nothing) p.focusable = false;
    std::vector<FocusPlace> onlyAbort = nothing;
    onlyAbort[0].focusable = true;
    // Two elements side by side on one row: the left one first.
    const std::vector<FocusPlace> row{{100, 300, true}, {100, 40, true}, {50, 500, true}};

    // In row, index 2 has the smallest top and comes first, followed by 1 and 0, which share a top
    // and differ in left.
    const Case cases[] = {
        {"first Next: the top button", MainScreen(), kNone, FocusStep::Next, 1},
        {"first Previous: the exit button at the bottom", MainScreen(), kNone, FocusStep::Previous, 0},
        {"Install to Reg", MainScreen(), 1, FocusStep::Next, 2},
        {"Test to Support: by place, not design order", MainScreen(), 3, FocusStep::Next, 5},
        {"Support to Shop", MainScreen(), 5, FocusStep::Next, 4},
        {"Shop to Abort", MainScreen(), 4, FocusStep::Next, 0},
        {"Abort wraps to Install", MainScreen(), 0, FocusStep::Next, 1},
        {"Install back wraps to Abort", MainScreen(), 1, FocusStep::Previous, 0},
        {"Abort back to Shop", MainScreen(), 0, FocusStep::Previous, 4},
        {"a disabled button is skipped going down", regDisabled, 1, FocusStep::Next, 3},
        {"a disabled button is skipped going up", regDisabled, 3, FocusStep::Previous, 1},
        {"a hidden button is skipped", supportHidden, 3, FocusStep::Next, 4},
        {"from the moved button on", supportHidden, 4, FocusStep::Next, 0},
        {"back from a button hidden since it had the focus", supportHidden, 5, FocusStep::Previous, 4},
        {"nothing to focus", nothing, kNone, FocusStep::Next, kNone},
        {"nothing left to focus", nothing, 2, FocusStep::Previous, kNone},
        {"one button wraps onto itself", onlyAbort, 0, FocusStep::Next, 0},
        {"one button, from one that can no longer take the focus", onlyAbort, 3, FocusStep::Previous, 0},
        {"same top: left to right", row, 1, FocusStep::Next, 0},
        {"same top: right to left going back", row, 0, FocusStep::Previous, 1},
        {"higher row first", row, kNone, FocusStep::Next, 2},
        {"no places", {}, kNone, FocusStep::Next, kNone},
    };
    for (const Case& c : cases) {
        const auto current = c.current == kNone ? std::nullopt : std::optional<std::size_t>(c.current);
        const auto next = NextFocus(c.places, current, c.step);
        EXPECT_EQ(next ? static_cast<int>(*next) : kNone, c.expected) << c.what;
    }
}

TEST(NextFocus, TabThroughTheTrialScreenWithAnEmptySlotVisitsEachButtonOnce) {
    // Test1Btn, BackBtn, Test2Btn ... Test6Btn in design order; slot 3 hidden.
    const std::vector<FocusPlace> trial{{128, 40, true}, {464, 40, true}, {184, 40, true}, {240, 40, false},
                                        {296, 40, true}, {352, 40, true}, {408, 40, true}};
    // Index 3 at top 240 is left out, and the BackBtn at index 1 comes last because of its top of
    // 464. The final 0 is the wrap to the start.
    const std::vector<std::size_t> down{0, 2, 4, 5, 6, 1, 0};
    std::optional<std::size_t> at;
    for (std::size_t expected : down) {
        at = NextFocus(trial, at, FocusStep::Next);
        // Stops the test before an empty result is dereferenced.
        ASSERT_TRUE(at);
        EXPECT_EQ(*at, expected);
    }
    // Starts one behind the last entry, because the focus already stands there. The first step
    // back thus wraps from index 0 to index 1.
    for (auto it = down.rbegin() + 1; it != down.rend(); ++it) {
        at = NextFocus(trial, at, FocusStep::Previous);
        ASSERT_TRUE(at);
        EXPECT_EQ(*at, *it);
    }
}

}  // namespace
}  // namespace kestrix
