// Which languages are written right to left, by their language tag ("he", "ar-EG",
// "az-Arab", "pa-PK"): a tag that names its script says it by that script; any other
// by the script CLDR takes as likely for its language in its region (ScriptOf,
// core/LanguageFiles.h). Letter case ignored.
#pragma once
#include <span>
#include <string_view>

namespace kestrix::language {

// True when text of the language tag reads from right to left; false for an unknown
// language and for a string that is no valid tag.
bool WrittenRightToLeft(std::string_view tag);

namespace cldr {

// Generated when the program is built (tools/unicode/right_to_left.py), lower case,
// sorted: the scripts written right to left ("arab", "hebr", "thaa", ...), and the
// languages most likely written in one of them that CLDR has no locale data for and
// so the language table leaves out ("dv", "syr", ...).
std::span<const std::string_view> RightToLeftScripts();
std::span<const std::string_view> RightToLeftLanguagesWithoutLocales();

}  // namespace cldr
}  // namespace kestrix::language
