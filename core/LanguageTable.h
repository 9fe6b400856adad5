// CLDR's likely subtags and parent locales, as far as the choice of a language file
// needs them: generated when the program is built (tools/unicode/language_table.py),
// keys in lower case with '-' between subtags, sorted by key.
#pragma once
#include <span>

namespace kestrix::language::cldr {

// The script and region a language ("sr"), a language in a script ("zh-hant") or a
// language in a region ("zh-tw") most likely means: "Cyrl" "RS", "Hant" "TW".
struct Likely {
    char key[12];
    char script[5];
    char region[4];
};
std::span<const Likely> LikelySubtags();

// The locale CLDR falls back to from key ("es-mx": "es-419"; "zh-hant-mo":
// "zh-Hant-HK"), where it is not the one without the last subtag; empty: none (the
// root, as for "zh-hant" and "sr-latn").
struct Parent {
    char key[12];
    char parent[12];
};
std::span<const Parent> ParentLocales();

}  // namespace kestrix::language::cldr
