// What the checker tells about the language files as a set (the names Windows
// gives its languages, and who reads which file) and about what a language file
// may have the menu open.
#include <algorithm>

#include "core/LanguageFiles.h"
#include "core/SettingsChecker.h"
#include "core/SettingsLayers.h"

namespace kestrix::check::detail {

namespace {

// "zh-Hant" for a script CLDR does not take as the language's likely one, else "de".
std::string LanguageWide(const language::Subtags& tag) {
    const std::vector<std::string> scripts = language::ScriptsOf(tag.language);
    if (!scripts.empty() && scripts.front() == tag.script) return tag.language;
    return language::Spelled(tag.language + "-" + tag.script);
}

// Of the files, the one the menu reads for a customer of the language in script
// whose own region has no file ("ZZ" is a region no file is named by).
std::optional<std::string> ReadInAnotherRegion(const std::string& language, const std::string& script,
                                               const std::vector<std::string>& names) {
    const std::vector<std::string> customer{language + "-" + script + "-ZZ"};
    return language::ChooseFile(customer, names);
}

// The notes for one file named by a region: who else reads it.
void CheckRegionName(const std::string& name, const language::Subtags& tag, const std::vector<std::string>& names,
                     Report& report) {
    const std::string wide = LanguageWide(tag);
    if (ReadInAnotherRegion(tag.language, tag.script, names) != name) return;
    std::string text = "named by a region, and the disc has no " + Show(language::FileName(wide)) +
                       ": every customer whose Windows speaks " + Show(wide) +
                       " in another region without a file of its own reads this file";
    std::vector<std::string> scripts;
    for (const std::string& script : language::ScriptsOf(tag.language))
        if (script != tag.script && ReadInAnotherRegion(tag.language, script, names) == name)
            scripts.push_back(Show(language::Spelled(tag.language + "-" + script)));
    if (!scripts.empty()) {
        std::string list;
        for (const std::string& s : scripts) list += (list.empty() ? "" : ", ") + s;
        text += ", and so does every customer of " + list + ", a script the disc has no file for";
    }
    report.findings.push_back({name, 0, Level::Note, text});
}

}  // namespace

void CheckLanguageNames(const std::vector<std::string>& names, Report& report) {
    std::vector<std::pair<std::string, std::string>> seen;  // canonical tag, file
    for (const std::string& name : names) {  // in the order of their names
        const std::string tag = *language::TagOfFileName(name);
        const std::string canonical = language::Canonical(tag);
        const auto twin = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == canonical; });
        if (twin != seen.end()) {
            report.findings.push_back(
                {name, 0, Level::Warning,
                 Show(tag) + " means the same language as the name of " + Show(twin->second) + " (" +
                     Show(language::Spelled(canonical)) + "): the menu reads that file, the first by name, never this one"});
            continue;
        }
        seen.emplace_back(canonical, name);
        const language::Subtags parts = language::Split(canonical);
        if (!parts.region.empty() && parts.variants.empty()) CheckRegionName(name, parts, names, report);
    }
}

void Checker::CheckLanguageLinks() {
    for (const IniLine* line : EntriesOf(kMisc)) {
        const MiscKey* key = catalog::FindMiscKey(line->name);
        if (!key || !catalog::PerLanguage(*key) || LanguageMayGive(settings_->ini_, ini_, *key, line->value)) continue;
        const std::string rule = "a language file may have a button open a web address (`http:`, `https:`, "
                                 "`mailto:`) or a file in the disc's folder (a relative path without `..`)";
        if (key->kind == Kind::Link)
            Add(Level::Warning, line->number,
                Show(std::string(line->name) + "=" + std::string(line->value)) + " is passed over: " + rule +
                    "; the menu opens Kestrix.ini's " + Show(line->name) + " instead");
        else
            Add(Level::Warning, line->number,
                Show(std::string(line->name) + "=" + std::string(line->value)) +
                    " is passed over: it would make the Support forum button open " +
                    Show(Raw(catalog::key::SupportLnk) + std::string(line->value)) +
                    ", and a language file's article number may only complete a web address; the menu takes "
                    "Kestrix.ini's " + Show(line->name));
    }
}

}  // namespace kestrix::check::detail
