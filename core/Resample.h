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

// The source pixels and weights that make each target pixel of a range along one
// axis: target pixel begin + i is made of the `count` source pixels from first[i]
// on, weighted by the count weights from i * count on. Every pixel has the same
// count (the most any pixel of the range needs, the rest of the weights 0), so
// that the inner loops have one length.
struct ResampleTaps {
    std::vector<int> first;
    std::vector<std::int16_t> weights;
    int count = 1;
};

// Resamples one source to one size part by part, as a paint asks for it band after
// band: the weights of every target column are worked out once, when it is made,
// not again for each part. Its parts are those of ResampleArea. The source's pixels
// must outlive it.
class Resampler {
public:
    Resampler(const PixelRows& source, int width, int height);
    // Whether it resamples these pixels to this size.
    bool Resamples(const PixelRows& source, int width, int height) const;
    // ResampleArea(source, width, height, area, reuse).
    Pixels Area(PixelArea area, Pixels reuse = {}) const;

private:
    PixelRows source_;
    int width_, height_;
    ResampleTaps columns_;
};

// The whole of source at width x height, as ResampleArea. An empty source or
// target size, or fewer pixels than the source's size says, gives an empty result.
Pixels ResamplePremultiplied(const Pixels& source, int width, int height);

}  // namespace kestrix
