// Every header check must answer for any bytes: no read outside the data, and
// whatever passes stays inside the limits the decoders rely on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/PictureHeaders.h"

using namespace kestrix::headers;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes file(data, size);
    const int fault = CheckJpeg(file);
    if (fault < 0 || fault > 130) std::abort();  // an IJG message number or 0
    if (fault == jpeg::kOk && JpegDecodeFailure(file) == jpeg::kOk) std::abort();
    CheckBitmap(file);
    if (const auto icon = PickIconImage(file, 32)) {
        if (icon->offset > size || icon->size > size - icon->offset) std::abort();
    }
    if (const auto wmf = ReadPlaceableMetafile(file)) {
        if (size < PlaceableMetafile::kHeaderSize) std::abort();
    }
    if (const auto emf = ReadEnhancedMetafile(file)) {
        if (emf->bytes > size) std::abort();
    }
    return 0;
}
