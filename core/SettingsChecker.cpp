/*
 * Checks one settings file and reports its findings with line numbers through Add. Run first lets
 * Parse build the decoded text, its lines, the section index and the key lookup, which the
 * individual checks then only read. sections_ and entries_ hold pointers into layout_.lines, so
 * the lines must stay as they are after parsing. Where a section is repeated, the helpers answer
 * for its last occurrence, the one the menu reads. If settings_ is set, the file is a language
 * file lying over the Kestrix.ini which that other checker holds, and lookups combine the two.
 */
#include "core/SettingsChecker.h"

#include <algorithm>

#include "core/Messages.h"
#include "core/SettingsLayers.h"
#include "core/Spelling.h"
#include "core/SettingsText.h"
#include "core/StartupSwitch.h"
#include "core/TextEncoding.h"

namespace kestrix::check::detail {

int Checker::SectionLine(std::string_view section) const {
    const auto found = lastSection_.find(Lower(section));
    return found == lastSection_.end() ? 0 : sections_[found->second]->number;
}

// The entries of the last section of that name: the one the menu reads.
const std::vector<const IniLine*>& Checker::EntriesOf(std::string_view section) const {
    // Collects the entries on the first request for a section and keeps them under its lower-cased
    // name. They stay in file order, which LineNamed and CheckDuplicates rely on to tell the first
    // entry from the last.
    const std::string folded = Lower(section);
    if (const auto known = entries_.find(folded); known != entries_.end()) return known->second;
    // The list is created before the section is looked up, so a missing section leaves an empty
    // list behind and is answered from there next time.
    std::vector<const IniLine*>& entries = entries_[folded];
    const auto found = lastSection_.find(folded);
    if (found == lastSection_.end()) return entries;
    for (const IniLine& line : layout_.lines)
        if (line.section == found->second && line.kind == IniLine::Kind::Entry) entries.push_back(&line);
    return entries;
}

int Checker::LineNamed(std::string_view key) const {
    // In a language file only a known key that such a file may give, and that it does give, has a
    // line here. AppName, for example, yields kNotThisFile even when the language file contains
    // it.
    if (settings_) {
        const MiscKey* entry = catalog::FindMiscKey(key);
        if (!entry || !catalog::PerLanguage(*entry) || !ini_.Find(kMisc, key)) return kNotThisFile;
    }
    // Searched from the end, because the last of several equal keys is the one that counts. A key
    // not given falls back to the section's header line, or to 0 without a section.
    const auto& entries = EntriesOf(kMisc);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (SameTextAscii((*it)->name, key)) return (*it)->number;
    return SectionLine(kMisc);
}

std::string Checker::StartupValue(const MiscKey& key) const {
    if (settings_) return settings_->StartupValue(key);  // switches are Kestrix.ini's alone
    return ReadStartupSwitch(&ini_, key);
}

// Returns text to be appended to a finding, or nothing. For "pictures\trail\a.jpg" where only
// "pictures" exists, the first round finds no folder "pictures\trail"; the second compares "trail"
// with the names in "pictures" and can suggest "pictures\trial".
std::string Checker::Suggestion(std::string_view windowsPath) const {
    // A name longer or deeper than any the menu could open gets no suggestion: a
    // hostile value then costs nothing.
    constexpr std::size_t kLongestPath = 1024, kDeepestPath = 64;
    if (windowsPath.size() > kLongestPath) return {};
    auto parts = DiscFiles::SplitPath(windowsPath);
    if (!parts || parts->size() > kDeepestPath) return {};
    // The nearest name in the deepest folder of the path that exists: the file's
    // own folder, or, where that is missing, the name of the first missing folder.
    while (!parts->empty()) {
        const std::string name = parts->back();
        parts->pop_back();
        std::string folder;
        for (const std::string& part : *parts) folder += (folder.empty() ? "" : "\\") + part;
        const auto where = disc_.Find(folder);
        if (!where || !where->folder) continue;
        std::vector<std::string> names;
        // Disc paths are split at '/', while the suggestion is built with '\'. For an entry
        // without a slash rfind gives npos, and npos + 1 is 0, so the whole path is taken as the
        // name.
        for (const DiscEntry& entry : disc_.List(where->path))
            names.push_back(entry.path.substr(entry.path.rfind('/') + 1));
        const std::string nearest = Nearest(name, names);
        // The search ends at the deepest folder that exists. If nothing there resembles the name,
        // a folder further up is not tried.
        if (nearest.empty()) return {};
        return "; did you mean " + Show(WindowsPath(folder.empty() ? nearest : folder + "\\" + nearest)) + "?";
    }
    return {};
}

std::string Checker::RawNamed(std::string_view key) const {
    if (settings_) {
        // What the menu reads over Kestrix.ini, by the menu's own rule.
        const MiscKey* entry = catalog::FindMiscKey(key);
        // A key the catalogue does not know is looked up in Kestrix.ini alone, as there is no
        // entry to tell whether a language file may give it.
        if (!entry) return settings_->RawNamed(key);
        const std::string* value = FindMiscValue(settings_->ini_, &ini_, *entry, key);
        return value ? *value : std::string();
    }
    return ini_.ReadString(kMisc, key, "");
}

// Decodes the bytes once and derives both views from the same text: the lines with their numbers
// for findings, and the key lookup for values. Nothing gathered earlier is cleared, so a Checker
// is meant for one file.
void Checker::Parse(std::string_view bytes) {
    text_ = SettingsText(bytes);
    layout_ = SplitIniLines(text_);
    ini_ = MemIniFile::Parse(text_);
    for (const IniLine& line : layout_.lines) {
        if (line.kind != IniLine::Kind::Section) continue;
        // The size before the push is the index this section is about to get. A later section of
        // the same name overwrites the number: for [Misc], [TBFrm], [misc] the entry "misc" ends
        // up as 2.
        lastSection_[Lower(line.name)] = static_cast<int>(sections_.size());
        sections_.push_back(&line);
    }
}

// Parse has to come first, as the checks read what it fills. The raw bytes go to CheckEncoding
// too, because the decoded text no longer shows how it was encoded.
void Checker::Run(std::string_view bytes) {
    Parse(bytes);
    CheckEncoding(bytes);
    CheckNul();
    CheckLayout();
    if (!lastSection_.contains(Lower(kMisc))) {
        Add(Level::Error, 0,
            "no [Misc] section: every text of the menu is empty, the caption size is no number (an error box "
            "when the menu opens) and the pictures are looked for beside the menu");
        // Translations and messages have sections of their own, so they are still checked without
        // [Misc]. The checks left out would only repeat for each key what this one finding says.
        CheckTranslations();
        CheckMessages();
        return;
    }
    CheckMiscEntries();
    CheckValues();
    CheckTexts();
    CheckRoom();
    CheckPictures();
    CheckSetupFile();
    CheckLinks();
    CheckTrialSlots();
    CheckTranslations();
    CheckMessages();
}

namespace {

// The sections the menu reads: [Misc], the screens' and [Messages].
bool KnownSection(std::string_view name) {
    return SameTextAscii(name, kMisc) || design::FindScreen(name) || SameTextAscii(name, kMessagesSection);
}

// The line of text on which offset lies, 1-based.
int LineAt(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
    }
    return line;
}

}  // namespace

