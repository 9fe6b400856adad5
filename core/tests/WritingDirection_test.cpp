#include "core/WritingDirection.h"

#include <gtest/gtest.h>

namespace kestrix::language {
namespace {

TEST(WritingDirection, ByTheTagsScriptOrTheLikelyScriptOfItsLanguageAndRegion) {
    struct Case {
        const char* tag;
        bool rightToLeft;
    };
    const Case cases[] = {
        // Languages whose likely script reads right to left, in any region and case.
        {"he", true}, {"he-IL", true}, {"iw", true}, {"ar", true}, {"ar-EG", true}, {"ar-SA", true},
        {"fa", true}, {"fa-AF", true}, {"ur-PK", true}, {"ps", true}, {"yi", true}, {"dv-MV", true},
        {"ckb-IQ", true}, {"sd", true}, {"ug-CN", true}, {"syr", true}, {"HE-il", true}, {"dv-MV", true}, {"syr-SY", true},
        {"ar-145", true},
        // Left to right ones, Semitic and Indic neighbours included.
        {"en", false}, {"en-US", false}, {"de-AT", false}, {"tr", false}, {"am", false}, {"mt", false},
        {"hi", false}, {"zh-Hant-TW", false}, {"ja", false}, {"ku", false}, {"az", false}, {"pa", false},
        // A script named in the tag decides over the language's likely one.
        {"az-Arab", true}, {"pa-Arab-PK", true}, {"ku-Arab", true}, {"uz-arab-AF", true}, {"ar-Latn", false},
        {"sd-Deva", false}, {"he-Latn-IL", false},
        // A region where a language is most likely written in another script.
        {"az-IR", true}, {"pa-PK", true}, {"uz-AF", true}, {"sd-IN", false}, {"ug-KZ", false},
        // No language, or no tag as Windows names languages.
        {"", false}, {"x", false}, {"hebrew", false}, {"-he", false}, {"12", false}, {"und", false}, {"ar_EG", false},
    };
    for (const Case& c : cases) EXPECT_EQ(WrittenRightToLeft(c.tag), c.rightToLeft) << c.tag;
}

}  // namespace
}  // namespace kestrix::language
