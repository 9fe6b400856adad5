#include "core/ReadAheadPlan.h"

namespace kestrix {
namespace {

unsigned char Folded(char c) {
    return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

// A file of the plan. Written out by hand rather than with the standard sorts and
// searches: a screen has a few pictures, and the templates cost the program more
// than 20 kB.
struct PlannedFile {
    const std::string* path;
    bool first;
    std::uint64_t bytes;
};

}  // namespace

bool SamePath(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Folded(a[i]) != Folded(b[i])) return false;
    return true;
}

bool PathBefore(const std::string& a, const std::string& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (Folded(a[i]) != Folded(b[i])) return Folded(a[i]) < Folded(b[i]);
    return a.size() < b.size();
}

std::vector<std::string> PlanReadAhead(const std::vector<ReadAheadCandidate>& candidates, std::uint64_t budget) {
    // One entry per file, kept in the order of their paths; a file marked first
    // anywhere counts as first.
    std::vector<PlannedFile> files;
    for (const ReadAheadCandidate& candidate : candidates) {
        if (!candidate.bytes) continue;
        std::size_t at = 0;
        while (at < files.size() && PathBefore(*files[at].path, candidate.path)) ++at;
        if (at < files.size() && SamePath(*files[at].path, candidate.path)) {
            files[at].first = files[at].first || candidate.first;
            continue;
        }
        files.insert(files.begin() + static_cast<std::ptrdiff_t>(at), {&candidate.path, candidate.first, *candidate.bytes});
    }
    std::vector<char> chosen(files.size(), 0);
    std::uint64_t left = budget;
    for (const bool firstGroup : {true, false}) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (files[i].first != firstGroup || files[i].bytes > left) continue;
            chosen[i] = 1;
            left -= files[i].bytes;
        }
    }
    std::vector<std::string> plan;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (chosen[i]) plan.push_back(*files[i].path);
    return plan;
}

}  // namespace kestrix
