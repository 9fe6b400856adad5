// Resampling of pictures with transparency to another size, for drawing at a
// display scale. Pixels are 32-bit premultiplied BGRA (blue in the low byte, alpha
// in the high byte, every colour at most its alpha): a transparent pixel is all
// zero and adds nothing to its neighbours, so the colour that was keyed out never
// bleeds into an edge as a fringe.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrix {

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> bgra;  // rows top down, width pixels each
};

// Rows of source pixels as they lie in memory: 3 bytes a pixel (B, G, R; opaque) or
// 4 (B, G, R, A premultiplied), rows top down, stride bytes apart.
struct PixelRows {
    int width = 0, height = 0;
    const std::uint8_t* bits = nullptr;
    std::ptrdiff_t stride = 0;
    int bytesPerPixel = 4;
};

// A part of the target: left/top inclusive, right/bottom exclusive.
struct PixelArea {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The part `area` of source resampled to width x height with a tent filter: linear
// between the source pixels when enlarging, and when reducing a weighted mean over
// twice each target pixel's span, so that no detail is simply dropped. The result
// holds premultiplied BGRA rows of the area's size (opaque sources give alpha 255),
// and every area gives exactly the pixels it covers in the whole result, so a
// picture drawn in bands shows no seams. The area is clipped to the target; an
// empty source, target or area, or another pixel size than 3 or 4, gives empty
// Pixels. Only the source rows and target columns the area needs are worked on.
// The result is made in reuse's memory when it is large enough: a caller drawing
// band after band hands the last band's pixels back, and no band needs memory
// the system must clear again.
Pixels ResampleArea(const PixelRows& source, int width, int height, PixelArea area, Pixels reuse = {});

// The whole of source at width x height, as ResampleArea. An empty source or
// target size, or fewer pixels than the source's size says, gives an empty result.
Pixels ResamplePremultiplied(const Pixels& source, int width, int height);

}  // namespace kestrix
