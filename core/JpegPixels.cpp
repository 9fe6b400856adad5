#include "core/JpegPixels.h"

#include <algorithm>
#include <cstring>

namespace kestrix::jpeg {

namespace {

// Each row and column goes through the well-known fast factorisation of the
// 8-point transform with 12 multiplications (a rotation for the even terms, a
// butterfly sharing products for the odd ones), in fixed point with 13 fraction
// bits; its constants are sqrt(2) times sums of cos(k * pi / 16), named ck below.
constexpr std::uint32_t kFraction = 13;
constexpr std::uint32_t kC6 = 4433;           // c6
constexpr std::uint32_t kC2MinusC6 = 6270;    // c2 - c6
constexpr std::uint32_t kC2PlusC6 = 15137;    // c2 + c6
constexpr std::uint32_t kC3 = 9633;           // c3
constexpr std::uint32_t kOdd7 = 2446;         // -c1 + c3 + c5 - c7
constexpr std::uint32_t kOdd5 = 16819;        // c1 + c3 - c5 + c7
constexpr std::uint32_t kOdd3 = 25172;        // c1 + c3 + c5 - c7
constexpr std::uint32_t kOdd1 = 12299;        // c1 + c3 - c5 - c7
constexpr std::uint32_t kC3MinusC7 = 7373;    // c3 - c7
constexpr std::uint32_t kC1PlusC3 = 20995;    // c1 + c3
constexpr std::uint32_t kC3PlusC5 = 16069;    // c3 + c5
constexpr std::uint32_t kC3MinusC5 = 3196;    // c3 - c5

// The columns keep two bits more than the samples until the rows are done.
constexpr int kColumnShift = kFraction - 2;
constexpr std::uint32_t kColumnBias = 1u << (kColumnShift - 1);
// The rows remove the fraction, the columns' two bits and the 1/8 of the two
// passes; 128 shifts the level back.
constexpr int kRowShift = kFraction + 2 + 3;
constexpr std::uint32_t kRowBias = (1u << (kRowShift - 1)) + (128u << kRowShift);

std::uint8_t Clamp(std::int32_t value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// The sums are made in unsigned 32-bit arithmetic: damaged coefficients may
// overflow them, which then wraps (and gives some colour) instead of being
// undefined. Real pictures never come near.
std::int32_t Descale(std::uint32_t value, int shift) { return static_cast<std::int32_t>(value) >> shift; }

// One 8-point inverse transform: the even terms give the sums of output pairs
// n and 7-n, the odd terms their differences.
template <typename T>
void Transform8(const T* in, std::ptrdiff_t step, std::uint32_t bias, int shift, std::int32_t* out) {
    const auto x0 = static_cast<std::uint32_t>(in[0]), x1 = static_cast<std::uint32_t>(in[step]);
    const auto x2 = static_cast<std::uint32_t>(in[2 * step]), x3 = static_cast<std::uint32_t>(in[3 * step]);
    const auto x4 = static_cast<std::uint32_t>(in[4 * step]), x5 = static_cast<std::uint32_t>(in[5 * step]);
    const auto x6 = static_cast<std::uint32_t>(in[6 * step]), x7 = static_cast<std::uint32_t>(in[7 * step]);

    const std::uint32_t rotated = (x2 + x6) * kC6;
    const std::uint32_t even26 = rotated + x2 * kC2MinusC6, odd26 = rotated - x6 * kC2PlusC6;
    const std::uint32_t sum04 = ((x0 + x4) << kFraction) + bias, diff04 = ((x0 - x4) << kFraction) + bias;
    const std::uint32_t e0 = sum04 + even26, e3 = sum04 - even26;
    const std::uint32_t e1 = diff04 + odd26, e2 = diff04 - odd26;

    const std::uint32_t all = (x7 + x3 + x5 + x1) * kC3;
    const std::uint32_t p71 = (x7 + x1) * kC3MinusC7, p53 = (x5 + x3) * kC1PlusC3;
    const std::uint32_t q73 = all - (x7 + x3) * kC3PlusC5, q51 = all - (x5 + x1) * kC3MinusC5;
    const std::uint32_t o3 = x7 * kOdd7 - p71 + q73, o2 = x5 * kOdd5 - p53 + q51;
    const std::uint32_t o1 = x3 * kOdd3 - p53 + q73, o0 = x1 * kOdd1 - p71 + q51;

    out[0] = Descale(e0 + o0, shift);
    out[7] = Descale(e0 - o0, shift);
    out[1] = Descale(e1 + o1, shift);
    out[6] = Descale(e1 - o1, shift);
    out[2] = Descale(e2 + o2, shift);
    out[5] = Descale(e2 - o2, shift);
    out[3] = Descale(e3 + o3, shift);
    out[4] = Descale(e3 - o3, shift);
}

bool OnlyFirst(const std::int32_t* in, std::ptrdiff_t step) {
    for (int k = 1; k < 8; ++k)
        if (in[k * step]) return false;
    return true;
}

// 1.402 Cr, 1.772 Cb, and for green -0.34414 Cb - 0.71414 Cr, in units of 2^-16.
constexpr std::int32_t kCrToR = 91881, kCbToB = 116130, kCbToG = 22554, kCrToG = 46802;
constexpr std::int32_t kHalf = 1 << 15;

// Rows are converted in runs: first each channel on its own, which the compiler
// turns into vector code, then the channels interleaved into B,G,R.
constexpr int kRun = 64;

void ColourRow(const std::uint8_t* luma, const std::uint8_t* cb, const std::uint8_t* cr, int width,
               std::uint8_t* out) {
    std::uint8_t blue[kRun], green[kRun], red[kRun];
    for (int start = 0; start < width; start += kRun) {
        const int count = std::min(kRun, width - start);
        for (int i = 0; i < count; ++i) {
            const std::int32_t y = luma[start + i], u = cb[start + i] - 128, v = cr[start + i] - 128;
            blue[i] = Clamp(y + ((kCbToB * u + kHalf) >> 16));
            green[i] = Clamp(y + ((kHalf - kCbToG * u - kCrToG * v) >> 16));
            red[i] = Clamp(y + ((kCrToR * v + kHalf) >> 16));
        }
        for (int i = 0; i < count; ++i, out += 3) {
            out[0] = blue[i];
            out[1] = green[i];
            out[2] = red[i];
        }
    }
}

void GreyRow(const std::uint8_t* luma, int width, std::uint8_t* out) {
    for (int x = 0; x < width; ++x, out += 3) out[0] = out[1] = out[2] = luma[x];
}

}  // namespace

void InverseDct(const std::int32_t* coefficients, int last, std::uint8_t* out, std::ptrdiff_t stride) {
    if (last == 0) {
        // What the two passes give for a lone DC term: dc / 8 rounded.
        const std::uint8_t flat = Clamp(128 + Descale(static_cast<std::uint32_t>(coefficients[0]) + 4, 3));
        for (int y = 0; y < 8; ++y) std::memset(out + y * stride, flat, 8);
        return;
    }
    std::int32_t columns[64];
    for (int c = 0; c < 8; ++c) {
        if (OnlyFirst(coefficients + c, 8)) {
            const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(coefficients[c]) << 2);
            for (int y = 0; y < 8; ++y) columns[y * 8 + c] = value;
            continue;
        }
        std::int32_t column[8];
        Transform8(coefficients + c, 8, kColumnBias, kColumnShift, column);
        for (int y = 0; y < 8; ++y) columns[y * 8 + c] = column[y];
    }
    for (int y = 0; y < 8; ++y, out += stride) {
        const std::int32_t* row = columns + y * 8;
        if (OnlyFirst(row, 1)) {
            std::memset(out, Clamp(Descale((static_cast<std::uint32_t>(row[0]) << kFraction) + kRowBias, kRowShift)), 8);
            continue;
        }
        std::int32_t samples[8];
        Transform8(row, 1, kRowBias, kRowShift, samples);
        for (int x = 0; x < 8; ++x) out[x] = Clamp(samples[x]);
    }
}

RowWriter::RowWriter(const std::vector<Plane>& planes, int width, int h, int v)
    : planes_(planes), width_(width), h_(h), v_(v) {
    if (planes.size() == 3 && (h > 1 || v > 1)) {
        cb_.resize(static_cast<std::size_t>(width) + 1);
        cr_.resize(static_cast<std::size_t>(width) + 1);
        sums_.resize(static_cast<std::size_t>(planes[1].width) + 2);
    }
}

// Row y of the picture from a chroma plane, interpolated to the full width in `out`.
void RowWriter::ChromaRow(const Plane& plane, int y, std::uint8_t* out) {
    const int count = plane.width;
    if (v_ == 1) {  // across only: 3/4 of the nearer sample, 1/4 of the farther
        const std::uint8_t* row = plane.Row(y);
        for (int i = 0; i < count; ++i) {
            const int left = row[std::max(i - 1, 0)], here = 3 * row[i], right = row[std::min(i + 1, count - 1)];
            out[2 * i] = static_cast<std::uint8_t>((here + left + 1) >> 2);
            out[2 * i + 1] = static_cast<std::uint8_t>((here + right + 2) >> 2);
        }
        return;
    }
    const int j = y / 2;
    const std::uint8_t* near = plane.Row(j);
    const std::uint8_t* far = plane.Row(y % 2 ? std::min(j + 1, plane.height - 1) : std::max(j - 1, 0));
    if (h_ == 1) {  // down only
        const int bias = y % 2 ? 2 : 1;
        for (int i = 0; i < count; ++i) out[i] = static_cast<std::uint8_t>((3 * near[i] + far[i] + bias) >> 2);
        return;
    }
    int* sums = sums_.data() + 1;
    for (int i = 0; i < count; ++i) sums[i] = 3 * near[i] + far[i];
    sums[-1] = sums[0];
    sums[count] = sums[count - 1];
    for (int i = 0; i < count; ++i) {
        out[2 * i] = static_cast<std::uint8_t>((3 * sums[i] + sums[i - 1] + 8) >> 4);
        out[2 * i + 1] = static_cast<std::uint8_t>((3 * sums[i] + sums[i + 1] + 7) >> 4);
    }
}

void RowWriter::Write(int top, int bottom, std::uint8_t* bgr, std::ptrdiff_t stride) {
    for (int y = top; y < bottom; ++y) {
        std::uint8_t* out = bgr + y * stride;
        const std::uint8_t* luma = planes_[0].Row(y);
        if (planes_.size() == 1) {
            GreyRow(luma, width_, out);
        } else if (h_ == 1 && v_ == 1) {
            ColourRow(luma, planes_[1].Row(y), planes_[2].Row(y), width_, out);
        } else {
            ChromaRow(planes_[1], y, cb_.data());
            ChromaRow(planes_[2], y, cr_.data());
            ColourRow(luma, cb_.data(), cr_.data(), width_, out);
        }
    }
}

}  // namespace kestrix::jpeg
