#include "core/Resample.h"

#include <algorithm>
#include <cmath>

namespace kestrix {
namespace {

// The source pixels and weights that make one target pixel along one axis.
struct Tap {
    int first = 0;
    std::vector<float> weights;  // for first, first + 1, ...; they sum to 1
};

std::vector<Tap> Taps(int from, int to) {
    const double scale = static_cast<double>(from) / to;
    const double radius = std::max(1.0, scale);
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const double centre = (i + 0.5) * scale - 0.5;
        const int first = static_cast<int>(std::ceil(centre - radius));
        const int last = static_cast<int>(std::floor(centre + radius));
        Tap& tap = taps[static_cast<std::size_t>(i)];
        tap.first = std::clamp(first, 0, from - 1);
        std::vector<double> weights;
        double sum = 0;
        for (int s = first; s <= last; ++s) {
            const double w = std::max(0.0, 1.0 - std::abs(s - centre) / radius);
            const int at = std::clamp(s, 0, from - 1) - tap.first;  // edges repeat their pixel
            if (at >= static_cast<int>(weights.size())) weights.resize(static_cast<std::size_t>(at) + 1, 0.0);
            weights[static_cast<std::size_t>(at)] += w;
            sum += w;
        }
        for (double w : weights) tap.weights.push_back(static_cast<float>(sum > 0 ? w / sum : 0));
    }
    return taps;
}

std::uint32_t Pack(const float channels[4]) {
    const auto alpha = static_cast<std::uint32_t>(std::clamp(channels[3] + 0.5f, 0.0f, 255.0f));
    std::uint32_t pixel = alpha << 24;
    for (int c = 0; c < 3; ++c) {
        // Rounding must not lift a colour above its alpha (no longer premultiplied).
        const auto value = static_cast<std::uint32_t>(std::clamp(channels[c] + 0.5f, 0.0f, 255.0f));
        pixel |= std::min(value, alpha) << (8 * c);
    }
    return pixel;
}

}  // namespace

Pixels ResamplePremultiplied(const Pixels& source, int width, int height) {
    Pixels target;
    if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0) return target;
    if (source.bgra.size() < static_cast<std::size_t>(source.width) * source.height) return target;
    target.width = width;
    target.height = height;
    if (width == source.width && height == source.height) {
        target.bgra = source.bgra;
        return target;
    }
    // Across first, into four floats a pixel, then down.
    const std::vector<Tap> across = Taps(source.width, width), down = Taps(source.height, height);
    std::vector<float> rows(static_cast<std::size_t>(width) * source.height * 4);
    for (int y = 0; y < source.height; ++y) {
        const std::uint32_t* row = source.bgra.data() + static_cast<std::size_t>(y) * source.width;
        for (int x = 0; x < width; ++x) {
            float* out = &rows[(static_cast<std::size_t>(y) * width + x) * 4];
            const Tap& tap = across[static_cast<std::size_t>(x)];
            for (std::size_t k = 0; k < tap.weights.size(); ++k) {
                const std::uint32_t pixel = row[static_cast<std::size_t>(tap.first) + k];
                for (int c = 0; c < 4; ++c) out[c] += tap.weights[k] * static_cast<float>(pixel >> (8 * c) & 0xFF);
            }
        }
    }
    target.bgra.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const Tap& tap = down[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < tap.weights.size(); ++k) {
                const float* in = &rows[((static_cast<std::size_t>(tap.first) + k) * width + x) * 4];
                for (int c = 0; c < 4; ++c) sum[c] += tap.weights[k] * in[c];
            }
            target.bgra[static_cast<std::size_t>(y) * width + x] = Pack(sum);
        }
    }
    return target;
}

}  // namespace kestrix
