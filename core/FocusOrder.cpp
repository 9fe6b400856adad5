/*
 * Sorts the indices of the places into screen order, then steps round that order from the current
 * one until a focusable place turns up. The result is an index into the caller's span, which stays
 * unsorted.
 */
#include "core/FocusOrder.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace kestrix {
namespace {

std::vector<std::size_t> ScreenOrder(std::span<const FocusPlace> places) {
    std::vector<std::size_t> order(places.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (places[a].top != places[b].top) return places[a].top < places[b].top;
        return places[a].left < places[b].left;
    });
    return order;
}

}  // namespace

std::optional<std::size_t> NextFocus(std::span<const FocusPlace> places, std::optional<std::size_t> current,
                                     FocusStep step) {
    const std::vector<std::size_t> order = ScreenOrder(places);
    const std::size_t count = order.size();
    if (count == 0) return std::nullopt;
    // Positions in screen order; "before the first" and "after the last" for no current place.
    std::size_t position = step == FocusStep::Next ? count - 1 : 0;
    // An index past the end counts as no current place.
    if (current && *current < count)
        position = static_cast<std::size_t>(std::find(order.begin(), order.end(), *current) - order.begin());
    for (std::size_t tried = 0; tried < count; ++tried) {
        // Adding count keeps Previous from going below 0 in unsigned arithmetic. With a current
        // place, the last try is that place itself, so a lone focusable one yields itself.
        position = step == FocusStep::Next ? (position + 1) % count : (position + count - 1) % count;
        if (places[order[position]].focusable) return order[position];
    }
    return std::nullopt;
}

}  // namespace kestrix
