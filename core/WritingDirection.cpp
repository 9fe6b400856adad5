/*
 * Settles the direction by binary search in two sorted lists: a valid tag's script is looked up
 * among the right-to-left scripts; where none is known, the language is looked up instead.
 */
#include "core/WritingDirection.h"

#include <algorithm>
#include <string>

#include "core/LanguageFiles.h"

namespace kestrix::language {
namespace {

bool Holds(std::span<const std::string_view> sorted, std::string_view item) {
    return std::binary_search(sorted.begin(), sorted.end(), item);
}

}  // namespace

bool WrittenRightToLeft(std::string_view tag) {
    if (!IsValidTag(tag)) return false;
    const Subtags parts = Split(tag);
    const std::string script = ScriptOf(parts);
    if (script.empty()) return Holds(cldr::RightToLeftLanguagesWithoutLocales(), parts.language);
    return Holds(cldr::RightToLeftScripts(), script);
}

}  // namespace kestrix::language
