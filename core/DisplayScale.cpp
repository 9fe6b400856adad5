/*
 * Scales in integers; the Box form builds on the int form.
 */
#include "core/DisplayScale.h"

#include <cstdint>

namespace kestrix {

int ScaleToDpi(int designValue, int dpi) {
    if (dpi <= 0 || dpi == kDesignDpi) return designValue;
    // 64 bits: no product of an int and a dpi overflows.
    const std::int64_t product = static_cast<std::int64_t>(designValue) * dpi;
    // At 144 dpi, 3 gives (432 + 48) / 96 = 5 and -3 gives -5.
    const std::int64_t half = kDesignDpi / 2;
    const std::int64_t rounded = product >= 0 ? (product + half) / kDesignDpi : -((-product + half) / kDesignDpi);
    return static_cast<int>(rounded);
}

Box ScaleToDpi(Box design, int dpi) {
    const int left = ScaleToDpi(design.left, dpi), top = ScaleToDpi(design.top, dpi);
    // At 144 dpi, edges 1 and 2 become 2 and 4; scaling the right edge itself would give 3.
    return {left, top, left + ScaleToDpi(design.right - design.left, dpi),
            top + ScaleToDpi(design.bottom - design.top, dpi)};
}

}  // namespace kestrix
