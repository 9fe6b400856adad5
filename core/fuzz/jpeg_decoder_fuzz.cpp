// The decoder must answer for any bytes: no read outside the file, no write
// outside the rows it was given, and it decodes only what it said it takes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/JpegDecoder.h"

using namespace kestrix::jpeg;

namespace {

constexpr std::uint8_t kGuard = 0x5A;
constexpr int kGuardBytes = 5;
// Larger pictures are fine for the decoder but slow the fuzzer down.
constexpr long long kMaxFuzzPixels = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const std::optional<Size> picture = BaselineSize(file);
    if (!picture) {
        if (DecodeBaseline(file, nullptr, 0)) std::abort();
        return 0;
    }
    if (picture->width < 1 || picture->height < 1) std::abort();
    if (static_cast<long long>(picture->width) * picture->height > kMaxFuzzPixels) return 0;
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(picture->width) * 3 + kGuardBytes;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride) * (picture->height + 1), kGuard);
    DecodeBaseline(file, rows.data(), stride);
    for (int y = 0; y <= picture->height; ++y) {
        const auto row = rows.begin() + y * stride;
        const auto guard = y < picture->height ? row + picture->width * 3 : row;
        if (!std::all_of(guard, row + stride, [](std::uint8_t b) { return b == kGuard; })) std::abort();
    }
    return 0;
}
