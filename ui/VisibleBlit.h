// Blits that copy only what a device context's clipping region lets show, one blit
// for each of its rectangles.
#pragma once
#include <windows.h>

namespace kestrix::ui {

// Copies the width x height pixels of source at 0,0 onto dc at x, y (SRCCOPY), one
// blit per rectangle of dc's clipping region. A blit between pixel formats converts
// everything within the bounds of what it may draw, so a picture with a hole cut
// out of its clipping (where an opaque picture lies above it) would otherwise
// convert the hole's pixels too. The pixels drawn are those of a single blit.
void BlitVisibleParts(HDC dc, int x, int y, int width, int height, HDC source);

}  // namespace kestrix::ui
