#include "core/ReadAheadPlan.h"

#include <algorithm>

namespace kestrix {
namespace {

char Folded(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

bool SamePath(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Folded(x) == Folded(y);
           });
}

bool PathBefore(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(Folded(x)) < static_cast<unsigned char>(Folded(y));
    });
}

std::vector<std::string> PlanReadAhead(const std::vector<ReadAheadCandidate>& candidates, std::uint64_t budget) {
    // One entry per file: a file marked first anywhere counts as first.
    std::vector<ReadAheadCandidate> files;
    for (const ReadAheadCandidate& candidate : candidates) {
        if (!candidate.bytes) continue;
        const auto same = std::find_if(files.begin(), files.end(),
                                       [&](const ReadAheadCandidate& f) { return SamePath(f.path, candidate.path); });
        if (same == files.end())
            files.push_back(candidate);
        else
            same->first = same->first || candidate.first;
    }
    std::stable_sort(files.begin(), files.end(),
                     [](const ReadAheadCandidate& a, const ReadAheadCandidate& b) { return PathBefore(a.path, b.path); });

    std::vector<bool> chosen(files.size(), false);
    std::uint64_t left = budget;
    for (const bool firstGroup : {true, false}) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (files[i].first != firstGroup || *files[i].bytes > left) continue;
            chosen[i] = true;
            left -= *files[i].bytes;
        }
    }
    std::vector<std::string> plan;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (chosen[i]) plan.push_back(files[i].path);
    return plan;
}

}  // namespace kestrix
