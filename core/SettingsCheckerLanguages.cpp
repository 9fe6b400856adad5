#include "core/SettingsChecker.h"

#include <algorithm>

#include "core/LanguageFiles.h"
#include "core/Messages.h"
#include "core/SettingsLayers.h"
#include "core/Spelling.h"

namespace kestrix::check::detail {

// ---- the language files

namespace {

constexpr std::uintmax_t kMaxLanguageFileSize = 16u * 1024 * 1024;

std::string Plural(std::size_t count, std::string_view one, std::string_view more) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : more);
}

// A name whose tag the menu cannot take, with the tag Windows would name: "en_US"
// as "en-US".
std::string InvalidTagMessage(const std::string& tag) {
    std::string message = Show(tag) + " is no language tag as Windows names languages (`fr`, `pt-BR`, `zh-Hans`): "
                                      "the menu never reads this file";
    std::string dashed = tag;
    std::replace(dashed.begin(), dashed.end(), '_', '-');
    if (dashed != tag && language::IsValidTag(dashed))
        message += "; did you mean " + Show(language::FileName(dashed)) + "?";
    return message;
}

// A caption key of the screen's section that the menu shows: "MainFrm.Caption", or
// "MainFrm.<component>.Caption" of a component whose caption no screen replaces.
bool ShownCaption(const design::Screen& screen, std::string_view key) {
    const std::size_t last = key.rfind('.');
    if (last == std::string_view::npos || !SameTextAscii(key.substr(last + 1), "Caption")) return false;
    const std::string_view owner = key.substr(0, last);
    const std::size_t dot = owner.find('.');
    if (!SameTextAscii(owner.substr(0, dot), screen.name)) return false;
    if (dot == std::string_view::npos) return true;
    const design::Control* component = design::FindControl(screen, owner.substr(dot + 1));
    return component && design::PropertiesOf(component->kind) == design::TextProperties::CaptionAndHint &&
           !component->SetAtRunTime();
}

}  // namespace

void CheckLanguageFiles(const DiscFiles& disc, const Checker& settings, Report& report,
                        const CheckOptions& options) {
    std::vector<std::pair<std::string, const DiscEntry*>> taken;  // tag, file
    std::vector<DiscEntry> root = disc.List("");
    // In the order of their names, so that a report reads the same on every system.
    std::sort(root.begin(), root.end(), [](const DiscEntry& a, const DiscEntry& b) { return a.path < b.path; });
    for (const DiscEntry& entry : root) {
        const std::optional<std::string> tag = entry.folder ? std::nullopt : language::TagOfFileName(entry.path);
        if (!tag) continue;
        if (!language::IsValidTag(*tag)) {
            report.findings.push_back({entry.path, 0, Level::Warning, InvalidTagMessage(*tag)});
            continue;
        }
        const auto twin = std::find_if(taken.begin(), taken.end(),
                                       [&tag](const auto& t) { return SameTextAscii(t.first, *tag); });
        if (twin != taken.end()) {
            report.findings.push_back(
                {entry.path, 0, Level::Warning,
                 "a second file for " + Show(*tag) + " beside " + Show(twin->second->path) +
                     ": Windows does not tell their names apart, and the menu reads either"});
            continue;
        }
        taken.emplace_back(*tag, &entry);
        const auto bytes = disc.Read(entry, kMaxLanguageFileSize);
        if (!bytes) {
            report.findings.push_back({entry.path, 0, Level::Warning,
                                       "cannot be read (or larger than 16 MB): customers of " + Show(*tag) +
                                           " see the menu in Kestrix.ini's language"});
            continue;
        }
        Checker(disc, report, entry.path, settings).RunLanguage(*bytes, options);
    }
    std::vector<std::string> names;
    for (const auto& file : taken) names.push_back(file.second->path);
    CheckLanguageNames(names, report);
}

void Checker::RunLanguage(std::string_view bytes, const CheckOptions& options) {
    Parse(bytes);
    CheckEncoding(bytes);
    CheckNul();
    CheckLayout();
    // What the customers of this language see: the values it gives over
    // Kestrix.ini's, each checked as in Kestrix.ini and told here.
    CheckMiscEntries();
    CheckLanguageLinks();
    CheckValues();
    CheckTexts();
    CheckRoom();
    CheckTrialPictures();
    CheckLinks();
    for (const design::Screen& screen : design::Screens())
        for (const IniLine* line : EntriesOf(screen.name)) CheckTranslationEntry(screen, *line);
    CheckMessages();
    CheckUntranslated(options);
}

// ---- [Messages], in Kestrix.ini and in the language files

