#include "core/WritingDirection.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kestrix::language {
namespace {

#include "WritingDirectionTable.inc"

template <std::size_t N>
bool Holds(const std::string_view (&sorted)[N], std::string_view item) {
    return std::binary_search(std::begin(sorted), std::end(sorted), item);
}

bool Lower(char c) {
    return c >= 'a' && c <= 'z';
}

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

template <typename Is>
bool AllAre(std::string_view s, std::size_t size, Is is) {
    return s.size() == size && std::all_of(s.begin(), s.end(), is);
}

// The tag's parts, lower case.
std::vector<std::string> Subtags(std::string_view tag) {
    std::vector<std::string> parts(1);
    for (const char c : tag) {
        if (c == '-' || c == '_')
            parts.emplace_back();
        else
            parts.back() += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return parts;
}

bool IsScript(std::string_view part) {
    return AllAre(part, 4, Lower);
}

bool IsRegion(std::string_view part) {
    return AllAre(part, 2, Lower) || AllAre(part, 3, Digit);
}

}  // namespace

bool WrittenRightToLeft(std::string_view tag) {
    const std::vector<std::string> parts = Subtags(tag);
    const std::string& language = parts[0];
    if (!AllAre(language, 2, Lower) && !AllAre(language, 3, Lower)) return false;
    if (parts.size() > 1 && IsScript(parts[1])) return Holds(kScriptsRightToLeft, parts[1]);
    if (parts.size() > 1 && IsRegion(parts[1])) {
        const std::string inRegion = language + "-" + parts[1];
        if (Holds(kLikelyRightToLeft, inRegion)) return true;
        if (Holds(kLikelyLeftToRight, inRegion)) return false;
    }
    return Holds(kLikelyRightToLeft, language);
}

}  // namespace kestrix::language
