// From decoded blocks to pixels: the inverse transform of a block into 8 x 8
// samples, and the picture's rows in 24-bit B,G,R from its sample planes, with
// the chroma planes brought to full size by interpolating between neighbours.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrix::jpeg {

// The samples of one component: `width` x `height` of them lie in the picture.
// The plane holds only the two latest strips of block rows (one MCU row each), in
// turn: a row is written while the strip below it is decoded, and no more memory
// than that is needed, whatever the picture's height.
struct Plane {
    std::vector<std::uint8_t> samples;
    std::ptrdiff_t stride = 0;
    int width = 0, height = 0;
    int stripRows = 8;  // sample rows per MCU row

    std::uint8_t* Row(int y) { return samples.data() + RowOffset(y); }
    const std::uint8_t* Row(int y) const { return samples.data() + RowOffset(y); }

private:
    std::ptrdiff_t RowOffset(int y) const { return ((y / stripRows) % 2 * stripRows + y % stripRows) * stride; }
};

// Dequantised coefficients of a block (row by row) to samples, level-shifted and
// limited to 0..255. `last` is the zigzag index of the last coefficient not zero:
// 0 lets a block of only its DC term be filled flat.
void InverseDct(const std::int32_t* coefficients, int last, std::uint8_t* out, std::ptrdiff_t stride);

// Writes picture rows from decoded planes. Chroma samples of 2x1 and 2x2 pictures
// are interpolated 3/4 from the nearer and 1/4 from the farther neighbour in each
// direction that is subsampled, with the edge samples repeated.
class RowWriter {
public:
    // `planes` has one (grey) or three (Y, Cb, Cr) entries; h and v are the luma
    // sampling factors (the chroma ones are 1).
    RowWriter(const std::vector<Plane>& planes, int width, int h, int v);

    // Rows [top, bottom) of the picture into `bgr`, each row `stride` bytes apart.
    void Write(int top, int bottom, std::uint8_t* bgr, std::ptrdiff_t stride);

private:
    void ChromaRow(const Plane& plane, int y, std::uint8_t* out);

    const std::vector<Plane>& planes_;
    int width_, h_, v_;
    std::vector<std::uint8_t> cb_, cr_;  // one row of full-size chroma
    std::vector<int> sums_;             // vertical sums of a chroma row, edges repeated
};

}  // namespace kestrix::jpeg
