// Resampling of pictures with transparency to another size, for drawing at a
// display scale. Pixels are 32-bit premultiplied BGRA (blue in the low byte, alpha
// in the high byte, every colour at most its alpha): a transparent pixel is all
// zero and adds nothing to its neighbours, so the colour that was keyed out never
// bleeds into an edge as a fringe.
#pragma once
#include <cstdint>
#include <vector>

namespace kestrix {

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> bgra;  // rows top down, width pixels each
};

// source at width x height with a tent filter: linear between the source pixels
// when enlarging, and when reducing a weighted mean over twice each target pixel's
// span, so that no detail is simply dropped. An empty source or target size gives
// an empty result.
Pixels ResamplePremultiplied(const Pixels& source, int width, int height);

}  // namespace kestrix
