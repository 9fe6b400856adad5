#include "core/Resample.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

namespace kestrix {
namespace {

// Bytes are written straight into the 32-bit pixels: blue must be the first.
static_assert(std::endian::native == std::endian::little);

// Fixed point: the weights of one target pixel sum to exactly kOne along each
// axis, so a flat picture stays exactly flat. The pass across keeps 7 bits of
// fraction, so that its channels and the weights both fit 16 bits and the pass
// down multiplies 16 by 16 bits; that pass rounds to whole bytes. All weights are
// at least 0 and every rounding is the same for colour and alpha, so a
// premultiplied colour can never come out above its alpha.
constexpr int kWeightBits = 14;
constexpr int kOne = 1 << kWeightBits;
constexpr int kAcrossShift = kWeightBits - 7;
constexpr int kDownShift = kWeightBits + 7;
constexpr std::int16_t kOpaque = 255 << 7;  // alpha 255 after the pass across

// Taps of a part [begin, end) of the range of a ResampleTaps: its pixels have the
// range's count, the extra weights 0.
struct Taps {
    Taps(const ResampleTaps& taps, std::size_t begin, std::size_t end)
        : first(taps.first.data() + begin),
          weights(taps.weights.data() + begin * static_cast<std::size_t>(taps.count)),
          count(taps.count),
          size(end - begin) {}
    const int* first;
    const std::int16_t* weights;
    int count;
    std::size_t size;
    std::size_t Size() const { return size; }
    const std::int16_t* Weights(std::size_t i) const { return weights + i * static_cast<std::size_t>(count); }
};

// One target pixel's weights, exact and then whole.
struct Tap {
    int first = 0;
    std::vector<double> exact;
    std::vector<std::int16_t> whole;
};

// The tent filter from `from` source pixels to `to` target pixels. Each target
// pixel's taps depend on nothing but its own place, which is what makes any part
// equal to the same pixels of the whole.
class Tent {
public:
    Tent(int from, int to)
        : from_(from), scale_(static_cast<double>(from) / to), radius_(std::max(1.0, scale_)), reach_(1.0 / radius_) {}

    // Target pixel i's weights.
    void TapOf(int i, Tap& tap) const {
        const double centre = (i + 0.5) * scale_ - 0.5;
        const int lowest = static_cast<int>(std::ceil(centre - radius_));
        const int highest = static_cast<int>(std::floor(centre + radius_));
        tap.first = std::clamp(lowest, 0, from_ - 1);
        tap.exact.assign(static_cast<std::size_t>(std::clamp(highest, 0, from_ - 1) - tap.first + 1), 0.0);
        double sum = 0;
        for (int s = lowest; s <= highest; ++s) {
            const double w = std::max(0.0, 1.0 - std::abs(s - centre) * reach_);
            tap.exact[static_cast<std::size_t>(std::clamp(s, 0, from_ - 1) - tap.first)] += w;  // edges repeat
            sum += w;
        }
        Round(kOne / sum, tap);
    }

private:
    // Whole weights with the sum kOne, each within one of the exact weight: the
    // rounded running total never goes down, so no weight goes below 0.
    static void Round(double factor, Tap& tap) {
        tap.whole.clear();
        double total = 0;
        int previous = 0;
        for (double w : tap.exact) {
            total += w;
            const int now = std::min(kOne, static_cast<int>(total * factor + 0.5));  // not negative: truncation rounds
            tap.whole.push_back(static_cast<std::int16_t>(now - previous));
            previous = now;
        }
        tap.whole.back() = static_cast<std::int16_t>(tap.whole.back() + kOne - previous);
        // Weights of 0 at either end would only cost time.
        while (tap.whole.back() == 0) tap.whole.pop_back();
        const auto zeros = std::find_if(tap.whole.begin(), tap.whole.end(), [](std::int16_t w) { return w != 0; });
        tap.first += static_cast<int>(zeros - tap.whole.begin());
        tap.whole.erase(tap.whole.begin(), zeros);
    }

