#include "core/LanguageFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrix::language {
namespace {

TEST(LanguageFiles, TagsAsWindowsNamesLanguages) {
    for (const char* tag : {"fr", "en", "pt-BR", "zh-Hans", "zh-Hant-TW", "sr-Latn-RS", "es-419", "de-DE", "FR",
                            "pt-br", "haw-US", "ca-ES-valencia", "qps-ploc", "sl-rozaj", "de-1996"})
        EXPECT_TRUE(IsValidTag(tag)) << tag;
    for (const char* tag : {"", "f", "fren", "french", "en_US", "en-", "-en", "en--US", "en-U", "en-USA1",
                            "en-US-x", "de-DE_phoneb", "d1", "en US", "pt-BR.ini", "zh-Hans-Hant", "en-12",
                            "en-US-abcdefghi", "\xC3\xA9n"})
        EXPECT_FALSE(IsValidTag(tag)) << tag;
    EXPECT_FALSE(IsValidTag("en-" + std::string(84, 'a'))) << "longer than any locale name";
}

TEST(LanguageFiles, CandidatesTryEachTagAndItsShorterFormsBeforeTheNext) {
    struct Case {
        std::vector<std::string> preferred;
        std::vector<std::string> candidates;
    };
    const Case cases[] = {
        {{"pt-BR"}, {"pt-BR", "pt"}},
        {{"zh-Hans-CN", "en-US"}, {"zh-Hans-CN", "zh-Hans", "zh", "en-US", "en"}},
        {{"de-DE", "de-AT", "en"}, {"de-DE", "de", "de-AT", "en"}},     // "de" once, where it first came
        {{"fr-CA", "FR", "fr-ca"}, {"fr-CA", "fr"}},                     // letter case ignored
        {{"sr-Latn-RS"}, {"sr-Latn-RS", "sr-Latn", "sr"}},
        {{"en_US", "", "es-419"}, {"es-419", "es"}},                     // invalid ones left out
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(CandidateTags(c.preferred), c.candidates) << ::testing::PrintToString(c.preferred);
}

TEST(LanguageFiles, FileNamesAndTheirTags) {
    EXPECT_EQ(FileName("pt-BR"), "Kestrix.pt-BR.ini");
    EXPECT_EQ(TagOfFileName("Kestrix.pt-BR.ini"), "pt-BR");
    EXPECT_EQ(TagOfFileName("KESTRIX.fr.INI"), "fr");
    EXPECT_EQ(TagOfFileName("Kestrix.en_US.ini"), "en_US") << "a name is read; its tag is judged elsewhere";
    for (const char* other : {"Kestrix.ini", "Kestrix..ini", "Kestrix.fr.txt", "Kestrix-fr.ini", "Other.fr.ini",
                              "Kestrix.fr.ini.bak", "fr.ini", ""})
        EXPECT_EQ(TagOfFileName(other), std::nullopt) << other;
}

TEST(LanguageFiles, TheFirstPreferredLanguageWithAFileIsChosen) {
    const std::vector<std::string> folder{"Kestrix.ini", "Kestrix.PT.ini", "Kestrix.fr.ini", "Kestrix.zh-Hans.ini",
                                          "Kestrix.en_US.ini", "Kestrix.de-DE.ini"};
    struct Case {
        std::vector<std::string> preferred;
        std::optional<std::string> chosen;
    };
    const Case cases[] = {
        {{"pt-BR"}, "Kestrix.PT.ini"},                      // the shorter form, as the folder spells it
        {{"pt-BR", "fr-FR"}, "Kestrix.PT.ini"},
        {{"it-IT", "fr-FR"}, "Kestrix.fr.ini"},             // the next language's when the first has none
        {{"zh-Hans-CN"}, "Kestrix.zh-Hans.ini"},
        {{"de-CH", "de-DE"}, "Kestrix.de-DE.ini"},          // de-CH, de (none), then de-DE
        {{"en-US"}, std::nullopt},                          // en_US is no tag Windows names
        {{"it-IT", "es"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseFile(c.preferred, folder), c.chosen) << ::testing::PrintToString(c.preferred);
}

}  // namespace
}  // namespace kestrix::language
