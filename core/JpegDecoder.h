// Our own decoder for the common kind of JPEG file (baseline, grey or YCbCr, the
// usual chroma subsampling), decoding straight into the caller's 24-bit pixels.
// Files it does not take, and damaged ones, are left to the system's decoder.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/JpegFrame.h"

namespace kestrix::jpeg {

struct Size {
    int width = 0, height = 0;
};

// This decoder takes files of sequential Huffman coding with 8-bit samples
// (baseline, or extended with tables that fit), one component (grey) or three
// (YCbCr: a JFIF marker, an Adobe marker saying YCbCr, or no colour marker), the
// first component sampled 1x1, 2x1, 1x2 or 2x2 and the others 1x1, a single
// interleaved scan of every component (restart intervals allowed), followed by the
// end-of-image marker, and a size within headers::kMaxSide and kMaxPixels.
// ReadFrame (JpegFrame.h) gives the frame of such a file from its markers, read
// once, and nullopt for anything else.

// Decodes the frame's file into B,G,R rows, top down, `stride` bytes apart, for
// the frame's width and height. False when the coded data are damaged in any way
// (a code no table has, a coefficient past the block's end, a wrong restart
// marker, data ending before the last block or going on past it); the rows may
// then be written up to the damage. Nothing outside width * 3 bytes of each row
// is touched.
bool DecodeBaseline(const Frame& frame, std::span<const std::uint8_t> file, std::uint8_t* bgr, std::ptrdiff_t stride);

// For callers holding only the file (tests, fuzzers): the picture's size when this
// decoder takes it, and the decoding of it (false when it is not taken); each
// reads the markers again.
std::optional<Size> BaselineSize(std::span<const std::uint8_t> file);
bool DecodeBaseline(std::span<const std::uint8_t> file, std::uint8_t* bgr, std::ptrdiff_t stride);

}  // namespace kestrix::jpeg