    const int from_;
    const double scale_, radius_, reach_;
};

// The taps of target pixels [begin, end).
ResampleTaps AxisTaps(int from, int to, int begin, int end) {
    // Each pixel's whole weights one after another first, then spread to one count.
    const Tent tent(from, to);
    Tap tap;
    std::vector<int> first, start{0};
    std::vector<std::int16_t> whole;
    ResampleTaps axis;
    for (int i = begin; i < end; ++i) {
        tent.TapOf(i, tap);
        first.push_back(tap.first);
        whole.insert(whole.end(), tap.whole.begin(), tap.whole.end());
        start.push_back(static_cast<int>(whole.size()));
        axis.count = std::max(axis.count, static_cast<int>(tap.whole.size()));
    }
    axis.weights.assign(first.size() * static_cast<std::size_t>(axis.count), 0);
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Zeros after, or before where the pixel lies at the far edge.
        axis.first.push_back(std::min(first[i], from - axis.count));
        std::copy(whole.begin() + start[i], whole.begin() + start[i + 1],
                  axis.weights.begin() + static_cast<std::ptrdiff_t>(i * static_cast<std::size_t>(axis.count)) +
                      (first[i] - axis.first.back()));
    }
    return axis;
}

// One source row resampled across into 16-bit B, G, R, A channels; kCount, when
// not 0, is the taps' count known in advance (enlarging needs two).
template <int kBytes, int kCount>
void ResampleAcross(const std::uint8_t* row, const Taps& across, std::int16_t* out) {
    constexpr int half = 1 << (kAcrossShift - 1);
    const int count = kCount ? kCount : across.count;
    for (std::size_t x = 0; x < across.Size(); ++x, out += 4) {
        const std::uint8_t* pixel = row + static_cast<std::ptrdiff_t>(across.first[x]) * kBytes;
        const std::int16_t* weight = across.Weights(x);
        int b = half, g = half, r = half, a = half;
        for (int k = 0; k < count; ++k, pixel += kBytes) {
            b += weight[k] * pixel[0];
            g += weight[k] * pixel[1];
            r += weight[k] * pixel[2];
            if constexpr (kBytes == 4) a += weight[k] * pixel[3];
        }
        out[0] = static_cast<std::int16_t>(b >> kAcrossShift);
        out[1] = static_cast<std::int16_t>(g >> kAcrossShift);
        out[2] = static_cast<std::int16_t>(r >> kAcrossShift);
        out[3] = kBytes == 4 ? static_cast<std::int16_t>(a >> kAcrossShift) : kOpaque;
    }
}

template <int kBytes>
void ResampleAcross(const std::uint8_t* row, const Taps& across, std::int16_t* out) {
    if (across.count == 2) ResampleAcross<kBytes, 2>(row, across, out);
    else ResampleAcross<kBytes, 0>(row, across, out);
}

// The rows already resampled across, in a ring just deep enough for the source
// rows of one target row.
class AcrossRows {
public:
    AcrossRows(const PixelRows& source, Taps across, int depth)
        : source_(source), across_(across), depth_(depth), channels_(across_.Size() * 4),
          rows_(channels_ * static_cast<std::size_t>(depth)) {}

    std::size_t Channels() const { return channels_; }

    // Makes sure source rows [first, first + depth) are there; they must come in
    // an order that never goes back.
    void Load(int first) {
        for (int y = std::max(next_, first); y < first + depth_; ++y) {
            const std::uint8_t* row = source_.bits + static_cast<std::ptrdiff_t>(y) * source_.stride;
            if (source_.bytesPerPixel == 3) ResampleAcross<3>(row, across_, Slot(y));
            else ResampleAcross<4>(row, across_, Slot(y));
        }
        next_ = std::max(next_, first + depth_);
    }

    const std::int16_t* Row(int y) const { return rows_.data() + channels_ * static_cast<std::size_t>(y % depth_); }

private:
    std::int16_t* Slot(int y) { return rows_.data() + channels_ * static_cast<std::size_t>(y % depth_); }

