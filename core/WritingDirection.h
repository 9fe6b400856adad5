// Which languages are written right to left, by their language tag ("he", "ar-EG",
// "az-Arab", "pa-PK"): a tag that names its script says it by that script; any other
// by the script its language, in its region, is most likely written in (CLDR's
// likely subtags, made into a table when the program is built). Letter case ignored;
// '-' or '_' between the parts.
#pragma once
#include <string_view>

namespace kestrix::language {

// True when text of the language tag reads from right to left; false for an unknown
// language and for a tag that is no tag.
bool WrittenRightToLeft(std::string_view tag);

}  // namespace kestrix::language
