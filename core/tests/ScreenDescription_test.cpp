// The screens' description: rows the screens can build and the checker can read,
// and the caption line rule both use.
#include "core/ScreenDescription.h"
#include "core/CaptionLines.h"
#include "core/SettingsCatalog.h"
#include "core/TextRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kestrix::design {
namespace {

TEST(ScreenDescription, RowsLieOnTheirScreenUnderNamesOfTheirOwn) {
    for (const Screen& screen : Screens()) {
        SCOPED_TRACE(std::string(screen.name));
        std::set<std::string> names;
        // A fresh set for each screen: a name may return on another screen, but on one screen two
        // names differing just in case clash, because insert reports false for the second.
        for (const Control& control : screen.controls) {
            std::string folded(control.name);
            for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_TRUE(names.insert(folded).second) << control.name << " twice (names compare without case)";
            const Area& a = control.place;
            EXPECT_GE(a.left, 0) << control.name;
            EXPECT_GE(a.top, 0) << control.name;
            // Left plus width is the first column past the control, so a control that ends exactly
            // at kScreenWidth still fits.
            EXPECT_LE(a.left + a.width, kScreenWidth) << control.name;
            EXPECT_LE(a.top + a.height, kScreenHeight) << control.name;
            if (control.kind == Kind::PictureButton) {
                EXPECT_NE(control.glyph, Glyph::None) << control.name;
                EXPECT_EQ(CaptionRoom(control), 242) << control.name;
            }
            // The replaced control is looked up on the same screen, while openedBy below is looked
            // up on the main screen, whichever screen carries it.
            if (!control.takesPlaceOf.empty()) EXPECT_NE(FindControl(screen, control.takesPlaceOf), nullptr);
        }
        EXPECT_FALSE(screen.restingPicture.empty());
        if (!screen.openedBy.empty()) EXPECT_NE(FindControl(kMainScreen, screen.openedBy), nullptr);
    }
    EXPECT_EQ(FindScreen("ssfrm"), &kServiceScreen);
    // Lookups ignore case and return the table's own entry, so addresses are compared. FindControl
    // and ControlNamed differ on an unknown name: the first gives null, the second throws
    // logic_error.
    EXPECT_EQ(FindControl(kMainScreen, "installbtn"), &ControlNamed(kMainScreen, "InstallBtn"));
    EXPECT_THROW(ControlNamed(kMainScreen, "NoSuchBtn"), std::logic_error);
}

TEST(ScreenDescription, TrialSlotsAreNumberedInOrderAndSizeTheKeyFamilies) {
    for (int n = 1; n <= kTrialSlots; ++n) {
        const Control& slot = TrialSlot(n);
        EXPECT_EQ(slot.name, "Test" + std::to_string(n) + "Btn");
        EXPECT_EQ(slot.info.slot, n);
        EXPECT_EQ(slot.picture.namedBy.slot, n);
        // Slot numbers start at 1, so the first slot has no predecessor to compare with.
        if (n > 1) EXPECT_GT(slot.place.top, TrialSlot(n - 1).place.top);
    }
    EXPECT_THROW(TrialSlot(kTrialSlots + 1), std::logic_error);
    EXPECT_EQ(catalog::key::SWTestBtn.slots, kTrialSlots);
    EXPECT_EQ(catalog::key::SWTestLnk.slots, kTrialSlots);
}

TEST(ScreenDescription, EachPictureShowingNamesAFileOrAKey) {
    std::set<std::string> files;
    int trialPictures = 0;
    for (const PictureShowing& showing : PictureShowings()) {
        ASSERT_FALSE(showing.picture.Empty());
        if (!showing.picture.file.empty()) files.insert(std::string(showing.picture.file));
        if (!showing.picture.namedBy.Empty()) {
            ++trialPictures;
            EXPECT_EQ(showing.screen, &kTrialScreen);
        }
        // A showing without a control is the screen's picture at rest, so it has to carry the very
        // file the screen names.
        if (!showing.control) EXPECT_EQ(showing.picture.file, showing.screen->restingPicture);
    }
    EXPECT_EQ(trialPictures, kTrialSlots);
    EXPECT_TRUE(files.contains(std::string(kRequiredPicture)));
    EXPECT_EQ(files.size(), 9u);  // prgtest.jpg and support.jpg rest and are pointed at
}

TEST(CaptionLines, EveryLineBreakTheButtonsKnow) {
    struct Case {
        const char* caption;
        std::vector<std::string_view> lines;
    };
    // CR LF is one break, a lone CR or LF is one each, and n breaks give n + 1 lines. In
    // "a\r\r\nb" the first CR breaks alone and CR LF follows, which leaves an empty line between.
    // A break at the end opens an empty last line.
    const Case cases[] = {
        {"", {""}},
        {"Install", {"Install"}},
        {"Install\r\nKestrix", {"Install", "Kestrix"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"ends\r\n", {"ends", ""}},
        {"\r\n", {"", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(CaptionLines(c.caption), c.lines) << c.caption;
    // The settings' "\n" becomes CR LF, one break.
    EXPECT_EQ(CaptionLines(ConvertLineBreaks("one\\ntwo")).size(), 2u);
}

}  // namespace
}  // namespace kestrix::design
