// Which picture files are read ahead into memory, and in what order: every file
// once (paths compared as Windows does, whatever their letters' case), in the order
// of their paths, within a budget of bytes. When not all fit, the files marked
// first are chosen before the others, each group in the order of their paths.
// Files of unknown size (not found) are left out: they are read when shown.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrix {

struct ReadAheadCandidate {
    std::string path;
    bool first = false;                  // chosen before the others when not all fit
    std::optional<std::uint64_t> bytes;  // the file's size, none when there is no such file
};

// The paths to read, in reading order; their sizes add up to no more than budget.
std::vector<std::string> PlanReadAhead(const std::vector<ReadAheadCandidate>& candidates, std::uint64_t budget);

// True when a and b name the same file on a Windows disc (ASCII letters in either case alike).
bool SamePath(const std::string& a, const std::string& b);
// True when a sorts before b as paths on a Windows disc (ASCII letters in either case alike).
bool PathBefore(const std::string& a, const std::string& b);

}  // namespace kestrix
