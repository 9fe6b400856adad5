/*
 * Decodes a baseline JPEG into BGR rows, one row of MCUs at a time. Each block goes from the
 * entropy decoder through the inverse DCT into its component's plane, and the RowWriter turns
 * finished plane rows into picture rows. The planes hold just two strips, however tall the
 * picture, so decoding and writing must alternate. A false result can leave rows already written
 * in bgr.
 */
#include "core/JpegDecoder.h"

#include <algorithm>
#include <vector>

#include "core/JpegEntropy.h"
#include "core/JpegFrame.h"
#include "core/JpegPixels.h"

namespace kestrix::jpeg {

namespace {

int CeilDiv(int value, int by) { return (value + by - 1) / by; }

// Planes of two strips of whole MCUs for every component, and each one's samples
// in the picture.
std::vector<Plane> MakePlanes(const Frame& frame, int mcuColumns) {
    std::vector<Plane> planes(static_cast<std::size_t>(frame.componentCount));
    for (int c = 0; c < frame.componentCount; ++c) {
        const Component& component = frame.components[c];
        Plane& plane = planes[c];
        plane.stride = static_cast<std::ptrdiff_t>(mcuColumns) * component.h * 8;
        plane.stripRows = component.v * 8;
        plane.samples.resize(static_cast<std::size_t>(plane.stride) * 2 * plane.stripRows);
        // Rounds up: a picture 17 pixels wide, with h 1 of at most 2, has 9 samples across.
        plane.width = CeilDiv(frame.width * component.h, frame.MaxH());
        plane.height = CeilDiv(frame.height * component.v, frame.MaxV());
    }
    return planes;
}

// The blocks of one MCU: each component's h x v blocks in turn.
bool DecodeMcu(EntropyDecoder& entropy, const Frame& frame, std::vector<Plane>& planes, int column, int row) {
    alignas(16) std::int32_t coefficients[64];
    for (int c = 0; c < frame.componentCount; ++c) {
        const Component& component = frame.components[c];
        Plane& plane = planes[c];
        for (int by = 0; by < component.v; ++by) {
            for (int bx = 0; bx < component.h; ++bx) {
                // Each block starts from zeros, so no coefficient of the block before remains.
                std::fill(std::begin(coefficients), std::end(coefficients), 0);
                const int last = entropy.Block(c, coefficients);
                if (last < 0) return false;
                // Counted over the whole picture: MCU column 3 with h 2 and bx 1 starts at sample
                // 56.
                const int x = (column * component.h + bx) * 8, y = (row * component.v + by) * 8;
                InverseDct(coefficients, last, plane.Row(y) + x, plane.stride);
            }
        }
    }
    return true;
}

}  // namespace

// Decodes no pixels, so a size does not promise that DecodeBaseline succeeds.
std::optional<Size> BaselineSize(std::span<const std::uint8_t> file) {
    const std::optional<Frame> frame = ReadFrame(file);
    if (!frame) return std::nullopt;
    return Size{frame->width, frame->height};
}

bool DecodeBaseline(std::span<const std::uint8_t> file, std::uint8_t* bgr, std::ptrdiff_t stride) {
    const std::optional<Frame> frame = ReadFrame(file);
    return frame && DecodeBaseline(*frame, file, bgr, stride);
}

bool DecodeBaseline(const Frame& frame, std::span<const std::uint8_t> file, std::uint8_t* bgr, std::ptrdiff_t stride) {
    const int mcuWidth = 8 * frame.MaxH(), mcuHeight = 8 * frame.MaxV();
    const int mcuColumns = CeilDiv(frame.width, mcuWidth), mcuRows = CeilDiv(frame.height, mcuHeight);
    std::vector<Plane> planes = MakePlanes(frame, mcuColumns);
    EntropyDecoder entropy(frame, file);
    RowWriter writer(planes, frame.width, frame.MaxH(), frame.MaxV());
    // Rows are written as soon as the chroma rows below them are decoded, while
    // their samples are still in the cache.
    const int lookahead = frame.MaxV() - 1;
    int written = 0, mcusLeft = frame.restartInterval;
    for (int row = 0; row < mcuRows; ++row) {
        for (int column = 0; column < mcuColumns; ++column) {
            // With an interval of 4, the fifth MCU finds 0 left, restarts and itself uses one,
            // leaving 3. Checking before an MCU means that no restart is asked for behind the last
            // one.
            if (frame.restartInterval && mcusLeft-- == 0) {
                if (!entropy.Restart()) return false;
                mcusLeft = frame.restartInterval - 1;
            }
            if (!DecodeMcu(entropy, frame, planes, column, row)) return false;
        }
        // With MaxV 2 and height 40, the three passes stop before rows 15, 31 and 40: a strip's
        // last row waits for the chroma below it, except in the bottom strip, which has none
        // below.
        const int ready = row + 1 == mcuRows ? frame.height : std::min(frame.height, (row + 1) * mcuHeight - lookahead);
        writer.Write(written, ready, bgr, stride);
        written = ready;
    }
    return entropy.Finished();
}

}  // namespace kestrix::jpeg