void Checker::CheckEncoding(std::string_view bytes) {
    const TextEncoding encoding = DetectTextEncoding(bytes);
    // Cut at the first zero byte, where the settings end for the menu, so nothing is reported
    // about text behind it.
    const std::string_view before = std::string_view(text_).substr(0, text_.find('\0'));
    const std::string name = TextEncodingName(encoding);
    if (encoding == TextEncoding::Ansi) {
        const std::string_view raw = bytes.substr(0, bytes.find('\0'));
        // The cast matters where char is signed: a byte such as 0xE4 would be negative there and
        // never count as above 127.
        const auto high = std::find_if(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
        if (high == raw.end()) return;  // plain ASCII reads the same everywhere
        // Text that is UTF-8 but for a few bytes: an editor saved part of it in another encoding.
        std::size_t utf8 = 0, invalid = std::string_view::npos;
        // Sorts the bytes beyond ASCII into whole UTF-8 sequences and stray bytes. In C3 A4 E4 20
        // the first two form one sequence; E4 announces three bytes that do not follow, so offset
        // 2 is remembered as the first invalid one.
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const auto c = static_cast<unsigned char>(raw[i]);
            if (c < 0x80) continue;
            // The lead byte tells the length. Bytes from 0x80 to 0xC1 cannot start a sequence and
            // get 0, which sends them straight to the invalid branch.
            std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
            if (length && i + length <= raw.size() && IsValidUtf8(raw.substr(i, length))) {
                ++utf8;
                i += length - 1;
            } else if (invalid == std::string_view::npos) {
                invalid = i;
            }
        }
        // Both are needed for this verdict: a file with stray bytes but no UTF-8 sequence is taken
        // as plain ANSI text and gets only the note below.
        if (utf8 > 0 && invalid != std::string_view::npos) {
            Add(Level::Warning, LineAt(raw, invalid),
                "this line breaks the file's UTF-8 (a byte no UTF-8 text has), so the menu reads the whole file in "
                "the Windows ANSI code page, and the file's other letters beyond ASCII show garbled (\"\xC3\xA4\" as "
                "\"\xC3\x83\xC2\xA4\"); save it as UTF-8 throughout");
            return;
        }
        Add(Level::Note, 0,
            "no byte-order mark and not UTF-8: the menu reads the file in the customer's Windows ANSI code page "
            "(Windows-1252 in Western Europe, where it shows as it does here; elsewhere letters beyond ASCII "
            "differ); UTF-8 reads the same everywhere");
        return;
    }
    if (encoding != TextEncoding::Utf8) Add(Level::Note, 0, name + ": the menu reads it as such");
    for (std::size_t at = before.find("\xEF\xBF\xBD"); at != std::string_view::npos;
         at = before.find("\xEF\xBF\xBD", at + 3)) {
        Add(Level::Warning, LineAt(before, at),
            "bytes that are no valid " + name + " text: the menu shows \xEF\xBF\xBD for them");
        // The first such line stands for them all. The byte-order marks below are reported one by
        // one, since each can spoil a different header or key.
        break;
    }
    for (std::size_t at = before.find("\xEF\xBB\xBF"); at != std::string_view::npos;
         at = before.find("\xEF\xBB\xBF", at + 3)) {
        Add(Level::Warning, LineAt(before, at),
            "an invisible byte-order mark (U+FEFF) inside the text, left by joining files: the menu keeps it as a "
            "character, and a section header or key it stands before is not recognised");
    }
}

