// Glyphs: the buttons' bitmaps with the colour of their top-left pixel left out,
// at their own size through a mask, and at a display scale smoothed as
// premultiplied pixels and blended, so that the left-out colour leaves no fringe.
#include "ui/Picture.h"

#include <optional>
#include <string>

#include "core/Errors.h"
#include "core/Messages.h"
#include "core/Resample.h"
#include "ui/Premultiplied.h"
#include "winapi/Scoped.h"

namespace kestrix::ui {

// The glyph's bitmaps, made at its first use, each held in a memory DC of its own
// so that drawing is two blits and nothing else. The colour bitmap has its
// transparent pixels blacked out; the mask is monochrome, white where transparent.
struct Glyph::Image {
    HINSTANCE module = nullptr;  // with id: where the bitmap is still to be loaded from
    int id = 0;
    winapi::UniqueBitmap bitmap;  // until the first use, which hands it to colour
    std::optional<winapi::HeldBitmap> colour, mask;
    int width = 0, height = 0;
    COLORREF transparent = RGB(255, 255, 255);
    // The glyph at the size it was drawn at last: buttons draw one glyph at one size.
    winapi::UniqueBitmap scaled;  // 32-bit premultiplied
    int scaledWidth = 0, scaledHeight = 0;
};

namespace {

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

Glyph::Glyph(HBITMAP bitmap) : image_(std::make_shared<Image>()) {
    image_->bitmap.Reset(bitmap);
}

Glyph Glyph::FromResource(HINSTANCE module, int id) {
    if (!::FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(2) /* RT_BITMAP */))
        throw Exception(messages::kResourceNotFound, {std::to_string(id)});
    auto image = std::make_shared<Image>();
    image->module = module;
    image->id = id;
    return Glyph(std::move(image));
}

// The transparent colour is cut out once, into a mask, so that drawing is two plain
// blits instead of a colour-keyed one for every paint.
Glyph::Image& Glyph::Loaded() const {
    Image& image = *image_;
    if (image.mask) return image;
    if (image.module) {
        image.bitmap.Reset(static_cast<HBITMAP>(
            ::LoadImageW(image.module, MAKEINTRESOURCEW(image.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
        image.module = nullptr;
    }
    BITMAP info{};
    if (!image.bitmap || !::GetObjectW(image.bitmap.Get(), sizeof info, &info)) return image;
    image.width = info.bmWidth;
    image.height = info.bmHeight;
    const HDC colour = image.colour.emplace(image.bitmap.Release()).Dc();
    const HDC mono = image.mask.emplace(::CreateBitmap(image.width, image.height, 1, 1, nullptr)).Dc();
    image.transparent = ::GetPixel(colour, 0, 0);
    ::SetBkColor(colour, image.transparent);
    ::BitBlt(mono, 0, 0, image.width, image.height, colour, 0, 0, SRCCOPY);
    ::SetTextColor(colour, RGB(0, 0, 0));
    ::SetBkColor(colour, RGB(255, 255, 255));
    ::BitBlt(colour, 0, 0, image.width, image.height, mono, 0, 0, kDestAndNotSource);
    return image;
}

int Glyph::Width() const {
    return image_ ? Loaded().width : 0;
}

int Glyph::Height() const {
    return image_ ? Loaded().height : 0;
}

void Glyph::Draw(HDC dc, int x, int y) const {
    if (!image_) return;
    const Image& image = Loaded();
    if (!image.mask) return;
    const COLORREF text = ::SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF back = ::SetBkColor(dc, RGB(255, 255, 255));
    ::BitBlt(dc, x, y, image.width, image.height, image.mask->Dc(), 0, 0, SRCAND);
    ::BitBlt(dc, x, y, image.width, image.height, image.colour->Dc(), 0, 0, SRCPAINT);
    ::SetTextColor(dc, text);
    ::SetBkColor(dc, back);
}

void Glyph::Draw(HDC dc, int x, int y, int width, int height) const {
    if (!image_ || width <= 0 || height <= 0) return;
    Image& image = Loaded();
    if (!image.mask) return;
    if (width == image.width && height == image.height) return Draw(dc, x, y);
    if (!image.scaled || image.scaledWidth != width || image.scaledHeight != height) {
        const Pixels pixels = image.colour->Unselected([&](HBITMAP colour) {
            return image.mask->Unselected(
                [&](HBITMAP mask) { return PremultipliedPixels(colour, mask, image.width, image.height); });
        });
        image.scaled.Reset(MakePremultipliedBitmap(ResamplePremultiplied(pixels, width, height)));
        image.scaledWidth = width;
        image.scaledHeight = height;
    }
    BlendPremultiplied(dc, x, y, image.scaled.Get(), width, height);
}

}  // namespace kestrix::ui

