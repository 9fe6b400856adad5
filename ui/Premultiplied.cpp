/*
 * Hands 32-bit pixels to GDI in two ways: opaque ones go straight from memory to the device, while
 * those with alpha are first copied into a bitmap that can then be blended repeatedly.
 */
#include "ui/Premultiplied.h"

#include <algorithm>

#include "winapi/Scoped.h"

namespace kestrix::ui {

HBITMAP MakePremultipliedBitmap(const Pixels& pixels) {
    BITMAPINFO info{};
    // The negative height makes the rows run top down, so the first pixel lands in the top-left
    // corner.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), pixels.width, -pixels.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Rows of 32-bit pixels need no padding, so one run fills the section; bgra must not hold more
    // than width x height values.
    if (bitmap) std::copy(pixels.bgra.begin(), pixels.bgra.end(), static_cast<std::uint32_t*>(bits));
    return bitmap;
}

void DrawOpaquePixels(HDC dc, int x, int y, const Pixels& pixels) {
    if (pixels.bgra.empty()) return;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), pixels.width, -pixels.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    ::SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(pixels.width), static_cast<DWORD>(pixels.height), 0, 0, 0,
                        static_cast<UINT>(pixels.height), pixels.bgra.data(), &info, DIB_RGB_COLORS);
}

void BlendPremultiplied(HDC dc, int x, int y, HBITMAP bitmap, int width, int height) {
    if (!bitmap) return;
    winapi::UniqueMemoryDc source(::CreateCompatibleDC(dc));
    winapi::ScopedSelect select(source.Get(), bitmap);
    // At 255 only each pixel's own alpha counts: alpha 128 keeps 127/255 of what lies below.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // gdi32's own AlphaBlend (see GdiTransparentBlt in Picture.cpp).
    ::GdiAlphaBlend(dc, x, y, width, height, source.Get(), 0, 0, width, height, blend);
}

}  // namespace kestrix::ui
