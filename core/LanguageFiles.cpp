#include "core/LanguageFiles.h"

#include <algorithm>

#include "core/TextRules.h"

namespace kestrix::language {
namespace {

constexpr std::string_view kStem = "Kestrix.";
constexpr std::string_view kExtension = ".ini";
// Windows' longest locale name, without its terminating zero (LOCALE_NAME_MAX_LENGTH - 1).
constexpr std::size_t kLongestTag = 84;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool AllOf(std::string_view s, bool (*test)(char)) { return std::all_of(s.begin(), s.end(), test); }
bool IsAlphanumeric(char c) { return IsLetter(c) || IsDigit(c); }

std::vector<std::string_view> Subtags(std::string_view tag) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t dash = tag.find('-', from);
        parts.push_back(tag.substr(from, dash == std::string_view::npos ? std::string_view::npos : dash - from));
        if (dash == std::string_view::npos) return parts;
        from = dash + 1;
    }
}

bool IsScript(std::string_view s) { return s.size() == 4 && AllOf(s, IsLetter); }
bool IsRegion(std::string_view s) {
    return (s.size() == 2 && AllOf(s, IsLetter)) || (s.size() == 3 && AllOf(s, IsDigit));
}
bool IsVariant(std::string_view s) {
    if (!AllOf(s, IsAlphanumeric)) return false;
    return (s.size() >= 5 && s.size() <= 8) || (s.size() == 4 && IsDigit(s.front()));
}

bool Contains(const std::vector<std::string>& tags, std::string_view tag) {
    return std::any_of(tags.begin(), tags.end(), [tag](const std::string& t) { return SameTextAscii(t, tag); });
}

}  // namespace

bool IsValidTag(std::string_view tag) {
    if (tag.empty() || tag.size() > kLongestTag) return false;
    const std::vector<std::string_view> parts = Subtags(tag);
    const std::string_view first = parts.front();
    if (first.size() < 2 || first.size() > 3 || !AllOf(first, IsLetter)) return false;
    std::size_t i = 1;
    if (i < parts.size() && IsScript(parts[i])) ++i;
    if (i < parts.size() && IsRegion(parts[i])) ++i;
    while (i < parts.size() && IsVariant(parts[i])) ++i;
    return i == parts.size();
}

std::vector<std::string> CandidateTags(std::span<const std::string> preferred) {
    std::vector<std::string> tags;
    for (const std::string& tag : preferred) {
        if (!IsValidTag(tag)) continue;
        for (std::string_view form = tag;;) {
            if (!Contains(tags, form)) tags.emplace_back(form);
            const std::size_t dash = form.rfind('-');
            if (dash == std::string_view::npos) break;
            form = form.substr(0, dash);
        }
    }
    return tags;
}

std::string FileName(std::string_view tag) {
    return std::string(kStem) + std::string(tag) + std::string(kExtension);
}

std::optional<std::string> TagOfFileName(std::string_view name) {
    if (name.size() <= kStem.size() + kExtension.size()) return std::nullopt;
    if (!SameTextAscii(name.substr(0, kStem.size()), kStem) ||
        !SameTextAscii(name.substr(name.size() - kExtension.size()), kExtension))
        return std::nullopt;
    return std::string(name.substr(kStem.size(), name.size() - kStem.size() - kExtension.size()));
}

std::optional<std::string> ChooseFile(std::span<const std::string> preferred, std::span<const std::string> names) {
    for (const std::string& tag : CandidateTags(preferred)) {
        for (const std::string& name : names) {
            const std::optional<std::string> own = TagOfFileName(name);
            if (own && SameTextAscii(*own, tag)) return name;
        }
    }
    return std::nullopt;
}

}  // namespace kestrix::language