void Checker::CheckNul() {
    if (layout_.nulLine == 0) return;
    std::string message = "a zero byte ends the settings for the menu here";
    if (layout_.linesAfterNul > 0)
        message += ": the " + std::to_string(layout_.linesAfterNul) + " line" + (layout_.linesAfterNul > 1 ? "s" : "") +
                   " after it " + (layout_.linesAfterNul > 1 ? "are" : "is") + " never read";
    // It is an error only if lines are lost behind the zero byte; otherwise a warning is enough.
    Add(layout_.linesAfterNul > 0 ? Level::Error : Level::Warning, layout_.nulLine, message);
}

// ---- lines, sections, duplicates

void Checker::CheckLayout() {
    for (const IniLine& line : layout_.lines) {
        switch (line.kind) {
        case IniLine::Kind::Section: CheckSectionLine(line); break;
        case IniLine::Kind::Outside:
        case IniLine::Kind::Bare: CheckBareLine(line); break;
        case IniLine::Kind::Entry:
            if (line.name.empty()) Add(Level::Warning, line.number, "no key before `=`: the menu ignores this line");
            break;
        default: break;
        }
    }
    // Takes each section name once, by its last occurrence. Entries of earlier occurrences are not
    // compared, as CheckSectionLine already reports those sections as superseded.
    for (const auto& [name, index] : lastSection_) {
        if (KnownSection(name)) CheckDuplicates(sections_[index]->name);
    }
}

