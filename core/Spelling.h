// Suggestions for misspelt names: "did you mean ...?".
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace kestrix {

// Edits (insert, delete, replace, swap two neighbours) that turn a into b, letter
// case ignored (ASCII).
int EditDistance(std::string_view a, std::string_view b);

// The candidate nearest to word, when it is near enough to be what was meant
// (about one edit in three letters, at least one, at most three); empty otherwise.
// Ties go to the first candidate.
std::string Nearest(std::string_view word, std::span<const std::string> candidates);

}  // namespace kestrix
