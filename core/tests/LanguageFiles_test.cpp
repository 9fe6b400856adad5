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

// The canonical forms and CLDR's ways back from each tag, from the table built out
// of CLDR's data: the script written out, the parents CLDR lists before the forms
// without the last subtag, and no way from a script CLDR keeps apart (zh-Hant, sr-Latn).
TEST(LanguageFiles, FallbacksFollowCldr) {
    struct Case {
        const char* tag;
        std::vector<std::string> fallbacks;
    };
    const Case cases[] = {
        {"pt-BR", {"pt-latn-br", "pt-latn"}},
        {"zh-TW", {"zh-hant-tw", "zh-hant"}},                    // Traditional: never zh
        {"zh-Hant-TW", {"zh-hant-tw", "zh-hant"}},
        {"zh-HK", {"zh-hant-hk", "zh-hant"}},
        {"zh-MO", {"zh-hant-mo", "zh-hant-hk", "zh-hant"}},      // CLDR's parent: zh-Hant-HK
        {"zh-CN", {"zh-hans-cn", "zh-hans"}},
        {"zh-SG", {"zh-hans-sg", "zh-hans"}},
        {"zh-Hans-CN", {"zh-hans-cn", "zh-hans"}},
        {"zh-Hans-TW", {"zh-hans-tw", "zh-hans"}},               // Simplified, in Taiwan
        {"sr-Latn-RS", {"sr-latn-rs", "sr-latn"}},
        {"sr-RS", {"sr-cyrl-rs", "sr-cyrl"}},
        {"sr-Cyrl-RS", {"sr-cyrl-rs", "sr-cyrl"}},
        {"de-AT", {"de-latn-at", "de-latn"}},
        {"es-MX", {"es-latn-mx", "es-latn-419", "es-latn"}},
        {"en-AU", {"en-latn-au", "en-latn-001", "en-latn"}},
        {"pt-AO", {"pt-latn-ao", "pt-latn-pt", "pt-latn"}},
        {"nb-NO", {"nb-latn-no", "nb-latn", "no-latn"}},     // CLDR: Bokmål falls back to Norwegian
        {"ca-ES-valencia", {"ca-latn-es-valencia", "ca-latn-es", "ca-latn"}},
        {"FR-ca", {"fr-latn-ca", "fr-latn"}},
        {"qps-ploc", {"qps-ploc", "qps"}},                        // a language CLDR does not know
        {"en_US", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Fallbacks(c.tag), c.fallbacks) << c.tag;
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
        {{"zh-CN"}, "Kestrix.zh-Hans.ini"},                 // Windows' name for Simplified Chinese
        {{"de-CH", "fr-FR"}, "Kestrix.de-DE.ini"},          // a file of the language before the next language
        {{"en-US"}, std::nullopt},                          // en_US is no tag Windows names
        {{"it-IT", "es"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseFile(c.preferred, folder), c.chosen) << ::testing::PrintToString(c.preferred);
}

// The names Windows gives its languages against the files a disc may have: the
// region's own file, the script's, a file of another region of the same script, of
// the language's other script, and of nothing the customer reads.
TEST(LanguageFiles, RegionScriptAndSiblingNames) {
    struct Case {
        const char* windows;
        std::vector<std::string> files;  // tags
        const char* chosen;              // tag, "" for none
    };
    const Case cases[] = {
        {"zh-TW", {"zh-Hant", "zh"}, "zh-Hant"},            // the script before the language's other script
        {"zh-HK", {"zh-Hant", "zh-Hans"}, "zh-Hant"},
        {"zh-MO", {"zh-Hant", "zh-HK"}, "zh-HK"},            // CLDR: Macao falls back to Hong Kong
        {"zh-CN", {"zh-Hant", "zh-Hans"}, "zh-Hans"},
        {"zh-SG", {"zh-Hant", "zh"}, "zh"},                  // zh is Simplified
        {"zh-TW", {"zh-Hant-TW", "zh-Hant"}, "zh-Hant-TW"},
        {"zh-Hant", {"zh-HK", "zh-TW"}, "zh-TW"},            // a file named by region: the likely one first
        {"zh-HK", {"zh-TW", "zh-CN"}, "zh-TW"},              // a sibling of the same script
        {"zh-TW", {"zh-CN", "zh-SG"}, "zh-CN"},              // another script: its likely region first
        {"zh-TW", {"zh"}, "zh"},                             // as before: the language's file
        {"de-AT", {"de-CH", "de-DE"}, "de-DE"},              // the likely region, whatever the names' order
        {"de-AT", {"de-DE", "de"}, "de"},                    // the language's own file first
        {"de-AT", {"de-CH", "de-LI"}, "de-CH"},              // no likely one: by name
        {"de-AT", {"de-AT", "de"}, "de-AT"},
        {"sr-Latn-RS", {"sr-Latn", "sr"}, "sr-Latn"},
        {"sr-Latn-RS", {"sr-Latn-ME", "sr-RS"}, "sr-Latn-ME"},
        {"sr-Latn-RS", {"sr-RS", "sr"}, "sr"},               // another script: the language-wide file first
        {"sr-RS", {"sr-Latn", "sr-Cyrl"}, "sr-Cyrl"},
        {"sr-Cyrl-RS", {"sr-Latn", "sr-RS"}, "sr-RS"},       // sr-RS is written in Cyrillic
        {"es-MX", {"es-419", "es-ES"}, "es-419"},
        {"es-MX", {"es-ES", "es-AR"}, "es-ES"},              // es-AR is no step back from es-MX
        {"pt-AO", {"pt-BR", "pt-PT"}, "pt-PT"},
        {"pt-BR", {"pt-PT"}, "pt-PT"},
        {"nb-NO", {"no"}, "no"},
        {"en-GB", {"fr", "de"}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const std::string& tag : c.files) names.push_back(FileName(tag));
        const std::optional<std::string> chosen = ChooseFile(std::vector<std::string>{c.windows}, names);
        EXPECT_EQ(chosen.value_or(""), *c.chosen ? FileName(c.chosen) : "")
            << c.windows << " with " << ::testing::PrintToString(c.files);
    }
}

}  // namespace
}  // namespace kestrix::language
