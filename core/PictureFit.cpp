#include "core/PictureFit.h"

#include <cstdint>

namespace kestrix {

Size FitProportional(Size picture, Size box) {
    if (picture.width <= 0 || picture.height <= 0 || box.width <= 0 || box.height <= 0) return {};
    const std::int64_t pw = picture.width, ph = picture.height;
    const std::int64_t bw = box.width, bh = box.height;
    // Integer arithmetic, so the limiting side fills the box exactly and the other side
    // is truncated without floating-point rounding pushing it one pixel either way.
    if (pw * bh >= ph * bw) return {box.width, static_cast<int>(ph * bw / pw)};
    return {static_cast<int>(pw * bh / ph), box.height};
}

}  // namespace kestrix
