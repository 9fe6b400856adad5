// Drawing premultiplied 32-bit pixels (core/Resample.h) blended onto what lies
// below: how glyphs and pictures with a left-out colour are drawn at a display scale.
#pragma once
#include <windows.h>

#include "core/Resample.h"

namespace kestrix::ui {

// A 32-bit DIB section holding pixels; the caller owns it (null on failure).
HBITMAP MakePremultipliedBitmap(const Pixels& pixels);

// Copies opaque pixels (their alpha unused) onto dc at x, y.
void DrawOpaquePixels(HDC dc, int x, int y, const Pixels& pixels);

// Blends bitmap (32-bit premultiplied, width x height) onto dc at x, y.
void BlendPremultiplied(HDC dc, int x, int y, HBITMAP bitmap, int width, int height);

}  // namespace kestrix::ui
