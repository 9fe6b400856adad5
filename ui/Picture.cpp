#include "ui/Picture.h"

#include <shlwapi.h>
#include <wincodec.h>

#include <optional>
#include <vector>

#include "core/Errors.h"
#include "core/JpegDecoder.h"
#include "core/Messages.h"
#include "core/PictureFile.h"
#include "core/Resample.h"
#include "ui/Premultiplied.h"
#include "ui/VisibleBlit.h"
#include "winapi/Scoped.h"
#include "winapi/SystemError.h"
#include "winapi/Text.h"

namespace kestrix::ui {

namespace {

using headers::Bytes;

// Owns one reference to a COM object.
template <typename T>
struct ComRelease { void operator()(T* object) const { object->Release(); } };
template <typename T>
using ComOwner = std::unique_ptr<T, ComRelease<T>>;

// ---- decoded pixels

struct Dib {
    winapi::UniqueBitmap bitmap;
    int width = 0, height = 0;
    std::uint8_t* bits = nullptr;  // top-down rows of 24-bit BGR pixels
    int stride = 0;
};

// The first frame of the picture the bytes hold, read by the system's decoder of
// the given kind, or none. Needs COM on this thread, as the program's thread has it
// from its start. The decoder is asked for by its class, not found by probing
// every decoder the system has: that search costs more than the decoding.
ComOwner<IWICBitmapFrameDecode> FirstFrame(const CLSID& decoderClass, Bytes bytes) {
    IWICBitmapDecoder* rawDecoder = nullptr;
    if (FAILED(::CoCreateInstance(decoderClass, nullptr, CLSCTX_INPROC_SERVER, IID_IWICBitmapDecoder,
                                  reinterpret_cast<void**>(&rawDecoder))))
        throw Exception(messages::kPictureDecoderStartFailed, {});
    const ComOwner<IWICBitmapDecoder> decoder(rawDecoder);
    const ComOwner<IStream> stream(::SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size())));
    if (!stream || FAILED(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand))) return nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    if (FAILED(decoder->GetFrame(0, &frame))) return nullptr;
    return ComOwner<IWICBitmapFrameDecode>(frame);
}

