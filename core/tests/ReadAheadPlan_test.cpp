/*
 * Checks which files are chosen for reading ahead within a budget of bytes, and in which order.
 * Choosing and ordering are separate steps: files marked first claim the budget before the others,
 * but the finished plan is sorted by path without regard to case.
 */
#include "core/ReadAheadPlan.h"

#include <gtest/gtest.h>

namespace kestrix {
namespace {

using Paths = std::vector<std::string>;

// Builds a candidate whose size is known. A missing file has no size and is written out with
// nullopt in the table.
ReadAheadCandidate File(std::string path, std::uint64_t bytes, bool first = false) {
    return {std::move(path), first, bytes};
}

TEST(PlanReadAhead, ChoosesWhatFitsFirstGroupFirstAndReadsInPathOrder) {
    struct Case {
        const char* what;
        std::vector<ReadAheadCandidate> candidates;
        std::uint64_t budget;
        Paths plan;
    };
    // With a budget of 85, b and c come first and take 60; a would make it 100 and is passed over,
    // then d brings it to 80. Passing over a file does not end the search. A file named twice, in
    // whatever case, is charged once and keeps the spelling of its first mention.
    const Case cases[] = {
        {"all fit: the order of their paths, whatever the list's",
         {File("M:\\p\\shop.jpg", 10), File("M:\\p\\gazetta.jpg", 10), File("M:\\p\\product.jpg", 10, true)},
         100,
         {"M:\\p\\gazetta.jpg", "M:\\p\\product.jpg", "M:\\p\\shop.jpg"}},
        {"letters' case does not decide the order",
         {File("M:\\p\\b.jpg", 1), File("M:\\p\\A.jpg", 1), File("M:\\p\\c.jpg", 1)},
         100,
         {"M:\\p\\A.jpg", "M:\\p\\b.jpg", "M:\\p\\c.jpg"}},
        {"a folder's files before those of a folder named later",
         {File("M:\\trial\\a.jpg", 1), File("M:\\pictures\\z.jpg", 1)},
         100,
         {"M:\\pictures\\z.jpg", "M:\\trial\\a.jpg"}},
        {"too many: the first group is chosen, then what still fits of the rest",
         {File("M:\\p\\a.jpg", 40), File("M:\\p\\b.jpg", 30, true), File("M:\\p\\c.jpg", 30, true),
          File("M:\\p\\d.jpg", 20)},
         85,
         {"M:\\p\\b.jpg", "M:\\p\\c.jpg", "M:\\p\\d.jpg"}},
        {"a first file too large for the budget leaves room for the others",
         {File("M:\\p\\big.jpg", 200, true), File("M:\\p\\small.jpg", 50)},
         100,
         {"M:\\p\\small.jpg"}},
        {"exactly the budget fits",
         {File("M:\\p\\a.jpg", 60), File("M:\\p\\b.jpg", 40)},
         100,
         {"M:\\p\\a.jpg", "M:\\p\\b.jpg"}},
        {"a file named twice is read once, first if either names it so",
         {File("M:\\p\\prgtest.jpg", 60), File("M:\\p\\x.jpg", 50), File("M:\\P\\PRGTEST.JPG", 60, true)},
         100,
         {"M:\\p\\prgtest.jpg"}},
        {"a missing file is left out", {{"M:\\p\\gone.jpg", true, std::nullopt}, File("M:\\p\\a.jpg", 5)}, 100,
         {"M:\\p\\a.jpg"}},
        {"an empty file costs nothing and is read like any other", {File("M:\\p\\empty.jpg", 0)}, 0,
         {"M:\\p\\empty.jpg"}},
        {"nothing to read", {}, 100, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlanReadAhead(c.candidates, c.budget), c.plan) << c.what;
}

}  // namespace
}  // namespace kestrix
