// Every header check must answer for any bytes: no read outside the data, and
// whatever passes stays inside the limits the decoders rely on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/JpegMarkers.h"
#include "core/PictureFile.h"
#include "core/PictureHeaders.h"

using namespace kestrix;
using namespace kestrix::headers;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes file(data, size);
    const jpeg::Markers markers = jpeg::ReadMarkers(file);
    if (markers.fault < 0 || markers.fault > 130) std::abort();  // an IJG message number or 0
    if (markers.fault == jpeg::kOk) {
        if (jpeg::DecodeFailure(file) == jpeg::kOk || markers.segments.empty()) std::abort();
        if (markers.width < 1 || markers.height < 1 || TooBig(markers.width, markers.height)) std::abort();
        if (markers.scanBegin > size || markers.segments.back().marker != 0xDA) std::abort();
    }
    for (const jpeg::Segment& segment : markers.segments)
        if (segment.data.data() < data || segment.data.data() + segment.data.size() > data + size) std::abort();
    if (const auto bitmap = ReadBitmapHeader(file)) {
        if (bitmap->width < 1 || bitmap->height < 1 || TooBig(bitmap->width, bitmap->height)) std::abort();
    }
    if (const auto icon = PickIconImage(file, 32)) {
        if (icon->offset > size || icon->size > size - icon->offset) std::abort();
    }
    if (const auto wmf = ReadPlaceableMetafile(file)) {
        if (size < PlaceableMetafile::kHeaderSize) std::abort();
    }
    if (const auto emf = ReadEnhancedMetafile(file)) {
        if (emf->bytes > size) std::abort();
    }
    // The checker's view of the same bytes under each extension answers too.
    for (const char* name : {"a.jpg", "a.bmp", "a.ico", "a.wmf", "a.emf", "a.png"}) {
        const PictureInfo info = InspectPicture(name, file);
        if (info.shown != info.failure.empty()) std::abort();
    }
    return 0;
}