// The frame's pixels as 24-bit BGR, converted only when it holds another format.
ComOwner<IWICBitmapSource> AsBgr24(IWICBitmapFrameDecode& frame) {
    WICPixelFormatGUID format{};
    if (SUCCEEDED(frame.GetPixelFormat(&format)) && IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
        frame.AddRef();
        return ComOwner<IWICBitmapSource>(&frame);
    }
    IWICImagingFactory* rawFactory = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                  reinterpret_cast<void**>(&rawFactory))))
        return nullptr;
    const ComOwner<IWICImagingFactory> factory(rawFactory);
    IWICFormatConverter* converter = nullptr;
    if (FAILED(factory->CreateFormatConverter(&converter))) return nullptr;
    ComOwner<IWICBitmapSource> owned(converter);
    if (FAILED(converter->Initialize(&frame, GUID_WICPixelFormat24bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        return nullptr;
    return owned;
}

// A 24-bit top-down DIB section of the given size, its pixels not yet written.
std::optional<Dib> MakeDib(int width, int height) {
    Dib dib{{}, width, height, nullptr, (width * 3 + 3) & ~3};
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    dib.bitmap.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dib.bitmap) return std::nullopt;
    dib.bits = static_cast<std::uint8_t*>(bits);
    return dib;
}

// Decodes straight into a 24-bit DIB section, so that drawing is a blit.
std::optional<Dib> DecodeToDib(const CLSID& decoderClass, Bytes bytes) {
    const ComOwner<IWICBitmapFrameDecode> frame = FirstFrame(decoderClass, bytes);
    if (!frame) return std::nullopt;
    UINT width = 0, height = 0;
    frame->GetSize(&width, &height);
    if (width == 0 || height == 0 || width > headers::kMaxSide || height > headers::kMaxSide) return std::nullopt;
    const ComOwner<IWICBitmapSource> pixels = AsBgr24(*frame);
    if (!pixels) return std::nullopt;
    std::optional<Dib> dib = MakeDib(static_cast<int>(width), static_cast<int>(height));
    if (!dib) return std::nullopt;
    const UINT size = static_cast<UINT>(dib->stride) * height;
    if (FAILED(pixels->CopyPixels(nullptr, static_cast<UINT>(dib->stride), size, dib->bits))) return std::nullopt;
    return dib;
}

// A baseline JPEG by our own decoder, straight into the DIB section: the common
// pictures need neither the system's imaging component nor a copy of their pixels.
// Its tables come from the markers the header check read. Any other file (or a
// damaged one) gives nothing, for the system's decoder.
std::optional<Dib> DecodeBaselineJpeg(const jpeg::Markers& markers, Bytes bytes) {
    const std::optional<jpeg::Frame> frame = jpeg::ReadFrame(markers, bytes);
    if (!frame) return std::nullopt;
    std::optional<Dib> dib = MakeDib(frame->width, frame->height);
    if (!dib || !jpeg::DecodeBaseline(*frame, bytes, dib->bits, dib->stride)) return std::nullopt;
    return dib;
}

// ---- the kinds of pictures

class RasterPicture final : public Picture {
public:
    RasterPicture(Dib dib, std::optional<COLORREF> transparent)
        : dib_(std::move(dib)), source_(dib_.bitmap.Release()), transparent_(transparent) {}
    int Width() const override { return dib_.width; }
    int Height() const override { return dib_.height; }
    bool Opaque() const override { return !transparent_; }

    void Draw(HDC dc, const RECT& dest) const override {
        const int w = dest.right - dest.left, h = dest.bottom - dest.top;
        if (!transparent_ && (w != dib_.width || h != dib_.height)) return DrawResampled(dc, dest, Rows());
        // gdi32's own export of TransparentBlt: msimg32, which also has it, is no
        // known DLL and would be looked for beside the program.
        if (transparent_)
            ::GdiTransparentBlt(dc, dest.left, dest.top, w, h, source_.Dc(), 0, 0, dib_.width, dib_.height, *transparent_);
        else
            BlitVisibleParts(dc, dest.left, dest.top, w, h, source_.Dc());
    }

    void DrawSmoothed(HDC dc, const RECT& dest) const override {
        const int w = dest.right - dest.left, h = dest.bottom - dest.top;
        if (!transparent_ || (w == dib_.width && h == dib_.height)) return Draw(dc, dest);
        const Pixels& keyed = KeyedPixels();
        DrawResampled(dc, dest, PixelRows{keyed.width, keyed.height, reinterpret_cast<const std::uint8_t*>(keyed.bgra.data()),
                                          static_cast<std::ptrdiff_t>(keyed.width) * 4, 4});
    }

private:
    PixelRows Rows() const { return PixelRows{dib_.width, dib_.height, dib_.bits, dib_.stride, 3}; }

    // Resampled by our own filter, and only the part of dest that dc shows: a paint
    // in bands works each pixel out once, and each band gives exactly its part of
    // the whole picture.
    void DrawResampled(HDC dc, const RECT& dest, const PixelRows& source) const {
        RECT clip{}, visible{};
        if (::GetClipBox(dc, &clip) == ERROR || !::IntersectRect(&visible, &dest, &clip)) return;
        const int width = dest.right - dest.left, height = dest.bottom - dest.top;
        if (!resampler_ || !resampler_->Resamples(source, width, height)) resampler_.emplace(source, width, height);
        band_ = resampler_->Area(PixelArea{visible.left - dest.left, visible.top - dest.top, visible.right - dest.left,
                                           visible.bottom - dest.top},
                                 std::move(band_));
        const Pixels& part = band_;
        if (transparent_) {
            winapi::UniqueBitmap scaled(MakePremultipliedBitmap(part));
            BlendPremultiplied(dc, visible.left, visible.top, scaled.Get(), part.width, part.height);
        } else {
            DrawOpaquePixels(dc, visible.left, visible.top, part);
        }
    }

    // The pixels as premultiplied ones, the left-out colour clear; made at the first
    // smoothed drawing and kept.
    const Pixels& KeyedPixels() const {
        if (keyed_) return *keyed_;
        Pixels pixels{dib_.width, dib_.height, std::vector<std::uint32_t>(static_cast<std::size_t>(dib_.width) * dib_.height)};
        const std::uint32_t key = GetRValue(*transparent_) << 16 | GetGValue(*transparent_) << 8 | GetBValue(*transparent_);
        for (int y = 0; y < dib_.height; ++y) {
            const std::uint8_t* row = dib_.bits + static_cast<std::size_t>(y) * dib_.stride;
            for (int x = 0; x < dib_.width; ++x) {
                const std::uint32_t rgb = row[3 * x + 2] << 16 | row[3 * x + 1] << 8 | row[3 * x];
                pixels.bgra[static_cast<std::size_t>(y) * dib_.width + x] = rgb == key ? 0 : rgb | 0xFF000000;
            }
        }
        return keyed_.emplace(std::move(pixels));
    }

    Dib dib_;  // its bitmap handed to source_
    winapi::HeldBitmap source_;  // drawn in every band of every paint
    std::optional<COLORREF> transparent_;
    mutable std::optional<Pixels> keyed_;
    // The last band's resampled pixels: their memory serves the next band.
    mutable Pixels band_;
    // The weights of the columns at the size last drawn, for every band drawn there.
    mutable std::optional<Resampler> resampler_;
};

class IconPicture final : public Picture {
public:
    IconPicture(winapi::UniqueIcon icon, int width, int height) : icon_(std::move(icon)), width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Draw(HDC dc, const RECT& dest) const override {
        ::DrawIconEx(dc, dest.left, dest.top, icon_.Get(), dest.right - dest.left, dest.bottom - dest.top, 0,
                     nullptr, DI_NORMAL);
    }

private:
    winapi::UniqueIcon icon_;
    int width_, height_;
};

class MetafilePicture final : public Picture {
public:
    MetafilePicture(winapi::UniqueEnhMetaFile metafile, int width, int height)
        : metafile_(std::move(metafile)), width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Draw(HDC dc, const RECT& dest) const override { ::PlayEnhMetaFile(dc, metafile_.Get(), &dest); }

private:
    winapi::UniqueEnhMetaFile metafile_;
    int width_, height_;
};

// ---- decoding by kind, after the core's header checks

std::unique_ptr<Picture> DecodeJpeg(const PictureHeader& header, Bytes bytes) {
    std::optional<Dib> dib = DecodeBaselineJpeg(header.jpeg, bytes);
    if (!dib) dib = DecodeToDib(CLSID_WICJpegDecoder, bytes);
    if (!dib) ThrowUndecodable(header.kind, bytes);
    return std::make_unique<RasterPicture>(std::move(*dib), std::nullopt);
}

std::unique_ptr<Picture> DecodeBitmap(const PictureHeader& header, Bytes bytes) {
    auto dib = DecodeToDib(CLSID_WICBmpDecoder, bytes);
    if (!dib) ThrowUndecodable(header.kind, bytes);
    const std::uint8_t* bottomLeft = dib->bits + static_cast<std::size_t>(dib->height - 1) * dib->stride;
    const COLORREF transparent = RGB(bottomLeft[2], bottomLeft[1], bottomLeft[0]);
    return std::make_unique<RasterPicture>(std::move(*dib), transparent);
}

std::unique_ptr<Picture> DecodeIcon(const PictureHeader& header, Bytes bytes) {
    const headers::IconImage& image = header.icon;
    auto* data = const_cast<PBYTE>(bytes.data() + image.offset);
    winapi::UniqueIcon icon(::CreateIconFromResourceEx(data, static_cast<DWORD>(image.size), TRUE, 0x00030000,
                                               image.width, image.height, LR_DEFAULTCOLOR));
    if (!icon) ThrowUndecodable(header.kind, bytes);
    return std::make_unique<IconPicture>(std::move(icon), image.width, image.height);
}

std::unique_ptr<Picture> DecodeWinMetafile(const PictureHeader& header, Bytes bytes) {
    const MetafileExtent extent = HundredthsOfMm(header.placeable);
    const METAFILEPICT picture{MM_ANISOTROPIC, extent.width, extent.height, nullptr};
    const Bytes records = bytes.subspan(headers::PlaceableMetafile::kHeaderSize);
    winapi::UniqueEnhMetaFile metafile(::SetWinMetaFileBits(static_cast<UINT>(records.size()), records.data(), nullptr,
                                                    &picture));
    if (!metafile) ThrowUndecodable(header.kind, bytes);
    return std::make_unique<MetafilePicture>(std::move(metafile), header.width, header.height);
}

std::unique_ptr<Picture> DecodeEnhMetafile(const PictureHeader& header, Bytes bytes) {
    winapi::UniqueEnhMetaFile metafile(::SetEnhMetaFileBits(static_cast<UINT>(header.enhanced.bytes), bytes.data()));
    if (!metafile) ThrowUndecodable(header.kind, bytes);
    return std::make_unique<MetafilePicture>(std::move(metafile), header.width, header.height);
}

// The picture in bytes, of the given kind: its headers checked by the core, then
// decoded by the kind's decoder.
std::unique_ptr<Picture> Decode(PictureKind kind, Bytes bytes) {
    const int iconSize = kind == PictureKind::Icon ? ::GetSystemMetrics(SM_CXICON) : 0;
    const PictureHeader header = ReadPictureHeader(kind, bytes, iconSize);
    switch (kind) {
    case PictureKind::Jpeg: return DecodeJpeg(header, bytes);
    case PictureKind::Bitmap: return DecodeBitmap(header, bytes);
    case PictureKind::Icon: return DecodeIcon(header, bytes);
    case PictureKind::WinMetafile: return DecodeWinMetafile(header, bytes);
    case PictureKind::EnhMetafile: return DecodeEnhMetafile(header, bytes);
    }
    ThrowUndecodable(kind, bytes);
}

}  // namespace

