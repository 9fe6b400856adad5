// The preview's command line and the files whose change it reloads for.
#include "core/PreviewArguments.h"

#include <gtest/gtest.h>

namespace kestrix::preview {
namespace {

// Takes the vector by value so that the tests can write the arguments as a braced list.
std::optional<Arguments> Parse(std::vector<std::string> args) {
    return ParseArguments(args);
}

TEST(PreviewArguments, AcceptedCallsGiveEveryOption) {
    // The folder is the one argument that belongs to no option, and it may stand between options.
    const auto all = Parse({"--lang", "pt-BR", "D:\\disc", "--start-mode", "C:\\Program Files\\P", "--run-launches"});
    ASSERT_TRUE(all);
    EXPECT_EQ(all->disc, "D:\\disc");
    EXPECT_EQ(all->languages, std::vector<std::string>{"pt-BR"});
    EXPECT_EQ(all->startMode, "C:\\Program Files\\P");
    EXPECT_TRUE(all->runLaunches);
    EXPECT_FALSE(all->sheet);

    // Several --lang are accepted here because --sheet is given. The same without a sheet is
    // refused in the next test.
    const auto sheet = Parse({"disc", "--sheet", "out.png", "--lang", "en", "--lang", "fr"});
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->sheet, "out.png");
    EXPECT_EQ(sheet->languages, (std::vector<std::string>{"en", "fr"}));

    const auto bare = Parse({"disc"});
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->languages.empty());
    // An option that was not given leaves its optional empty, which is different from an empty
    // text.
    EXPECT_FALSE(bare->startMode || bare->runLaunches);
}

// Every call must be refused as a whole, with no partly filled result.
TEST(PreviewArguments, WrongCallsAreRefused) {
    const std::vector<std::vector<std::string>> wrong = {
        {},                                  // no folder
        {"a", "b"},                          // two folders
        {"disc", "--lang"},                  // option without its value
        {"disc", "--start-mode", ""},        // empty value
        {"disc", "--lang", "french"},        // no language tag
        {"disc", "--lang", "fr", "--lang", "de"},  // two languages to show at once
        {"disc", "--verbose"},               // unknown option
        {"--sheet", "out.png"},              // sheet without folder
    };
    for (const auto& args : wrong) {
        std::string call;
        // The brackets make an empty argument visible in the failure text and show where each one
        // ends.
        for (const std::string& a : args) call += "[" + a + "]";
        EXPECT_FALSE(Parse(args)) << call;
    }
}

// Paths are relative to the menu's folder, and case and the kind of slash do not matter. A picture
// counts only directly inside a listed folder: "bilder\TB\x.bmp" matches the entry "Bilder\tb",
// while "pictures\old\product.jpg" lies one level below "pictures".
TEST(PreviewArguments, OnlyTheSettingsLanguageFilesAndShownPicturesCount) {
    const std::vector<std::string> folders = {"pictures", "Bilder\\tb"};
    const struct {
        const char* path;
        bool counts;
    } cases[] = {
        {"Kestrix.ini", true},
        {"KESTRIX.INI", true},
        {"Kestrix.fr.ini", true},
        {"kestrix.pt-BR.ini", true},
        {"sub\\Kestrix.ini", false},      // not beside the menu
        {"Kestrix.ini~", false},          // an editor's backup
        {"pictures\\product.jpg", true},
        {"Pictures/shop.JPEG", true},
        {"bilder\\TB\\x.bmp", true},
        {"pictures\\readme.txt", false},  // no picture kind
        {"pictures\\old\\product.jpg", false},
        {"other\\product.jpg", false},
        {"setup.exe", false},
        {"..\\Kestrix.ini", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ShowsInMenu(c.path, folders), c.counts) << c.path;
}

}  // namespace
}  // namespace kestrix::preview
