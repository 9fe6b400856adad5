// The display scale: every place and size of the screens' design is a number of
// pixels at 96 dots per inch, and at any other resolution it is multiplied by
// dpi / 96 with one rounding rule, halves away from zero (as MulDiv rounds). Places
// and sizes are scaled each on its own, so that every button keeps one size and a
// rectangle's right edge is its scaled left plus its scaled width.
#pragma once

namespace kestrix {

inline constexpr int kDesignDpi = 96;

// value * dpi / 96, rounded to the nearest whole pixel, halves away from zero.
// A dpi of 0 or below is taken as the design's.
int ScaleToDpi(int designValue, int dpi);

// A rectangle by its edges, in pixels.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The design rectangle at dpi: its place and its size scaled each on its own.
Box ScaleToDpi(Box design, int dpi);

}  // namespace kestrix
