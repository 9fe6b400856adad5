// Glyphs: the buttons' bitmaps with the colour of their top-left pixel left out,
// at their own size through a mask, and at a display scale smoothed as
// premultiplied pixels and blended, so that the left-out colour leaves no fringe.
#include "ui/Picture.h"

#include <string>

#include "core/Errors.h"
#include "core/Messages.h"
#include "core/Resample.h"
#include "ui/Premultiplied.h"
#include "winapi/Scoped.h"

namespace kestrix::ui {

// The glyph at the size it was drawn at last: buttons draw one glyph at one size.
struct Glyph::Scaled {
    int width = 0, height = 0;
    winapi::UniqueBitmap bitmap;  // 32-bit premultiplied
};

namespace {

void DeleteBitmap(void* bitmap) {
    ::DeleteObject(static_cast<HBITMAP>(bitmap));
}

// Black on white in the target of a monochrome-to-colour blit keeps the mask's meaning.
constexpr DWORD kDestAndNotSource = 0x00220326;

BITMAPINFO TopDown32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    return info;
}

// The glyph as premultiplied pixels: its colours, opaque, where the mask is black;
// clear where it is white.
Pixels PremultipliedPixels(HBITMAP colour, HBITMAP mask, int width, int height) {
    const auto count = static_cast<std::size_t>(width) * height;
    Pixels pixels{width, height, std::vector<std::uint32_t>(count)};
    std::vector<std::uint32_t> left(count);
    BITMAPINFO info = TopDown32(width, height);
    winapi::ScopedGetDc screen(nullptr);
    ::GetDIBits(screen.Get(), colour, 0, height, pixels.bgra.data(), &info, DIB_RGB_COLORS);
    info = TopDown32(width, height);
    ::GetDIBits(screen.Get(), mask, 0, height, left.data(), &info, DIB_RGB_COLORS);
    for (std::size_t i = 0; i < count; ++i)
        pixels.bgra[i] = (left[i] & 0xFFFFFF) ? 0 : (pixels.bgra[i] & 0xFFFFFF) | 0xFF000000;
    return pixels;
}

}  // namespace

// The transparent colour is cut out once, into a mask, so that drawing is two plain
// blits instead of a colour-keyed one for every paint.
Glyph::Glyph(HBITMAP bitmap) : bitmap_(bitmap, DeleteBitmap), scaled_(std::make_shared<Scaled>()) {
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof info, &info);
    width_ = info.bmWidth;
    height_ = info.bmHeight;
    winapi::UniqueMemoryDc colour(::CreateCompatibleDC(nullptr));
    winapi::UniqueMemoryDc mono(::CreateCompatibleDC(nullptr));
    winapi::ScopedSelect selectColour(colour.Get(), bitmap);
    transparent_ = ::GetPixel(colour.Get(), 0, 0);
    HBITMAP mask = ::CreateBitmap(width_, height_, 1, 1, nullptr);
    mask_ = std::shared_ptr<void>(mask, DeleteBitmap);
    winapi::ScopedSelect selectMask(mono.Get(), mask);
    ::SetBkColor(colour.Get(), transparent_);
    ::BitBlt(mono.Get(), 0, 0, width_, height_, colour.Get(), 0, 0, SRCCOPY);
    ::SetTextColor(colour.Get(), RGB(0, 0, 0));
    ::SetBkColor(colour.Get(), RGB(255, 255, 255));
    ::BitBlt(colour.Get(), 0, 0, width_, height_, mono.Get(), 0, 0, kDestAndNotSource);
}

Glyph Glyph::FromResource(HINSTANCE module, int id) {
    auto bitmap = static_cast<HBITMAP>(
        ::LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap) throw Exception(messages::Format(messages::kResourceNotFound, {std::to_string(id)}));
    return Glyph(bitmap);
}

void Glyph::Draw(HDC dc, int x, int y) const {
    if (!bitmap_) return;
    winapi::UniqueMemoryDc source(::CreateCompatibleDC(dc));
    const COLORREF text = ::SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF back = ::SetBkColor(dc, RGB(255, 255, 255));
    {
        winapi::ScopedSelect selectMask(source.Get(), static_cast<HBITMAP>(mask_.get()));
        ::BitBlt(dc, x, y, width_, height_, source.Get(), 0, 0, SRCAND);
    }
    {
        winapi::ScopedSelect selectColour(source.Get(), static_cast<HBITMAP>(bitmap_.get()));
        ::BitBlt(dc, x, y, width_, height_, source.Get(), 0, 0, SRCPAINT);
    }
    ::SetTextColor(dc, text);
    ::SetBkColor(dc, back);
}

void Glyph::Draw(HDC dc, int x, int y, int width, int height) const {
    if (!bitmap_ || width <= 0 || height <= 0) return;
    if (width == width_ && height == height_) return Draw(dc, x, y);
    if (!scaled_->bitmap || scaled_->width != width || scaled_->height != height) {
        const Pixels pixels = PremultipliedPixels(static_cast<HBITMAP>(bitmap_.get()),
                                                  static_cast<HBITMAP>(mask_.get()), width_, height_);
        scaled_->bitmap.Reset(MakePremultipliedBitmap(ResamplePremultiplied(pixels, width, height)));
        scaled_->width = width;
        scaled_->height = height;
    }
    BlendPremultiplied(dc, x, y, scaled_->bitmap.Get(), width, height);
}

}  // namespace kestrix::ui

