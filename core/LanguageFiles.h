// The language files of a disc: Kestrix.TAG.ini beside Kestrix.ini, TAG a language
// tag as Windows names its languages ("fr", "pt-BR", "zh-Hant", "sr-Latn-RS",
// "es-419"), compared by what it means (zh-TW and zh-Hant-TW alike, letter case
// ignored). Which one the menu reads for a customer's preferred languages is decided
// here, by CLDR's likely subtags and parent locales (core/LanguageTable.h); reading
// it is the start-up's.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrix::language {

// True for a tag as Windows names languages: a language of two or three letters,
// then, each after a '-', optionally a script of four letters, a region of two
// letters or three digits, and variants of five to eight letters or digits (or four
// beginning with a digit); letter case ignored.
bool IsValidTag(std::string_view tag);

// A valid tag's parts in lower case, the script as written ("" when none).
struct Subtags {
    std::string language, script, region, variants;  // variants: "-valencia", "" when none
};
Subtags Split(std::string_view tag);

// The script a tag is written in: its own, else the one CLDR takes as likely for
// its language in its region, else for its language; "" when CLDR knows none
// ("hant" for zh-TW, "latn" for de-AT and sr-Latn-RS, "cyrl" for sr-RS).
std::string ScriptOf(const Subtags& tag);

// The region CLDR takes as likely for a language in a script ("tw" for zh, "hant";
// "de" for de, "latn"); "" when it knows none.
std::string LikelyRegion(std::string_view language, std::string_view script);

// The scripts CLDR writes a language in, its likely one first, then by name
// ("hans", "hant" for zh; "cyrl", "latn" for sr): the likely one, those of its
// regions and those CLDR keeps apart; none for a language it does not know.
std::vector<std::string> ScriptsOf(std::string_view language);

// A tag as Windows spells its parts: "zh-Hant-TW" for "zh-hant-tw".
std::string Spelled(std::string_view tag);

// The form by which two tags of one meaning compare equal: lower case, the script
// written out (ScriptOf): "zh-hant-tw" for zh-TW and zh-Hant-TW, "de-latn" for de.
std::string Canonical(std::string_view tag);

// The way CLDR falls back from a valid tag, in canonical forms, the tag's first:
// zh-TW: zh-hant-tw, zh-hant (never zh, Simplified); es-MX: es-latn-mx,
// es-latn-419, es-latn; zh-MO: zh-hant-mo, zh-hant-hk, zh-hant.
std::vector<std::string> Fallbacks(std::string_view tag);

// "Kestrix.fr.ini" for "fr".
std::string FileName(std::string_view tag);
// The tag of a language file's name: "pt-BR" of "Kestrix.pt-BR.ini" ("kestrix" and
// "INI" in any letter case). Nothing for any other name; the tag is not checked.
std::optional<std::string> TagOfFileName(std::string_view name);

// Of names (the files of a folder), the language file the menu reads for the
// preferred languages, as names spells it; nothing when none fits. For each
// preferred tag in turn, before the next:
//   1. a file of each of its Fallbacks, in that order;
//   2. any other file of its language: first of its script, then of the language's
//      likely script, then of others; within these a name without a region first,
//      then the likely region's (LikelyRegion), then the rest; then by name.
// Files whose tags mean the same are taken by name (ASCII, letter case ignored).
std::optional<std::string> ChooseFile(std::span<const std::string> preferred, std::span<const std::string> names);

}  // namespace kestrix::language
