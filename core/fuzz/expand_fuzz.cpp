// Placeholder expansion of arbitrary text with arbitrary machine values.
// Input: the text, then up to seven values (in placeholder order), separated by NUL bytes;
// a missing value is "V<n>\".
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/ExpandConstants.h"

using kestrix::kPlaceholders;

namespace {

constexpr std::size_t kCount = std::size(kPlaceholders);

void Require(bool condition) {
    if (!condition) std::abort();
}

std::string WithoutTrailingBackslash(std::string s) {
    if (!s.empty() && s.back() == '\\') s.pop_back();
    return s;
}

bool HoldsPlaceholder(std::string_view s) {
    for (auto p : kPlaceholders) {
        if (s.find(p) != std::string_view::npos) return true;
    }
    return false;
}

// The unbounded form: restart at the first "{" of the whole new text after each token.
// Gives up (empty result) where that form would not end or meets a "{" without "}".
bool Restarting(std::string text, const kestrix::PlaceholderValue& valueOf, std::string& out) {
    for (std::size_t round = 0; round <= text.size(); ++round) {
        const std::size_t open = text.find('{');
        if (open == std::string::npos) {
            out = text;
            return true;
        }
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos) return false;
        const std::string token = text.substr(open, close + 1 - open);
        if (!HoldsPlaceholder(token)) return false;
        text = text.substr(0, open) + kestrix::ExpandConstantWith(token, valueOf) + text.substr(close + 1);
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\0');
    const std::string_view text = input.substr(0, cut);
    std::vector<std::string> values;
    input = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);
    for (std::size_t i = 0; i < kCount; ++i) {
        const std::size_t end = input.find('\0');
        values.push_back(input.empty() ? "V" + std::to_string(i) + "\\" : std::string(input.substr(0, end)));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    bool valuesHoldBraces = false;
    for (const auto& v : values) valuesHoldBraces |= v.find('{') != std::string::npos;

    const kestrix::PlaceholderValue valueOf = [&](std::string_view placeholder) {
        for (std::size_t i = 0; i < kCount; ++i) {
            if (kPlaceholders[i] == placeholder) return values[i];
        }
        std::abort();  // asked for something that is no placeholder
    };

    const std::string out = kestrix::ExpandConstantsWith(text, valueOf);
    const std::size_t firstBrace = text.find('{');
    Require(out.starts_with(text.substr(0, firstBrace)));
    if (firstBrace == std::string_view::npos) Require(out == text);

    std::string reference;
    if (!valuesHoldBraces && Restarting(std::string(text), valueOf, reference)) Require(out == reference);

    // The text as one token: unchanged without a placeholder, else one of the values.
    const std::string single = kestrix::ExpandConstantWith(text, valueOf);
    if (!HoldsPlaceholder(text)) {
        Require(single == WithoutTrailingBackslash(std::string(text)));
    } else {
        bool isValue = false;
        for (const auto& v : values) isValue |= single == WithoutTrailingBackslash(v);
        Require(isValue);
    }
    return 0;
}
