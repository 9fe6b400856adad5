// The language files of a disc: Kestrix.TAG.ini beside Kestrix.ini, TAG a language
// tag as Windows names its languages ("fr", "pt-BR", "zh-Hans", "sr-Latn-RS",
// "es-419"), compared without regard to letter case. Which one the menu reads for a
// customer's preferred languages is decided here; reading it is the start-up's.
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

// The tags to look for, in order: each preferred tag, then its shorter forms (pt-BR,
// pt; zh-Hans-CN, zh-Hans, zh), before the next preferred language; each tag once
// (letter case ignored), and none that is not valid.
std::vector<std::string> CandidateTags(std::span<const std::string> preferred);

// "Kestrix.fr.ini" for "fr".
std::string FileName(std::string_view tag);
// The tag of a language file's name: "pt-BR" of "Kestrix.pt-BR.ini" ("kestrix" and
// "INI" in any letter case). Nothing for any other name; the tag is not checked.
std::optional<std::string> TagOfFileName(std::string_view name);

// Of names (the files of a folder), the language file of the first candidate tag of
// preferred that has one, as names spells it; nothing when no tag has one.
std::optional<std::string> ChooseFile(std::span<const std::string> preferred, std::span<const std::string> names);

}  // namespace kestrix::language
