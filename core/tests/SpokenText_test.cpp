/*
 * Runs SpokenCaption over a table of captions, each with a flag for accelerator marks, and expects
 * one line of text without blanks at either end.
 */
#include "core/SpokenText.h"

#include <gtest/gtest.h>

namespace kestrix {
namespace {

TEST(SpokenCaption, ReadsTheCaptionAsShownInOneLine) {
    struct Case {
        const char* caption;
        bool accelerators;
        const char* spoken;
    };
    // With the flag on, && gives one & and a single & before a character goes, so &&&go becomes
    // &go; a last & stays.
    const Case cases[] = {
        {"Install ", true, "Install"},
        {"&Install", true, "Install"},
        {"Save && go", true, "Save & go"},
        {"Save &&&go", true, "Save &go"},
        {"trailing &", true, "trailing &"},
        {"Two\r\nlines", true, "Two lines"},
        {"Two\nlines\rthree", true, "Two lines three"},
        {" \r\nafter a blank first line", true, "after a blank first line"},
        {"a \r\n\r\n  b ", true, "a b"},
        {"Fish & Chips", false, "Fish & Chips"},
        {"&&", false, "&&"},
        {"Grüße &Ü", true, "Grüße Ü"},
        {"", true, ""},
        {"   ", true, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SpokenCaption(c.caption, c.accelerators), c.spoken) << c.caption;
}

}  // namespace
}  // namespace kestrix