    const PixelRows& source_;
    const Taps across_;
    const int depth_;
    const std::size_t channels_;
    std::vector<std::int16_t> rows_;
    int next_ = 0;
};

// One target row from the rows its taps name, written as bytes B, G, R, A. Two
// taps, as enlarging needs, go in one sweep; more in pieces short enough for their
// sums to stay at hand.
void ResampleDown(const AcrossRows& rows, int first, const Taps& down, std::size_t y, std::uint8_t* out) {
    constexpr int half = 1 << (kDownShift - 1);
    const std::int16_t* weights = down.Weights(y);
    if (down.count == 2) {
        const std::int16_t *upper = rows.Row(first), *lower = rows.Row(first + 1);
        for (std::size_t c = 0; c < rows.Channels(); ++c)
            out[c] = static_cast<std::uint8_t>((half + weights[0] * upper[c] + weights[1] * lower[c]) >> kDownShift);
        return;
    }
    constexpr std::size_t kPiece = 64;
    for (std::size_t at = 0; at < rows.Channels(); at += kPiece) {
        const std::size_t length = std::min(kPiece, rows.Channels() - at);
        std::int32_t sums[kPiece];
        std::fill(sums, sums + kPiece, half);
        for (int k = 0; k < down.count; ++k) {
            const std::int16_t* in = rows.Row(first + k) + at;
            for (std::size_t c = 0; c < length; ++c) sums[c] += weights[k] * in[c];
        }
        for (std::size_t c = 0; c < length; ++c) out[at + c] = static_cast<std::uint8_t>(sums[c] >> kDownShift);
    }
}

// Whether source can be resampled to width x height at all.
bool Resamplable(const PixelRows& source, int width, int height) {
    return source.width > 0 && source.height > 0 && source.bits && width > 0 && height > 0 &&
           (source.bytesPerPixel == 3 || source.bytesPerPixel == 4);
}

// area within the target, or none when nothing of it is.
std::optional<PixelArea> WithinTarget(PixelArea area, int width, int height) {
    area = {std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, width), std::min(area.bottom, height)};
    if (area.left >= area.right || area.top >= area.bottom) return std::nullopt;
    return area;
}

// The pixels of area (within the target) with the given taps of its columns.
Pixels Resample(const PixelRows& source, int height, PixelArea area, Taps across, Pixels reuse) {
    const ResampleTaps downTaps = AxisTaps(source.height, height, area.top, area.bottom);
    const Taps down(downTaps, 0, downTaps.first.size());
    AcrossRows rows(source, across, down.count);
    Pixels target = std::move(reuse);
    target.width = area.right - area.left;
    target.height = area.bottom - area.top;
    target.bgra.resize(static_cast<std::size_t>(target.width) * target.height);
    auto* out = reinterpret_cast<std::uint8_t*>(target.bgra.data());
    for (std::size_t y = 0; y < down.Size(); ++y, out += rows.Channels()) {
        rows.Load(down.first[y]);
        ResampleDown(rows, down.first[y], down, y, out);
    }
    return target;
}

}  // namespace

Pixels ResampleArea(const PixelRows& source, int width, int height, PixelArea area, Pixels reuse) {
    const std::optional<PixelArea> within = WithinTarget(area, width, height);
    if (!Resamplable(source, width, height) || !within) return {};
    const ResampleTaps columns = AxisTaps(source.width, width, within->left, within->right);
    return Resample(source, height, *within, Taps(columns, 0, columns.first.size()), std::move(reuse));
}

Resampler::Resampler(const PixelRows& source, int width, int height)
    : source_(source),
      width_(width),
      height_(height),
      columns_(Resamplable(source, width, height) ? AxisTaps(source.width, width, 0, width) : ResampleTaps{}) {}

bool Resampler::Resamples(const PixelRows& source, int width, int height) const {
    return source.bits == source_.bits && source.width == source_.width && source.height == source_.height &&
           source.stride == source_.stride && source.bytesPerPixel == source_.bytesPerPixel && width == width_ &&
           height == height_;
}

Pixels Resampler::Area(PixelArea area, Pixels reuse) const {
    const std::optional<PixelArea> within = WithinTarget(area, width_, height_);
    if (!Resamplable(source_, width_, height_) || !within) return {};
    const auto left = static_cast<std::size_t>(within->left), right = static_cast<std::size_t>(within->right);
    return Resample(source_, height_, *within, Taps(columns_, left, right), std::move(reuse));
}

Pixels ResamplePremultiplied(const Pixels& source, int width, int height) {
    if (source.width <= 0 || source.height <= 0) return {};
    if (source.bgra.size() < static_cast<std::size_t>(source.width) * source.height) return {};
    const PixelRows rows{source.width, source.height, reinterpret_cast<const std::uint8_t*>(source.bgra.data()),
                         static_cast<std::ptrdiff_t>(source.width) * 4, 4};
    return ResampleArea(rows, width, height, {0, 0, width, height});
}

}  // namespace kestrix