void Checker::CheckSectionLine(const IniLine& line) {
    const std::string folded = Lower(line.name);
    const IniLine* last = sections_[lastSection_.at(folded)];
    const bool known = KnownSection(line.name);
    // Compares addresses, so line must be the element of layout_.lines itself; a copy would look
    // like a superseded section.
    if (last != &line) {
        int entries = 0;
        for (const IniLine& other : layout_.lines)
            if (other.section == line.section && other.kind == IniLine::Kind::Entry) ++entries;
        std::string message = "section [" + std::string(line.name) + "] is given again on line " +
                              std::to_string(last->number) + ", and only the last one counts";
        // Ignored entries are worth counting only in a section the menu would otherwise read.
        if (known && entries > 0)
            message += ": the " + std::to_string(entries) + " entr" + (entries > 1 ? "ies" : "y") + " here " +
                       (entries > 1 ? "are" : "is") + " ignored";
        if (folded == "misc")
            message += " (only ShowUpdate and ShowUpdateOption are read from the first [Misc] section)";
        Add(Level::Warning, line.number, message);
    }
    // An unknown section that is repeated gets the warning below once, at its last occurrence.
    if (known || last != &line) return;
    if (line.name.empty()) {
        Add(Level::Warning, line.number, "a section without a name: the menu reads nothing of it");
        return;
    }
    std::string message = "the menu reads no section [" + std::string(line.name) + "]";
    if (folded == "autorun") {
        message += ": [autorun] belongs in autorun.inf";
    } else {
        const std::vector<std::string> names{"Misc", "MainFrm", "SSFrm", "TBFrm", kMessagesSection};
        if (const std::string nearest = Nearest(line.name, names); !nearest.empty())
            message += "; did you mean [" + nearest + "]?";
    }
    Add(Level::Warning, line.number, message);
}

void Checker::CheckBareLine(const IniLine& line) {
    const std::string_view text = line.text;
    const std::string where = line.kind == IniLine::Kind::Outside
                                  ? "it stands before the first section, where the menu reads nothing"
                                  : "the menu ignores it";
    // Tested before the other forms, so a line such as "#a=1" above the first section is reported
    // for its place and not as a failed remark.
    if (line.kind == IniLine::Kind::Outside && text.find('=') != std::string_view::npos) {
        Add(Level::Warning, line.number, Show(text) + " stands before the first section: the menu ignores it");
    } else if (text.starts_with('[')) {
        Add(Level::Warning, line.number,
            Show(text) + " is no section header: a header is the whole line, from `[` to `]` (a remark needs a "
                         "line of its own); " + where);
    } else if (text.starts_with('#') || text.starts_with("//")) {
        Add(Level::Warning, line.number,
            Show(text.substr(0, text.starts_with('#') ? 1 : 2)) +
                " starts no remark (only `;` at the start of a line does); " + where);
    } else {
        Add(Level::Warning, line.number, "no `=` in " + Show(text) + ": " + where);
    }
}

void Checker::CheckDuplicates(std::string_view section) {
    const bool misc = SameTextAscii(section, kMisc);
    // Groups the entries by lower-cased key, each group in file order, so front and back of a
    // group are the first and the last value given.
    std::map<std::string, std::vector<const IniLine*>> byKey;
    for (const IniLine* line : EntriesOf(section))
        if (!line->name.empty()) byKey[Lower(line->name)].push_back(line);
    for (const auto& [folded, lines] : byKey) {
        if (lines.size() < 2) continue;
        const MiscKey* key = misc ? catalog::FindMiscKey(folded) : nullptr;
        if (key && key->readAtStartup && !settings_) {
            // The start-up's profile reader takes the first one.
            for (std::size_t i = 1; i < lines.size(); ++i) {
                const bool same = lines[i]->value == lines[0]->value;
                Add(same ? Level::Note : Level::Warning, lines[i]->number,
                    Show(lines[i]->name) + " is given before, on line " + std::to_string(lines[0]->number) +
                        "; the start-up reads that first value (" + Show(lines[0]->value) + ") and ignores this one");
            }
            continue;
        }
        const IniLine* winner = lines.back();
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            const bool same = lines[i]->value == winner->value;
            Add(same ? Level::Note : Level::Warning, lines[i]->number,
                Show(lines[i]->name) + " is given again on line " + std::to_string(winner->number) +
                    ", and the last one counts: this value is ignored");
        }
    }
}

}  // namespace kestrix::check::detail
