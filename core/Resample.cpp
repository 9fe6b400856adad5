#include "core/Resample.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace kestrix {
namespace {

// Bytes are written straight into the 32-bit pixels: blue must be the first.
static_assert(std::endian::native == std::endian::little);

// Fixed point: the weights of one target pixel sum to exactly kOne along each
// axis, so a flat picture stays exactly flat. The pass across keeps 8 bits of
// fraction in 16-bit channels; the pass down rounds to whole bytes. All weights
// are at least 0 and every rounding is the same for colour and alpha, so a
// premultiplied colour can never come out above its alpha.
constexpr int kWeightBits = 14;
constexpr std::uint32_t kOne = 1u << kWeightBits;
constexpr int kAcrossShift = kWeightBits - 8;
constexpr int kDownShift = kWeightBits + 8;
constexpr std::uint16_t kOpaque = 255u << 8;  // alpha 255 after the pass across

// The source pixels and weights that make each target pixel of a range along
// one axis: target pixel begin + i is made of the count(i) source pixels from
// first[i] on, with the weights from start[i] on.
struct Taps {
    std::vector<int> first, start;  // start has one more entry, the end
    std::vector<std::uint32_t> weights;
    int Count(std::size_t i) const { return start[i + 1] - start[i]; }
    const std::uint32_t* Weights(std::size_t i) const { return weights.data() + start[i]; }
};

// Whole-number weights with the sum kOne, each within one of the exact weight:
// the rounded running total never goes down, so no weight goes below 0.
void AddRounded(const std::vector<double>& exact, int first, Taps& taps) {
    double sum = 0;
    for (double w : exact) sum += w;
    double total = 0;
    std::uint32_t previous = 0;
    std::vector<std::uint32_t> rounded;
    for (double w : exact) {
        total += w;
        const auto now = std::min(kOne, static_cast<std::uint32_t>(std::lround(total / sum * kOne)));
        rounded.push_back(now - previous);
        previous = now;
    }
    rounded.back() += kOne - previous;
    // Weights of 0 at either end would only cost time.
    auto begin = rounded.begin(), end = rounded.end();
    while (*begin == 0) ++begin;
    while (end[-1] == 0) --end;
    taps.first.push_back(first + static_cast<int>(begin - rounded.begin()));
    taps.weights.insert(taps.weights.end(), begin, end);
    taps.start.push_back(static_cast<int>(taps.weights.size()));
}

// The taps of target pixels [begin, end) of `to` made from `from` source pixels.
// Each target pixel's taps depend on nothing but its own place, which is what
// makes any part equal to the same pixels of the whole.
Taps AxisTaps(int from, int to, int begin, int end) {
    const double scale = static_cast<double>(from) / to;
    const double radius = std::max(1.0, scale);
    Taps taps;
    taps.start.push_back(0);
    std::vector<double> exact;
    for (int i = begin; i < end; ++i) {
        const double centre = (i + 0.5) * scale - 0.5;
        const int lowest = static_cast<int>(std::ceil(centre - radius));
        const int highest = static_cast<int>(std::floor(centre + radius));
        const int first = std::clamp(lowest, 0, from - 1);
        exact.assign(static_cast<std::size_t>(std::clamp(highest, 0, from - 1) - first + 1), 0.0);
        for (int s = lowest; s <= highest; ++s) {
            // Beyond the edges the edge pixel repeats.
            exact[static_cast<std::size_t>(std::clamp(s, 0, from - 1) - first)] +=
                std::max(0.0, 1.0 - std::abs(s - centre) / radius);
        }
        AddRounded(exact, first, taps);
    }
    return taps;
}

// One source row resampled across into 16-bit B, G, R, A channels.
template <int kBytes>
void ResampleAcross(const std::uint8_t* row, const Taps& across, std::uint16_t* out) {
    constexpr std::uint32_t half = 1u << (kAcrossShift - 1);
    for (std::size_t x = 0; x + 1 < across.start.size(); ++x, out += 4) {
        const std::uint8_t* pixel = row + static_cast<std::ptrdiff_t>(across.first[x]) * kBytes;
        const std::uint32_t* weight = across.Weights(x);
        std::uint32_t b = half, g = half, r = half, a = half;
        for (int k = across.Count(x); k > 0; --k, pixel += kBytes, ++weight) {
            b += *weight * pixel[0];
            g += *weight * pixel[1];
            r += *weight * pixel[2];
            if constexpr (kBytes == 4) a += *weight * pixel[3];
        }
        out[0] = static_cast<std::uint16_t>(b >> kAcrossShift);
        out[1] = static_cast<std::uint16_t>(g >> kAcrossShift);
        out[2] = static_cast<std::uint16_t>(r >> kAcrossShift);
        out[3] = kBytes == 4 ? static_cast<std::uint16_t>(a >> kAcrossShift) : kOpaque;
    }
}

// The rows already resampled across, in a ring just deep enough for the most
// source rows any one target row of the area takes.
class AcrossRows {
public:
    AcrossRows(const PixelRows& source, Taps across, int depth)
        : source_(source), across_(std::move(across)), depth_(depth),
          channels_((across_.start.size() - 1) * 4),
          rows_(channels_ * static_cast<std::size_t>(depth)) {}

