/*
 * Chooses, from a folder's file names, the language file that best suits a list of preferred tags.
 * Names become tags, and tags become canonical forms: lower case, with the script filled in from
 * the likely-subtags table. ChooseFile looks for a file at each step of a tag's fallback chain,
 * which Parent computes one link at a time, and if none matches it ranks the files of the same
 * language. Table keys are in lower case, so text has to pass through Lower or Split before a
 * lookup.
 */
#include "core/LanguageFiles.h"

#include <algorithm>
#include <tuple>

#include "core/LanguageTable.h"
#include "core/TextRules.h"

namespace kestrix::language {
namespace {

constexpr std::string_view kStem = "Kestrix.";
constexpr std::string_view kExtension = ".ini";
// Windows' longest locale name, without its terminating zero (LOCALE_NAME_MAX_LENGTH - 1).
constexpr std::size_t kLongestTag = 84;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// An empty string passes, so each caller also tests the size.
bool AllOf(std::string_view s, bool (*test)(char)) { return std::all_of(s.begin(), s.end(), test); }
bool IsAlphanumeric(char c) { return IsLetter(c) || IsDigit(c); }

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The views point into tag, which has to outlive them. There is at least one part, so front() is
// valid on the result; "de-" gives "de" and an empty part, which no subtag test accepts.
std::vector<std::string_view> Parts(std::string_view tag) {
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

// The table's entry for a key in lower case, by binary search.
template <typename Row>
const Row* Find(std::span<const Row> rows, std::string_view key) {
    // The search relies on the keys being in plain byte order; a table sorted in another way would
    // make it miss entries.
    const auto at = std::lower_bound(rows.begin(), rows.end(), key,
                                     [](const Row& row, std::string_view k) { return std::string_view(row.key) < k; });
    return at != rows.end() && std::string_view(at->key) == key ? &*at : nullptr;
}
const cldr::Likely* FindLikely(std::string_view key) { return Find(cldr::LikelySubtags(), key); }

std::string Join(const Subtags& t) {
    std::string out = t.language;
    for (const std::string* part : {&t.script, &t.region})
        if (!part->empty()) out += "-" + *part;
    return out + t.variants;
}

// The script a language alone is likely written in: "hans" for zh.
std::string DefaultScript(std::string_view language) {
    const cldr::Likely* likely = FindLikely(language);
    return likely ? Lower(likely->script) : std::string();
}

// CLDR's parent of a canonical form: listed under the form itself (zh-hant-mo,
// sr-latn) or without the language's usual script (es-mx, nb); else the form
// without its last subtag. Nothing at the root.
std::optional<std::string> Parent(const std::string& canonical) {
    Subtags t = Split(canonical);
    Subtags usual = t;
    if (usual.script == DefaultScript(t.language)) usual.script.clear();
    // The full form goes first, then the one without the usual script: es-latn-mx is looked up as
    // es-latn-mx, then as es-mx, which is listed with es-419, and Canonical turns that into
    // es-latn-419.
    for (const std::string& key : {Join(t), Join(usual)})
        if (const cldr::Parent* listed = Find(cldr::ParentLocales(), key)) {
            if (listed->parent[0] == '\0') return std::nullopt;
            return Canonical(listed->parent);
        }
    // One subtag goes per call, from the right: "-1996-valencia" becomes "-1996", and "-valencia"
    // becomes empty because its only '-' is at 0.
    if (!t.variants.empty()) t.variants = t.variants.substr(0, t.variants.rfind('-'));
    else if (!t.region.empty()) t.region.clear();
    else if (!t.script.empty()) t.script.clear();
    else return std::nullopt;
    return Canonical(Join(t));
}

bool Contains(const std::vector<std::string>& tags, std::string_view tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// A language file of names with what its tag means.
struct Candidate {
    // Points into the names given to Candidates, so those have to outlive the list.
    const std::string* name;
    std::string canonical;
    Subtags parts;  // of the canonical form: the script written out
};

std::vector<Candidate> Candidates(std::span<const std::string> names) {
    std::vector<Candidate> files;
    for (const std::string& name : names) {
        const std::optional<std::string> tag = TagOfFileName(name);
        if (!tag || !IsValidTag(*tag)) continue;
        std::string canonical = Canonical(*tag);
        Subtags parts = Split(canonical);
        files.push_back({&name, std::move(canonical), std::move(parts)});
    }
    // By name, so that files of one meaning are taken in an order every system shares.
    std::sort(files.begin(), files.end(),
              [](const Candidate& a, const Candidate& b) { return Lower(*a.name) < Lower(*b.name); });
    return files;
}

// Step 2 of the choice: the best other file of the tag's language.
const Candidate* SameLanguage(const Subtags& wanted, const std::vector<Candidate>& files) {
    const std::string usualScript = DefaultScript(wanted.language);
    // Smaller is better: tuples compare from left to right and false sorts before true. With de-DE
    // and de-CH on offer for de-AT, both have the wanted and the usual script, so the region
    // decides: de-DE ranks (false, false, 1) and de-CH (false, false, 2).
    const auto rank = [&](const Candidate& file) {
        const std::string& region = file.parts.region;
        const int regionRank =
            region.empty() ? 0 : region == LikelyRegion(file.parts.language, file.parts.script) ? 1 : 2;
        return std::tuple(file.parts.script != wanted.script, file.parts.script != usualScript, regionRank);
    };
    const Candidate* best = nullptr;
    for (const Candidate& file : files)  // by name: the first of equal rank stays
        if (file.parts.language == wanted.language && (!best || rank(file) < rank(*best))) best = &file;
    return best;
}

}  // namespace

bool IsValidTag(std::string_view tag) {
    if (tag.empty() || tag.size() > kLongestTag) return false;
    const std::vector<std::string_view> parts = Parts(tag);
    const std::string_view first = parts.front();
    if (first.size() < 2 || first.size() > 3 || !AllOf(first, IsLetter)) return false;
    // The optional subtags are tried in a fixed order, and i moves only past one that fits, so a
    // misplaced part leaves it short of the end. In "de-at-latn", at is taken as the region, latn
    // is not a variant, and i stops at 2 of 3.
    std::size_t i = 1;
    if (i < parts.size() && IsScript(parts[i])) ++i;
    if (i < parts.size() && IsRegion(parts[i])) ++i;
    while (i < parts.size() && IsVariant(parts[i])) ++i;
    return i == parts.size();
}

// Does not check the tag: after the language, whatever is neither script nor region in its place
// lands in variants. "ca-ES-valencia" gives ca, no script, es and "-valencia".
Subtags Split(std::string_view tag) {
    const std::string lower = Lower(tag);
    const std::vector<std::string_view> parts = Parts(lower);
    Subtags t{std::string(parts.front()), {}, {}, {}};
    std::size_t i = 1;
    if (i < parts.size() && IsScript(parts[i])) t.script = parts[i++];
    if (i < parts.size() && IsRegion(parts[i])) t.region = parts[i++];
    for (; i < parts.size(); ++i) t.variants += "-" + std::string(parts[i]);
    return t;
}

// Expects subtags in lower case, as Split gives them, since they form the table key. For zh-TW,
// "zh-tw" is looked up before the plain language, which would answer hans.
std::string ScriptOf(const Subtags& tag) {
    if (!tag.script.empty()) return tag.script;
    if (!tag.region.empty())
        if (const cldr::Likely* likely = FindLikely(tag.language + "-" + tag.region)) return Lower(likely->script);
    return DefaultScript(tag.language);
}

std::string LikelyRegion(std::string_view language, std::string_view script) {
    const std::string lowerLanguage = Lower(language), lowerScript = Lower(script);
    if (const cldr::Likely* likely = FindLikely(lowerLanguage + "-" + lowerScript)) return Lower(likely->region);
    // The language's own row counts only when its likely script is the one asked for; otherwise
    // its region would be given for a script it is not listed with.
    const cldr::Likely* likely = FindLikely(lowerLanguage);
    return likely && Lower(likely->script) == lowerScript ? Lower(likely->region) : std::string();
}

std::vector<std::string> ScriptsOf(std::string_view language) {
    const std::string lower = Lower(language);
    std::vector<std::string> scripts;
    const std::string usual = DefaultScript(lower);
    if (!usual.empty()) scripts.push_back(usual);
    std::vector<std::string> others;
    const auto add = [&](std::string script) {
        if (!Contains(scripts, script) && !Contains(others, script)) others.push_back(std::move(script));
    };
    // Gives what follows the language and '-' in a key, or an empty view, which neither IsRegion
    // nor IsScript accepts. The test for '-' keeps fi from claiming a key that begins with fil.
    const auto second = [&lower](std::string_view key) {
        const bool own = key.size() > lower.size() && key.starts_with(lower) && key[lower.size()] == '-';
        return own ? key.substr(lower.size() + 1) : std::string_view();
    };
    // The scripts of the language's regions (zh-TW: Hant), and those CLDR keeps
    // apart from the language's likely one (its parent is the root: sr-Latn, uz-Cyrl).
    for (const cldr::Likely& row : cldr::LikelySubtags())
        if (IsRegion(second(row.key))) add(Lower(row.script));
    for (const cldr::Parent& row : cldr::ParentLocales())
        if (const std::string_view script = second(row.key); IsScript(script) && row.parent[0] == '\0')
            add(std::string(script));
    std::sort(others.begin(), others.end());
    scripts.insert(scripts.end(), others.begin(), others.end());
    return scripts;
}

std::string Spelled(std::string_view tag) {
    if (!IsValidTag(tag)) return std::string(tag);
    Subtags t = Split(tag);
    // Split has left lower-case letters here, so the subtraction needs no test; a region may be
    // digits ("419") and does need one.
    if (!t.script.empty()) t.script[0] = static_cast<char>(t.script[0] - 'a' + 'A');
    for (char& c : t.region)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return Join(t);
}

std::string Canonical(std::string_view tag) {
    if (!IsValidTag(tag)) return Lower(tag);
    Subtags t = Split(tag);
    t.script = ScriptOf(t);
    return Join(t);
}

std::vector<std::string> Fallbacks(std::string_view tag) {
    std::vector<std::string> forms;
    if (!IsValidTag(tag)) return forms;
    // A form met again (sr-cyrl: without its script sr, which means sr-cyrl) ends the way.
    for (std::optional<std::string> form = Canonical(tag); form && !Contains(forms, *form); form = Parent(*form))
        forms.push_back(*form);
    return forms;
}

std::string FileName(std::string_view tag) {
    return std::string(kStem) + std::string(tag) + std::string(kExtension);
}

std::optional<std::string> TagOfFileName(std::string_view name) {
    // The stem takes 8 characters and the extension 4, so a name of 12 or fewer has no room for a
    // tag. Refusing it here also keeps the subtractions below from wrapping round.
    // "Kestrix.fr.ini" has 14, which leaves 2 for "fr".
    if (name.size() <= kStem.size() + kExtension.size()) return std::nullopt;
    if (!SameTextAscii(name.substr(0, kStem.size()), kStem) ||
        !SameTextAscii(name.substr(name.size() - kExtension.size()), kExtension))
        return std::nullopt;
    return std::string(name.substr(kStem.size(), name.size() - kStem.size() - kExtension.size()));
}

std::optional<std::string> ChooseFile(std::span<const std::string> preferred, std::span<const std::string> names) {
    const std::vector<Candidate> files = Candidates(names);
    // A sibling file for an earlier preference beats an exact file for a later one: de-AT then en,
    // with files for de-CH and en, gives de-CH.
    for (const std::string& tag : preferred) {
        if (!IsValidTag(tag)) continue;
        // The forms are the outer loop, so a nearer fallback wins over the order of the files.
        for (const std::string& form : Fallbacks(tag))
            for (const Candidate& file : files)
                if (file.canonical == form) return *file.name;
        Subtags wanted = Split(tag);
        // The files' parts come from canonical forms with the script filled in, so the wanted tag
        // needs the same before scripts are compared.
        wanted.script = ScriptOf(wanted);
        if (const Candidate* sibling = SameLanguage(wanted, files)) return *sibling->name;
    }
    return std::nullopt;
}

}  // namespace kestrix::language