std::vector<std::uint8_t> ReadPictureFile(const std::string& path) {
    winapi::UniqueHandle file(::CreateFileW(winapi::Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) winapi::ThrowFileOpenError(path, ::GetLastError());
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.Get(), &size)) winapi::ThrowFileOpenError(path, ::GetLastError());
    if (static_cast<ULONGLONG>(size.QuadPart) > kMaxPictureFileSize)
        winapi::ThrowFileOpenError(path, ERROR_NOT_ENOUGH_MEMORY);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    if (!bytes.empty() && !::ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
        winapi::ThrowFileOpenError(path, ::GetLastError());
    bytes.resize(read);
    return bytes;
}

std::unique_ptr<Picture> Picture::LoadFromFile(const std::string& path) {
    const PictureKind kind = PictureKindOf(path);  // an unknown extension fails before the file is opened
    const std::vector<std::uint8_t> bytes = ReadPictureFile(path);
    return Decode(kind, bytes);
}

std::unique_ptr<Picture> Picture::LoadFromBytes(const std::string& path, Bytes bytes) {
    return Decode(PictureKindOf(path), bytes);
}

std::unique_ptr<Picture> Picture::LoadJpegResource(HINSTANCE module, int id) {
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (!data) throw Exception(messages::kResourceNotFound, {std::to_string(id)});
    return Decode(PictureKind::Jpeg, Bytes(static_cast<const std::uint8_t*>(data), ::SizeofResource(module, found)));
}

}  // namespace kestrix::ui