    std::size_t Channels() const { return channels_; }

    // Makes sure source rows [first, first + count) are there; they must come in
    // an order that never goes back.
    void Load(int first, int count) {
        for (int y = std::max(next_, first); y < first + count; ++y) {
            const std::uint8_t* row = source_.bits + static_cast<std::ptrdiff_t>(y) * source_.stride;
            if (source_.bytesPerPixel == 3) ResampleAcross<3>(row, across_, Row(y));
            else ResampleAcross<4>(row, across_, Row(y));
        }
        next_ = std::max(next_, first + count);
    }

    const std::uint16_t* Row(int y) const { return rows_.data() + channels_ * static_cast<std::size_t>(y % depth_); }

private:
    std::uint16_t* Row(int y) { return rows_.data() + channels_ * static_cast<std::size_t>(y % depth_); }

    const PixelRows& source_;
    const Taps across_;
    const int depth_;
    const std::size_t channels_;
    std::vector<std::uint16_t> rows_;
    int next_ = 0;
};

// One target row from the rows its taps name, written as bytes B, G, R, A.
void ResampleDown(const AcrossRows& rows, int first, int count, const std::uint32_t* weights,
                  std::vector<std::uint32_t>& sums, std::uint8_t* out) {
    const std::size_t channels = rows.Channels();
    const std::uint16_t* in = rows.Row(first);
    for (std::size_t c = 0; c < channels; ++c) sums[c] = (1u << (kDownShift - 1)) + weights[0] * in[c];
    for (int k = 1; k < count; ++k) {
        in = rows.Row(first + k);
        for (std::size_t c = 0; c < channels; ++c) sums[c] += weights[k] * in[c];
    }
    for (std::size_t c = 0; c < channels; ++c) out[c] = static_cast<std::uint8_t>(sums[c] >> kDownShift);
}

}  // namespace

Pixels ResampleArea(const PixelRows& source, int width, int height, PixelArea area) {
    if (source.width <= 0 || source.height <= 0 || !source.bits || width <= 0 || height <= 0) return {};
    if (source.bytesPerPixel != 3 && source.bytesPerPixel != 4) return {};
    area = {std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, width), std::min(area.bottom, height)};
    if (area.left >= area.right || area.top >= area.bottom) return {};

    const Taps down = AxisTaps(source.height, height, area.top, area.bottom);
    int depth = 1;
    for (std::size_t y = 0; y + 1 < down.start.size(); ++y) depth = std::max(depth, down.Count(y));
    AcrossRows rows(source, AxisTaps(source.width, width, area.left, area.right), depth);

    Pixels target{area.right - area.left, area.bottom - area.top, {}};
    target.bgra.resize(static_cast<std::size_t>(target.width) * target.height);
    std::vector<std::uint32_t> sums(rows.Channels());
    auto* out = reinterpret_cast<std::uint8_t*>(target.bgra.data());
    for (std::size_t y = 0; y + 1 < down.start.size(); ++y, out += rows.Channels()) {
        rows.Load(down.first[y], down.Count(y));
        ResampleDown(rows, down.first[y], down.Count(y), down.Weights(y), sums, out);
    }
    return target;
}

Pixels ResamplePremultiplied(const Pixels& source, int width, int height) {
    if (source.width <= 0 || source.height <= 0) return {};
    if (source.bgra.size() < static_cast<std::size_t>(source.width) * source.height) return {};
    const PixelRows rows{source.width, source.height, reinterpret_cast<const std::uint8_t*>(source.bgra.data()),
                         static_cast<std::ptrdiff_t>(source.width) * 4, 4};
    return ResampleArea(rows, width, height, {0, 0, width, height});
}

}  // namespace kestrix
