/*
 * Nearest measures each candidate of plausible length with EditDistance and keeps the best one
 * within a limit that grows with the word's length.
 */
#include "core/Spelling.h"

#include <algorithm>
#include <vector>

namespace kestrix {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

}  // namespace

int EditDistance(std::string_view a, std::string_view b) {
    // Three rows of the optimal string alignment table.
    const std::size_t n = b.size();
    std::vector<int> before(n + 1), previous(n + 1), current(n + 1);
    for (std::size_t j = 0; j <= n; ++j) previous[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= n; ++j) {
            const bool same = Lower(a[i - 1]) == Lower(b[j - 1]);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
            // Two swapped neighbours cost one edit on top of the state before both letters: "form"
            // to "from" gives 1, not 2.
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        // After both swaps, previous holds the row just filled and before the one above it;
        // current gets the oldest row, to be overwritten.
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[n];
}

std::string Nearest(std::string_view word, std::span<const std::string> candidates) {
    // Five letters allow 1 edit, six allow 2, nine or more allow 3; two letters would give 0 and
    // are raised to 1.
    const int allowed = std::clamp(static_cast<int>(word.size()) / 3, 1, 3);
    const std::string* best = nullptr;
    int bestDistance = allowed + 1;
    for (const std::string& candidate : candidates) {
        // Lengths far apart cannot be near; this keeps long junk lines cheap.
        const auto gap = static_cast<int>(word.size()) - static_cast<int>(candidate.size());
        // Each letter of difference in length costs at least one insertion or deletion, so no
        // match is lost.
        if (gap > allowed || -gap > allowed) continue;
        const int distance = EditDistance(word, candidate);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &candidate;
        }
    }
    return best ? *best : std::string();
}

}  // namespace kestrix