void Checker::CheckMessages() {
    for (const IniLine* line : EntriesOf(kMessagesSection))
        if (!line->name.empty()) CheckMessage(*line);
}

void Checker::CheckMessage(const IniLine& line) {
    const messages::Message* message = messages::Find(line.name);
    if (!message) {
        std::vector<std::string> ids;
        for (const messages::Message* known : messages::All()) ids.emplace_back(known->id);
        std::string text = Show(line.name) + ": not a message of the menu";
        if (const std::string nearest = Nearest(line.name, ids); !nearest.empty())
            text += "; did you mean " + Show(nearest) + "?";
        Add(Level::Warning, line.number, text);
        return;
    }
    const std::string_view value = line.value;
    if (value.empty()) {
        Add(Level::Note, line.number, Show(line.name) + " is empty, which counts as not given");
        return;
    }
    if (!messages::FitsMessage(value, *message)) {
        const auto list = [](const std::string& kinds) {
            if (kinds.empty()) return std::string("none");
            std::string out;
            for (const char kind : kinds) out += (out.empty() ? "`%" : ", `%") + std::string(1, kind) + "`";
            return out;
        };
        Add(Level::Warning, line.number,
            Show(line.name) + " has the placeholders " + list(messages::Placeholders(value)) +
                ", not those of the German message " + Show(message->german) + " (" +
                list(messages::Placeholders(message->german)) + ", in this order): the menu shows the German one");
        return;
    }
    if (value.find("\\n") != std::string_view::npos)
        Add(Level::Warning, line.number,
            Show(line.name) + ": `\\n` starts no new line in a message; it shows as typed");
}

// ---- what a language leaves as Kestrix.ini gives it

// The texts a customer reads that Kestrix.ini gives and this language file does
// not: [Misc] texts and info texts, the screens' captions that show, and messages;
// each with its line in Kestrix.ini, in the order there.
std::vector<std::pair<std::string, int>> Checker::UntranslatedTexts() const {
    const Checker& base = *settings_;
    std::vector<std::pair<std::string, int>> texts;
    // Of a key given twice in Kestrix.ini, the last one is read.
    const auto read = [&base](std::string_view section, const IniLine& line) {
        const auto& entries = base.EntriesOf(section);
        return std::none_of(std::find(entries.begin(), entries.end(), &line) + 1, entries.end(),
                            [&line](const IniLine* later) { return SameTextAscii(later->name, line.name); });
    };
    // Given, and not empty: an empty caption or message leaves Kestrix.ini's.
    const auto translated = [this](std::string_view section, std::string_view name) {
        const std::string* own = ini_.Find(section, name);
        return own && !own->empty();
    };
    for (const IniLine* line : base.EntriesOf(kMisc)) {
        const MiscKey* key = catalog::FindMiscKey(line->name);
        if (!key || !catalog::PerLanguage(*key) || (key->kind != Kind::Text && key->kind != Kind::InfoText)) continue;
        // A [Misc] key given empty counts as given: it empties the text (or hides a trial).
        if (!line->value.empty() && !ini_.Find(kMisc, line->name) && read(kMisc, *line))
            texts.emplace_back(std::string(line->name), line->number);
    }
    for (const design::Screen& screen : design::Screens()) {
        for (const IniLine* line : base.EntriesOf(screen.name)) {
            if (line->value.empty() || !ShownCaption(screen, line->name)) continue;
            if (!translated(screen.name, line->name) && read(screen.name, *line))
                texts.emplace_back(std::string(line->name), line->number);
        }
    }
    for (const IniLine* line : base.EntriesOf(kMessagesSection)) {
        if (line->value.empty() || !messages::Find(line->name)) continue;
        if (!translated(kMessagesSection, line->name) && read(kMessagesSection, *line))
            texts.emplace_back(std::string(line->name), line->number);
    }
    std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return texts;
}

void Checker::CheckUntranslated(const CheckOptions& options) {
    const std::vector<std::pair<std::string, int>> texts = UntranslatedTexts();
    if (texts.empty()) return;
    if (!options.verbose) {
        const bool one = texts.size() == 1;
        Add(Level::Note, 0,
            Plural(texts.size(), "text", "texts") + " of Kestrix.ini " + (one ? "is" : "are") +
                " not translated here: the menu shows " + (one ? "it" : "them") + " as Kestrix.ini gives " +
                (one ? "it" : "them") + " (--verbose lists them)");
        return;
    }
    for (const auto& [name, line] : texts)
        Add(Level::Note, 0,
            Show(name) + " (Kestrix.ini line " + std::to_string(line) +
                ") is not translated here: the menu shows Kestrix.ini's text");
}

}  // namespace kestrix::check::detail
