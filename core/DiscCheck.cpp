#include "core/DiscCheck.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "core/IniLines.h"
#include "core/MemIniFile.h"
#include "core/Messages.h"
#include "core/PictureFit.h"
#include "core/PictureInfo.h"
#include "core/SettingsCatalog.h"
#include "core/SettingsText.h"
#include "core/Spelling.h"
#include "core/TextEncoding.h"
#include "core/TextRules.h"
#include "core/TextWidth.h"

namespace kestrix::check {

namespace {

using catalog::Kind;
using catalog::MiscKey;

constexpr std::uintmax_t kMaxSettingsSize = 16u * 1024 * 1024;
constexpr std::size_t kShownValueLength = 60;
constexpr char kMisc[] = "Misc";

// ---- small text helpers

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

// A value as a message shows it: in backticks, cut when long.
std::string Show(std::string_view value) {
    std::string shown(value.substr(0, kShownValueLength));
    if (value.size() > kShownValueLength) {
        // Never cut inside a UTF-8 sequence.
        while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) shown.pop_back();
        if (!shown.empty() && static_cast<unsigned char>(shown.back()) >= 0xC0) shown.pop_back();
        shown += "\xE2\x80\xA6";
    }
    return "`" + shown + "`";
}

std::string WindowsPath(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '/', '\\');
    return out;
}

// "C:\x", "C:x", "\\server\share": paths that do not lie below the menu's folder.
bool IsAbsolute(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')))
        return true;
    return path.starts_with("\\\\") || path.starts_with("//");
}

// "https:", "mailto:", "ms-settings:": a scheme of two letters or more.
bool IsAddress(std::string_view link) {
    const std::size_t colon = link.find(':');
    if (colon == std::string_view::npos || colon < 2) return false;
    if (!((link[0] >= 'A' && link[0] <= 'Z') || (link[0] >= 'a' && link[0] <= 'z'))) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = link[i];
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

struct Tokens {
    std::vector<std::string> placeholders;  // the known ones, in order
    std::vector<std::string> unknown;       // "{...}" tokens that are none
};

// The "{...}" tokens of a value, as the placeholder expansion finds them.
Tokens FindTokens(std::string_view value) {
    static constexpr std::string_view kKnown[] = {"{cf}",          "{app}",     "{win}",    "{sys}",
                                                  "{commappdata}", "{commapp}", "{commdoc}"};
    Tokens tokens;
    for (std::size_t open = value.find('{'); open != std::string_view::npos; open = value.find('{', open + 1)) {
        const std::size_t close = value.find('}', open);
        if (close == std::string_view::npos) break;
        const std::string_view token = value.substr(open, close - open + 1);
        bool known = false;
        for (std::string_view placeholder : kKnown) {
            if (token.find(placeholder) != std::string_view::npos) {
                tokens.placeholders.emplace_back(placeholder);
                known = true;
                break;
            }
        }
        if (!known) tokens.unknown.emplace_back(token);
        open = close;
    }
    return tokens;
}

std::string NearestPlaceholder(std::string_view token) {
    std::vector<std::string> names;
    for (const auto& p : catalog::Placeholders()) names.emplace_back(p.name);
    return Nearest(token, names);
}

// One pair of quotation marks around the whole value, as the system's profile
// reader drops it.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool QuotedWhole(std::string_view value) { return Unquoted(value).size() != value.size(); }

// Finds "\n" where a path or parameters would break.
bool HasLineBreakMark(std::string_view value) { return value.find("\\n") != std::string_view::npos; }

// A single "&" before a blank or at the end: no accelerator was meant.
bool StrayAmpersand(std::string_view caption) {
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (i + 1 < caption.size() && caption[i + 1] == '&') {
            ++i;
            continue;
        }
        if (i + 1 == caption.size() || caption[i + 1] == ' ') return true;
    }
    return false;
}

// Liberation Sans (Arial's metrics): the cell height of a font of the given
// character height, as GDI reports it (ascent 1854 and descent 434 of 2048 units).
int CellHeight(int characterPixels) {
    const auto part = [characterPixels](int units) { return (characterPixels * units * 2 + 2048) / 4096; };
    return part(1854) + part(434);
}

// Room that a text certainly needs more than: measured widths may be a little
// narrower than the estimate (text::kTolerance).
int Generous(int room) { return static_cast<int>(room * (1 + text::kTolerance)) + 1; }

int PointsToPixels(int points) {
    const long long product = static_cast<long long>(points) * 96;
    return static_cast<int>((product >= 0 ? product + 36 : product - 36) / 72);
}

// "SWTestBtn" and 3: "SWTestBtn3".
std::string SlotKey(std::string_view family, int n) {
    std::string key(family);
    key += static_cast<char>('0' + n);
    return key;
}

// ---- the checker

struct Shown {
    bool service = true, catalog = true, newsletter = true, forum = true, update = true, option = true;
    std::array<bool, catalog::kTrialSlots> slot{};
};

class Checker {
public:
    Checker(const DiscFiles& disc, Report& report) : disc_(disc), report_(report) {}

    void Run(std::string_view bytes);

private:
    // findings
    void Add(Level level, int line, std::string message) { AddTo(kSettingsFile, level, line, std::move(message)); }
    void AddTo(std::string file, Level level, int line, std::string message) {
        report_.findings.push_back({std::move(file), line, level, std::move(message)});
    }

    // the settings as the menu reads them
    std::string Raw(std::string_view key) const { return ini_.ReadString(kMisc, key, ""); }
    std::string Misc(std::string_view key) const { return ConvertLineBreaks(Raw(key)); }
    bool Present(std::string_view key) const { return ini_.ReadString(kMisc, key, "\n") != "\n"; }
    int Line(std::string_view key) const;
    int SectionLine(std::string_view section) const;
    std::string StartupValue(std::string_view key) const;
    const std::vector<const IniLine*>& EntriesOf(std::string_view section) const;

    // the parts of the check
    void CheckEncoding(std::string_view bytes);
    void CheckNul();
    void CheckLayout();
    void CheckSectionLine(const IniLine& line);
    void CheckBareLine(const IniLine& line);
    void CheckDuplicates(std::string_view section);
    void CheckMiscEntries();
    void CheckUnknownMiscKey(const IniLine& line);
    void WorkOutShown();
    void CheckValues();
    void CheckValue(const MiscKey& key, const std::string& name);
    void CheckNumber(const std::string& name);
    void CheckTexts();
    void CheckRoom();
    void CheckCaptionRoom(int line, std::string_view caption, int pixels, const std::string& button);
    int TrialButtonPixels() const;
    void CheckPictures();
    void CheckPictureFolder(std::string_view key);
    void CheckPicture(const std::string& folder, std::string_view name, std::string_view shownWhen, int line,
                      bool required);
    void CheckSetupFile();
    void CheckCommand(std::string_view key, std::string_view consequence, Level missing);
    void CheckLink(std::string_view key, std::string_view value, std::string_view button);
    void CheckLinks();
    void CheckTrialSlots();
    void CheckTranslations();
    void CheckScreenSection(const catalog::Screen& screen);
    void CheckTranslationEntry(const catalog::Screen& screen, const IniLine& line);
    void CheckMissingTranslations(const catalog::Screen& screen);

    std::string Suggestion(std::string_view windowsPath) const;
    bool ComponentShown(std::string_view screen, std::string_view component) const;

    const DiscFiles& disc_;
    Report& report_;
    std::string text_;
    IniLayout layout_;
    MemIniFile ini_;
    // the Section lines, and per folded section name the index of its last one
    std::vector<const IniLine*> sections_;
    std::map<std::string, int> lastSection_;
    mutable std::map<std::string, std::vector<const IniLine*>> entries_;
    Shown shown_;
    std::map<std::string, bool> picturesDone_;
};

int Checker::SectionLine(std::string_view section) const {
    const auto found = lastSection_.find(Lower(section));
    return found == lastSection_.end() ? 0 : sections_[found->second]->number;
}

// The entries of the last section of that name: the one the menu reads.
const std::vector<const IniLine*>& Checker::EntriesOf(std::string_view section) const {
    const std::string folded = Lower(section);
    if (const auto known = entries_.find(folded); known != entries_.end()) return known->second;
    std::vector<const IniLine*>& entries = entries_[folded];
    const auto found = lastSection_.find(folded);
    if (found == lastSection_.end()) return entries;
    for (const IniLine& line : layout_.lines)
        if (line.section == found->second && line.kind == IniLine::Kind::Entry) entries.push_back(&line);
    return entries;
}

int Checker::Line(std::string_view key) const {
    const auto& entries = EntriesOf(kMisc);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (SameTextAscii((*it)->name, key)) return (*it)->number;
    return SectionLine(kMisc);
}

// The start-up's own reading: the first [Misc] section, the first occurrence of the
// key, one pair of quotation marks dropped, "0" when missing.
std::string Checker::StartupValue(std::string_view key) const {
    int first = -1;
    for (const IniLine* section : sections_) {
        if (SameTextAscii(section->name, kMisc)) {
            first = section->section;
            break;
        }
    }
    for (const IniLine& line : layout_.lines)
        if (line.section == first && line.kind == IniLine::Kind::Entry && SameTextAscii(line.name, key))
            return std::string(Unquoted(line.value));
    return "0";
}

std::string Checker::Suggestion(std::string_view windowsPath) const {
    auto parts = DiscFiles::SplitPath(windowsPath);
    if (!parts || parts->empty()) return {};
    const std::string name = parts->back();
    parts->pop_back();
    std::string folder;
    for (const std::string& part : *parts) folder += (folder.empty() ? "" : "\\") + part;
    const auto where = disc_.Find(folder);
    if (!where || !where->folder) {
        // The folder itself is missing: suggest one for it.
        return parts->empty() ? std::string() : Suggestion(folder);
    }
    std::vector<std::string> names;
    for (const DiscEntry& entry : disc_.List(where->path)) names.push_back(entry.path.substr(entry.path.rfind('/') + 1));
    const std::string nearest = Nearest(name, names);
    if (nearest.empty()) return {};
    return "; did you mean " + Show(WindowsPath(folder.empty() ? nearest : folder + "\\" + nearest)) + "?";
}

void Checker::Run(std::string_view bytes) {
    text_ = SettingsText(bytes);
    layout_ = SplitIniLines(text_);
    ini_ = MemIniFile::Parse(text_);
    for (const IniLine& line : layout_.lines) {
        if (line.kind != IniLine::Kind::Section) continue;
        lastSection_[Lower(line.name)] = static_cast<int>(sections_.size());
        sections_.push_back(&line);
    }
    CheckEncoding(bytes);
    CheckNul();
    CheckLayout();
    if (!lastSection_.contains(Lower(kMisc))) {
        Add(Level::Error, 0,
            "no [Misc] section: every text of the menu is empty, the caption size is no number (an error box "
            "when the menu opens) and the pictures are looked for beside the menu");
        CheckTranslations();
        return;
    }
    CheckMiscEntries();
    WorkOutShown();
    CheckValues();
    CheckTexts();
    CheckRoom();
    CheckPictures();
    CheckSetupFile();
    CheckLinks();
    CheckTrialSlots();
    CheckTranslations();
}

// The line of text on which offset lies, 1-based.
int LineAt(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
    }
    return line;
}

void Checker::CheckEncoding(std::string_view bytes) {
    const TextEncoding encoding = DetectTextEncoding(bytes);
    const std::string_view before = std::string_view(text_).substr(0, text_.find('\0'));
    const std::string name = TextEncodingName(encoding);
    if (encoding == TextEncoding::Ansi) {
        const std::string_view raw = bytes.substr(0, bytes.find('\0'));
        const auto high = std::find_if(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
        if (high == raw.end()) return;  // plain ASCII reads the same everywhere
        // Text that is UTF-8 but for a few bytes: an editor saved part of it in another encoding.
        std::size_t utf8 = 0, invalid = std::string_view::npos;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const auto c = static_cast<unsigned char>(raw[i]);
            if (c < 0x80) continue;
            std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
            if (length && i + length <= raw.size() && IsValidUtf8(raw.substr(i, length))) {
                ++utf8;
                i += length - 1;
            } else if (invalid == std::string_view::npos) {
                invalid = i;
            }
        }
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
    for (const auto& [name, index] : lastSection_) {
        if (name == "misc" || catalog::FindScreen(name)) CheckDuplicates(sections_[index]->name);
    }
}

void Checker::CheckSectionLine(const IniLine& line) {
    const std::string folded = Lower(line.name);
    const IniLine* last = sections_[lastSection_.at(folded)];
    const bool known = folded == "misc" || catalog::FindScreen(line.name);
    if (last != &line) {
        int entries = 0;
        for (const IniLine& other : layout_.lines)
            if (other.section == line.section && other.kind == IniLine::Kind::Entry) ++entries;
        std::string message = "section [" + std::string(line.name) + "] is given again on line " +
                              std::to_string(last->number) + ", and only the last one counts";
        if (known && entries > 0)
            message += ": the " + std::to_string(entries) + " entr" + (entries > 1 ? "ies" : "y") + " here " +
                       (entries > 1 ? "are" : "is") + " ignored";
        if (folded == "misc")
            message += " (only ShowUpdate and ShowUpdateOption are read from the first [Misc] section)";
        Add(Level::Warning, line.number, message);
    }
    if (known || last != &line) return;
    if (line.name.empty()) {
        Add(Level::Warning, line.number, "a section without a name: the menu reads nothing of it");
        return;
    }
    std::string message = "the menu reads no section [" + std::string(line.name) + "]";
    if (folded == "autorun") {
        message += ": [autorun] belongs in autorun.inf";
    } else {
        const std::vector<std::string> names{"Misc", "MainFrm", "SSFrm", "TBFrm"};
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
    std::map<std::string, std::vector<const IniLine*>> byKey;
    for (const IniLine* line : EntriesOf(section))
        if (!line->name.empty()) byKey[Lower(line->name)].push_back(line);
    for (const auto& [folded, lines] : byKey) {
        if (lines.size() < 2) continue;
        const MiscKey* key = misc ? catalog::FindMiscKey(folded) : nullptr;
        if (key && key->readAtStartup) {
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

// ---- [Misc] keys

void Checker::CheckMiscEntries() {
    for (const IniLine* line : EntriesOf(kMisc)) {
        if (line->name.empty()) continue;
        if (!catalog::FindMiscKey(line->name)) {
            CheckUnknownMiscKey(*line);
            continue;
        }
        const std::string_view value = line->value;
        if (const std::size_t semicolon = value.find(';');
            semicolon != std::string_view::npos && semicolon > 0 && IsBlank(value[semicolon - 1]))
            Add(Level::Warning, line->number,
                "`;` starts a remark only at the start of a line: the value of " + Show(line->name) +
                    " includes " + Show(value.substr(semicolon)));
        const MiscKey* key = catalog::FindMiscKey(line->name);
        if (QuotedWhole(value) && !key->readAtStartup)
            Add(Level::Warning, line->number,
                "the quotation marks are part of the value of " + Show(line->name) + ": the menu drops none");
    }
}

void Checker::CheckUnknownMiscKey(const IniLine& line) {
    const std::string_view name = line.name;
    if (const std::size_t dot = name.find('.'); dot != std::string_view::npos) {
        if (const catalog::Screen* screen = catalog::FindScreen(name.substr(0, dot))) {
            Add(Level::Warning, line.number,
                Show(name) + " belongs in section [" + std::string(screen->name) + "]: in [Misc] the menu never reads it");
            return;
        }
    }
    // A trial family with a slot number beyond the six slots.
    for (const MiscKey& key : catalog::MiscKeys()) {
        if (key.slots == 0 || name.size() <= key.name.size() || !SameTextAscii(name.substr(0, key.name.size()), key.name))
            continue;
        const std::string_view number = name.substr(key.name.size());
        if (std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            Add(Level::Warning, line.number,
                Show(name) + ": not a key the menu reads; the trial programs screen has six slots, " +
                    std::string(key.name) + "1 to " + std::string(key.name) + "6");
            return;
        }
    }
    std::string message = Show(name) + ": not a key the menu reads";
    if (const std::string nearest = Nearest(name, catalog::AllMiscKeyNames()); !nearest.empty())
        message += "; did you mean " + Show(nearest) + "?";
    Add(Level::Warning, line.number, message);
}

void Checker::WorkOutShown() {
    shown_.service = Misc("SupportBtnEnable") != "0";
    shown_.catalog = shown_.service && Misc("CatalogBtnEnable") != "0";
    shown_.newsletter = shown_.service && Misc("NewsletterBtnEnable") != "0";
    shown_.forum = shown_.service && Misc("SupportBtn2Enable") != "0";
    shown_.update = shown_.service && StartupValue("ShowUpdate") != "0";
    shown_.option = shown_.update && StartupValue("ShowUpdateOption") != "0";
    for (int n = 1; n <= catalog::kTrialSlots; ++n) shown_.slot[n - 1] = !Misc(SlotKey("SWTestBtn", n)).empty();
}

void Checker::CheckValues() {
    for (const MiscKey& key : catalog::MiscKeys()) {
        if (key.slots == 0) {
            CheckValue(key, std::string(key.name));
            continue;
        }
        for (int n = 1; n <= key.slots; ++n) CheckValue(key, std::string(key.name) + std::to_string(n));
    }
}

void Checker::CheckValue(const MiscKey& key, const std::string& name) {
    if (key.kind == Kind::Number) {
        CheckNumber(name);
        return;
    }
    if (!Present(name)) return;
    const std::string raw = key.readAtStartup ? StartupValue(name) : Raw(name);
    const int line = Line(name);
    switch (key.kind) {
    case Kind::Flag:
        if (raw != "0" && raw != "1") {
            const char other = key.flagActs == '0' ? '1' : '0';
            Add(Level::Warning, line,
                Show(name + "=" + raw) + ": a switch is `0` or `1`, compared exactly; " +
                    (raw.empty() ? std::string("an empty value") : Show(raw)) + " acts like `" + other + "`");
        }
        return;
    case Kind::File:
    case Kind::Folder:
    case Kind::Command:
    case Kind::Parameters:
    case Kind::Link: break;
    default: return;
    }
    if (HasLineBreakMark(raw)) {
        const std::size_t mark = raw.find("\\n");
        Add(Level::Error, line,
            Show(raw) + ": `\\n` becomes a line break in every [Misc] value, so the menu uses " +
                Show(raw.substr(0, mark)) + ", a line break and " + Show(raw.substr(mark + 2)) +
                "; rename the file or folder so that no name after a `\\` starts with `n`");
    }
    if (key.kind != Kind::Parameters && raw.find('%') != std::string::npos) {
        const std::size_t first = raw.find('%'), second = raw.find('%', first + 1);
        if (second != std::string::npos && second > first + 1)
            Add(Level::Warning, line,
                Show(raw.substr(first, second - first + 1)) + " in " + Show(name) +
                    " is not expanded: Windows gets it as written");
    }
    const Tokens tokens = FindTokens(raw);
    if (key.placeholders) {
        for (const std::string& token : tokens.unknown) {
            std::string message = Show(token) + " in " + Show(name) + " is no placeholder and reaches Windows as written";
            if (const std::string nearest = NearestPlaceholder(token); !nearest.empty())
                message += "; did you mean " + Show(nearest) + "? (placeholders are written in lower case)";
            Add(Level::Warning, line, message);
        }
    } else if (!tokens.placeholders.empty() && key.kind == Kind::Parameters) {
        Add(Level::Warning, line,
            Show(name) + " takes no placeholders: " + Show(tokens.placeholders.front()) + " reaches the program as written");
    } else if (!tokens.placeholders.empty() && key.kind == Kind::Folder) {
        Add(Level::Error, line,
            Show(name) + " takes no placeholders: the menu looks for a folder named " + Show(raw) + " on the disc");
    }
}

void Checker::CheckNumber(const std::string& name) {
    const bool caption = name == "CaptionSize";
    const std::string value = Misc(name);
    int points = 0;
    const int line = Line(name);
    if (!TryStrToInt(value, points)) {
        // The pattern is Windows-1252; the value in it is already UTF-8.
        const std::string pattern = messages::kInvalidInteger;
        const std::string shownBox = messages::WithFullStop(messages::Format(pattern, {value}));
        std::string message = Present(name) ? Show(name + "=" + Raw(name)) + " is no whole number: "
                                            : "no " + Show(name) + ": ";
        message += caption ? "when the menu opens it shows the error box \"" + shownBox +
                                 "\" and skips the rest of its start-up (no product picture, no /runinstall, no "
                                 "DisabledInstallBtn, AlwaysEnableRegBtn or SupportBtnEnable)"
                           : "each time the trial programs screen opens it shows the error box \"" + shownBox +
                                 "\"; its buttons keep their size";
        Add(Level::Error, line, message);
        return;
    }
    if (points < 1) {
        Add(Level::Warning, line, Show(name + "=" + Raw(name)) + ": no usable font size; Windows picks a size of its own");
        return;
    }
    const int cell = CellHeight(PointsToPixels(points));
    if (caption) {
        constexpr int kCaptionBox = 37;
        if (cell > kCaptionBox)
            Add(Level::Warning, line,
                Show(name + "=" + Raw(name)) + ": lines of " + std::to_string(cell) + " pixels in the caption's " +
                    std::to_string(kCaptionBox) + "-pixel box: the caption's letters are cut off (25 points fit)");
        return;
    }
    constexpr int kButtonHeight = 52;
    for (int n = 1; n <= catalog::kTrialSlots; ++n) {
        if (!shown_.slot[n - 1]) continue;
        const std::string caption = Misc(SlotKey("SWTestBtn", n));
        const int lines = 1 + static_cast<int>(std::count(caption.begin(), caption.end(), '\n'));
        if (lines * cell > kButtonHeight) {
            Add(Level::Warning, line,
                Show(name + "=" + Raw(name)) + ": trial button " + std::to_string(n) + "'s caption needs " +
                    std::to_string(lines) + " line" + (lines > 1 ? "s" : "") + " of " + std::to_string(cell) +
                    " pixels, more than the button's " + std::to_string(kButtonHeight) +
                    ": it runs over the buttons next to it");
            return;
        }
    }
}

// ---- texts

void Checker::CheckTexts() {
    for (const char* key : {"AppName", "SWInstall", "SWStart"}) {
        if (!Misc(key).empty()) continue;
        Add(Level::Error, Line(key),
            (Present(key) ? Show(key) + " is empty: " : "no " + Show(key) + ": ") +
                std::string(catalog::FindMiscKey(key)->whenEmpty));
    }
    if (Misc("AppTitel").empty())
        Add(Level::Warning, Line("AppTitel"),
            (Present("AppTitel") ? "`AppTitel` is empty" : std::string("no `AppTitel`")) +
                ": the menu's task bar entry and its error boxes have no title");
    const std::string install = Misc("SWInstall"), start = Misc("SWStart");
    if (!install.empty() && install == start)
        Add(Level::Warning, Line("SWStart"),
            "`SWStart` equals `SWInstall`: every click on the Install button starts the product, and the setup "
            "never runs");

    std::vector<std::string> captions{"SWInstall", "SWStart"};
    for (int n = 1; n <= catalog::kTrialSlots; ++n)
        if (shown_.slot[n - 1]) captions.push_back(SlotKey("SWTestBtn", n));
    for (const std::string& key : captions)
        if (StrayAmpersand(Raw(key)))
            Add(Level::Warning, Line(key),
                Show(Raw(key)) + ": in a button caption `&` underlines the letter after it; write `&&` to show an "
                                 "ampersand");

    struct Info {
        const char* key;
        const char* button;
        bool shown;
    };
    const Info infos[] = {
        {"Softwareinstallieren", "the Install button", true},
        {"Produktregistrieren", "the Register button", true},
        {"Programmetesten", "the Trial programs button", true},
        {"SupportServiceCo", "the Service and support button", shown_.service},
        {"OnlineShop", "the Shop button", true},
        {"GAZETTA", "the Catalogue button", shown_.catalog},
        {"NewsletterService", "the Newsletter button", shown_.newsletter},
        {"SupportForum", "the Support forum button", shown_.forum},
        {"UpdateChecker", "the Update button", shown_.update},
    };
    for (const Info& info : infos)
        if (info.shown && Misc(info.key).empty())
            Add(Level::Note, Line(info.key),
                (Present(info.key) ? Show(info.key) + " is empty" : "no " + Show(info.key)) +
                    ": the info box stays empty while " + info.button + " is pointed at");
    for (int n = 1; n <= catalog::kTrialSlots; ++n) {
        const std::string key = SlotKey("InfoTXT", n);
        if (shown_.slot[n - 1] && Misc(key).empty())
            Add(Level::Note, Line(key),
                (Present(key) ? Show(key) + " is empty" : "no " + Show(key)) +
                    ": the info box stays empty while trial button " + std::to_string(n) + " is pointed at");
    }
    if (StartupValue("ShowUpdate") == "0" && StartupValue("ShowUpdateOption") != "0" && Present("ShowUpdateOption"))
        Add(Level::Note, Line("ShowUpdateOption"),
            "`ShowUpdateOption` has no effect: the option label is hidden with the Update button (`ShowUpdate` is `0` "
            "or missing)");
}

// ---- room on the screens

constexpr int kButtonFontPixels = 21;     // 16 points
constexpr int kButtonCaptionRoom = 242;   // from 2 px right of the glyph to 1 px before the button's edge
constexpr int kInfoFontPixels = 13;
constexpr int kInfoWidth = 385, kInfoHeight = 65;
constexpr int kMainCaptionWidth = 480;

int Checker::TrialButtonPixels() const {
    int points = 0;
    return TryStrToInt(Misc("PRGTestBtnFontSize"), points) && points > 0 ? PointsToPixels(points) : kButtonFontPixels;
}

void Checker::CheckCaptionRoom(int line, std::string_view caption, int pixels, const std::string& button) {
    std::size_t from = 0;
    while (from <= caption.size()) {
        std::size_t end = caption.find_first_of("\r\n", from);
        if (end == std::string_view::npos) end = caption.size();
        const std::string_view part = caption.substr(from, end - from);
        const int width = text::Width(part, pixels, true);
        if (width > Generous(kButtonCaptionRoom)) {
            Add(Level::Warning, line,
                Show(part) + " is about " + std::to_string(width) + " pixels wide, and " + button + " has room for " +
                    std::to_string(kButtonCaptionRoom) + ": it ends in `\xE2\x80\xA6`");
            return;
        }
        from = end + 1;
        if (from < caption.size() && caption[end] == '\r' && caption[from] == '\n') ++from;
    }
}

void Checker::CheckRoom() {
    CheckCaptionRoom(Line("SWInstall"), Misc("SWInstall"), kButtonFontPixels, "the Install button");
    CheckCaptionRoom(Line("SWStart"), Misc("SWStart"), kButtonFontPixels, "the Install button");
    const int trialPixels = TrialButtonPixels();
    for (int n = 1; n <= catalog::kTrialSlots; ++n) {
        const std::string key = SlotKey("SWTestBtn", n);
        if (shown_.slot[n - 1]) CheckCaptionRoom(Line(key), Misc(key), trialPixels, "trial button " + std::to_string(n));
    }

    int captionPoints = 0;
    if (TryStrToInt(Misc("CaptionSize"), captionPoints) && captionPoints > 0) {
        const int width = text::Width(Misc("AppName"), PointsToPixels(captionPoints));
        if (width > Generous(kMainCaptionWidth))
            Add(Level::Warning, Line("AppName"),
                Show(Raw("AppName")) + " is about " + std::to_string(width) + " pixels wide at " +
                    std::to_string(captionPoints) + " points, and the main screen's caption has room for " +
                    std::to_string(kMainCaptionWidth) + ": its end is cut off");
    }

    const int shownLines = kInfoHeight / text::LineHeight(kInfoFontPixels);
    std::vector<std::string> infos{"Softwareinstallieren", "Produktregistrieren", "Programmetesten", "OnlineShop"};
    if (shown_.service) infos.push_back("SupportServiceCo");
    if (shown_.catalog) infos.push_back("GAZETTA");
    if (shown_.newsletter) infos.push_back("NewsletterService");
    if (shown_.forum) infos.push_back("SupportForum");
    if (shown_.update) infos.push_back("UpdateChecker");
    for (int n = 1; n <= catalog::kTrialSlots; ++n)
        if (shown_.slot[n - 1]) infos.push_back(SlotKey("InfoTXT", n));
    for (const std::string& key : infos) {
        const int lines = text::WrappedLines(Misc(key), kInfoFontPixels, Generous(kInfoWidth));
        if (lines > shownLines)
            Add(Level::Warning, Line(key),
                Show(key) + " needs about " + std::to_string(lines) + " lines in the info box, which shows " +
                    std::to_string(shownLines) + ": the rest is cut off");
    }
}

// ---- pictures

void Checker::CheckPictureFolder(std::string_view key) {
    const std::string value = Misc(key);
    if (IsAbsolute(value)) {
        Add(Level::Error, Line(key),
            Show(value) + ": a picture folder lies below the menu's folder; the menu puts " + Show(value) +
                " behind its own folder and finds nothing there");
    } else if (!DiscFiles::SplitPath(value)) {
        Add(Level::Error, Line(key), Show(value) + " leaves the disc: the menu finds no pictures there");
    }
}

void Checker::CheckPicture(const std::string& folder, std::string_view name, std::string_view shownWhen, int line,
                           bool required) {
    const std::string path = folder + "\\" + std::string(name);
    const auto found = disc_.Find(path);
    const std::string shown = WindowsPath(folder.empty() ? std::string(name) : path);
    if (!found || found->folder) {
        std::string message;
        if (required) {
            message = "the product picture " + Show(shown) + (found ? " is a folder" : " is missing") +
                      ": the menu closes as soon as it starts";
        } else {
            message = Show(shown) + (found ? " is a folder" : " is missing") + ": " + std::string(shownWhen) +
                      " gives the error box \"Datei \xE2\x80\xA6\\" + shown + " kann nicht ge\xC3\xB6\x66\x66net werden.\"";
        }
        Add(Level::Error, line, message + Suggestion(path));
        return;
    }
    if (picturesDone_[Lower(found->path)]) return;
    picturesDone_[Lower(found->path)] = true;

    if (found->size > kMaxPictureFileSize) {
        AddTo(found->path, Level::Error, 0,
              "larger than 64 MB, which the menu refuses to read: " + std::string(shownWhen) +
                  " gives the error box \"Datei \xE2\x80\xA6 kann nicht ge\xC3\xB6\x66\x66net werden.\"");
        return;
    }
    const auto bytes = disc_.Read(*found, kMaxPictureFileSize);
    if (!bytes) {
        AddTo(found->path, Level::Error, 0,
              "cannot be read: " + std::string(shownWhen) + " gives the error box \"Datei \xE2\x80\xA6 kann nicht "
              "ge\xC3\xB6\x66\x66net werden.\"");
        return;
    }
    const PictureInfo info = InspectPicture(
        path, std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    if (!info.shown) {
        AddTo(found->path, Level::Error, 0,
              "the menu cannot show this picture: " + std::string(shownWhen) + " gives the error box \"" + info.failure +
                  "\"" + (required ? "; at start the menu's first steps stop there" : ""));
        return;
    }
    if (info.jpegCutOff)
        AddTo(found->path, Level::Warning, 0,
              "the file does not end with JPEG's end marker: it may be cut off, and may show partly grey or not at all");
    if (info.format == "Windows bitmap")
        AddTo(found->path, Level::Note, 0,
              "a bitmap is drawn with the colour of its bottom-left pixel left out: every pixel of that colour is "
              "see-through");
    const auto& area = catalog::kBubbleArea;
    if (info.width == area.width && info.height == area.height) return;
    const Size fit = FitProportional({info.width, info.height}, {area.width, area.height});
    const bool down = info.width > area.width || info.height > area.height;
    std::string message = std::to_string(info.width) + "\xC3\x97" + std::to_string(info.height) + ", not the " +
                          std::to_string(area.width) + "\xC3\x97" + std::to_string(area.height) +
                          " of the picture area: shown scaled " + (down ? "down" : "up") + " to " +
                          std::to_string(fit.width) + "\xC3\x97" + std::to_string(fit.height);
    if (fit.width < area.width) message += ", " + std::to_string(area.width - fit.width) + " pixels short of the area's right edge";
    if (fit.height < area.height)
        message += ", " + std::to_string(area.height - fit.height) + " pixels short of its bottom";
    AddTo(found->path, Level::Warning, 0, message);
}

void Checker::CheckPictures() {
    CheckPictureFolder("BrowserStdImagePath");
    CheckPictureFolder("BrowserTBImagePath");
    const std::string folder = Misc("BrowserStdImagePath");
    const int folderLine = Line("BrowserStdImagePath");
    const auto folderEntry = disc_.Find(folder);
    if (!IsAbsolute(folder) && (!folderEntry || !folderEntry->folder)) {
        std::string message = "no folder " + Show(WindowsPath(folder)) +
                              " on the disc (BrowserStdImagePath): without its product.jpg the menu closes as "
                              "soon as it starts";
        if (const auto parts = DiscFiles::SplitPath(folder); parts) {
            std::vector<std::string> names;
            const auto root = disc_.List("");
            for (const DiscEntry& entry : root)
                if (entry.folder) names.push_back(entry.path);
            if (const std::string nearest = Nearest(folder, names); !nearest.empty())
                message += "; did you mean " + Show(nearest) + "?";
        }
        Add(Level::Error, folderLine, message);
    } else if (!IsAbsolute(folder)) {
        for (const catalog::Picture& picture : catalog::Pictures()) {
            if (picture.file.empty()) continue;
            const std::string_view file = picture.file;
            const bool needed = file == "product.jpg" || file == "registry.jpg" || file == "prgtest.jpg" ||
                                file == "shop.jpg" || (file == "support.jpg" && shown_.service) ||
                                (file == "gazetta.jpg" && shown_.catalog) ||
                                (file == "newsletter.jpg" && shown_.newsletter) ||
                                (file == "support_forum.jpg" && shown_.forum) ||
                                (file == "update_checker.jpg" && shown_.update);
            if (needed) CheckPicture(folder, file, picture.shownWhen, folderLine, picture.required);
        }
    }

    const std::string trialFolder = Misc("BrowserTBImagePath");
    for (int n = 1; n <= catalog::kTrialSlots; ++n) {
        const std::string key = SlotKey("SWTestBMP", n);
        const std::string name = Misc(key);
        if (!shown_.slot[n - 1] || name.empty() || IsAbsolute(trialFolder)) continue;
        const std::string when = "pointing at trial button " + std::to_string(n);
        const std::string path = trialFolder + "\\" + name;
        // The loader looks at the extension before it opens the file.
        const PictureInfo byName = InspectPicture(path, {});
        if (byName.format.empty()) {
            Add(Level::Error, Line(key),
                Show(name) + ": the menu shows only .jpg, .jpeg, .bmp, .ico, .wmf and .emf pictures; " + when +
                    " gives the error box \"" + byName.failure + "\"");
            continue;
        }
        CheckPicture(trialFolder, name, when, Line(key), false);
    }
}

// ---- programs and links

void Checker::CheckSetupFile() {
    const std::string value = Misc("SetupFile");
    const int line = Line("SetupFile");
    if (value.empty()) {
        Add(Level::Warning, line,
            (Present("SetupFile") ? std::string("`SetupFile` is empty") : std::string("no `SetupFile`")) +
                ": the Install button installs nothing (Windows is handed an empty name)");
        return;
    }
    if (!FindTokens(value).placeholders.empty()) {
        Add(Level::Error, line,
            "`SetupFile` takes no placeholders: it names a file relative to the menu's folder, and " + Show(value) +
                " is not on the disc");
        return;
    }
    if (IsAbsolute(value)) {
        Add(Level::Error, line,
            Show(value) + ": `SetupFile` names a file relative to the menu's folder; the menu puts it behind its own "
                          "folder and finds nothing");
        return;
    }
    if (HasLineBreakMark(Raw("SetupFile"))) return;  // told with the value
    const auto found = disc_.Find(value);
    if (found && !found->folder) return;
    std::string message = Show(value) + (found ? " is a folder" : " is not on the disc") +
                          ": the Install button gets Windows' message that it cannot find the setup";
    if (value.find(" /") != std::string::npos || value.find(" -") != std::string::npos)
        message += "; parameters belong in `SetupParameter`";
    Add(Level::Error, line, message + Suggestion(value));
}

void Checker::CheckCommand(std::string_view key, std::string_view consequence, Level missing) {
    const std::string value = Misc(key);
    const int line = Line(key);
    if (value.empty() || HasLineBreakMark(Raw(key))) return;
    const Tokens tokens = FindTokens(value);
    if (!tokens.placeholders.empty()) {
        const std::string& first = tokens.placeholders.front();
        const catalog::Placeholder* placeholder = nullptr;
        for (const auto& p : catalog::Placeholders())
            if (p.name == first) placeholder = &p;
        Add(Level::Note, line,
            Show(value) + ": " + first + " (" + std::string(placeholder->what) +
                ") is known only on the customer's machine; not checked here");
        return;
    }
    if (!tokens.unknown.empty()) return;  // told with the value
    if (IsAbsolute(value)) {
        Add(Level::Note, line, Show(value) + " lies outside the disc; not checked here");
        return;
    }
    const auto found = disc_.Find(value);
    if (found && !found->folder) return;
    const bool bare = value.find_first_of("\\/") == std::string::npos;
    if (!found && bare) {
        Add(Level::Warning, line,
            Show(value) + " is not on the disc; Windows will look for it on the customer's machine");
        return;
    }
    std::string message = Show(value) + (found ? " is a folder: " : " is not on the disc: ") + std::string(consequence);
    if (value.find(" /") != std::string::npos || value.find(" -") != std::string::npos)
        message += "; parameters belong in their own key";
    Add(missing, line, message + Suggestion(value));
}

void Checker::CheckLink(std::string_view key, std::string_view value, std::string_view button) {
    const int line = Line(key);
    if (value.empty()) {
        Add(Level::Warning, line,
            (Present(key) ? Show(key) + " is empty" : "no " + Show(key)) + ": " + std::string(button) +
                " opens nothing");
        return;
    }
    if (HasLineBreakMark(Raw(key))) return;
    if (IsAddress(value)) return;
    if (value.starts_with("www.") || value.starts_with("WWW.")) {
        Add(Level::Warning, line,
            Show(value) + " has no `https://`: write the whole address, or Windows looks for a file of that name");
        return;
    }
    if (const Tokens tokens = FindTokens(value); !tokens.placeholders.empty()) {
        Add(Level::Error, line,
            "links take no placeholders: Windows gets " + Show(value) + " as written, and " + std::string(button) +
                " opens nothing");
        return;
    }
    if (IsAbsolute(value)) {
        Add(Level::Warning, line,
            Show(value) + " lies outside the disc: only the customer's machine can tell whether " +
                std::string(button) + " opens it");
        return;
    }
    if (disc_.Find(value)) return;
    std::string message = Show(value) + " is neither an address nor a file on the disc: " + std::string(button) +
                          " opens nothing";
    if (value.find(" /") != std::string::npos || value.find(" -") != std::string::npos)
        message += " (a link takes no parameters)";
    Add(Level::Error, line, message + Suggestion(value));
}

void Checker::CheckLinks() {
    CheckCommand("StartAppFile", "once the product is installed, the Start button gets Windows' message that it "
                                 "cannot find it", Level::Error);
    if (Misc("StartAppFile").empty())
        Add(Level::Warning, Line("StartAppFile"),
            (Present("StartAppFile") ? std::string("`StartAppFile` is empty") : std::string("no `StartAppFile`")) +
                ": once the product is installed, the Start button starts nothing and the menu closes");
    CheckCommand("RegBtnFunc", "the Register button gets Windows' message that it cannot find it", Level::Error);
    CheckCommand("DisabledInstallBtnIfFileNotExists",
                 "once the product is installed, the Install button is disabled instead of starting it",
                 Level::Warning);
    if (shown_.update) {
        if (Misc("UpdateCheckerFile").empty())
            Add(Level::Warning, Line("UpdateCheckerFile"),
                (Present("UpdateCheckerFile") ? std::string("`UpdateCheckerFile` is empty")
                                              : std::string("no `UpdateCheckerFile`")) +
                    ": the Update button does nothing");
        CheckCommand("UpdateCheckerFile", "the Update button gets Windows' message that it cannot find it",
                     Level::Error);
    }
    CheckLink("ShopLnk", Misc("ShopLnk"), "the Shop button");
    if (shown_.catalog) CheckLink("CatalogLnk", Misc("CatalogLnk"), "the Catalogue button");
    if (shown_.newsletter) CheckLink("NewsLnk", Misc("NewsLnk"), "the Newsletter button");
    if (shown_.forum) CheckLink("SupportLnk", Misc("SupportLnk") + Misc("ArtNr"), "the Support forum button");
    for (int n = 1; n <= catalog::kTrialSlots; ++n) {
        const std::string key = SlotKey("SWTestLnk", n);
        if (shown_.slot[n - 1]) CheckLink(key, Misc(key), "trial button " + std::to_string(n));
    }
}

void Checker::CheckTrialSlots() {
    if (std::none_of(shown_.slot.begin(), shown_.slot.end(), [](bool filled) { return filled; }))
        Add(Level::Warning, SectionLine(kMisc),
            "no trial program: SWTestBtn1 to SWTestBtn6 are all empty, and the Trial programs button opens a "
            "screen with nothing but Back");
    for (int n = 1; n <= catalog::kTrialSlots; ++n) {
        if (shown_.slot[n - 1]) continue;
        const std::string slot = std::to_string(n);
        std::string unused;
        for (const char* family : {"InfoTXT", "SWTestBMP", "SWTestLnk"}) {
            if (Misc(family + slot).empty()) continue;
            unused += (unused.empty() ? "" : ", ") + std::string(family) + slot;
        }
        if (unused.empty()) continue;
        const std::string key = "SWTestBtn" + slot;
        Add(Level::Warning, Present(key) ? Line(key) : Line(unused.substr(0, unused.find(','))),
            "trial button " + slot + " is hidden because `" + key + "` is " + (Present(key) ? "empty" : "missing") +
                ": " + unused + (unused.find(',') != std::string::npos ? " are" : " is") + " never used");
    }
}

// ---- translations

bool Checker::ComponentShown(std::string_view screen, std::string_view component) const {
    if (screen == "MainFrm") return component != "SupportBtn" || shown_.service;
    if (screen == "SSFrm") {
        if (!shown_.service) return false;
        if (component == "CatalogBtn") return shown_.catalog;
        if (component == "NewsletterBtn") return shown_.newsletter;
        if (component == "SupportBtn") return shown_.forum;
        if (component == "UpdateBtn") return shown_.update;
        if (component == "UpdateOptionLb") return shown_.option;
    }
    return true;
}

void Checker::CheckTranslations() {
    for (const catalog::Screen& screen : catalog::Screens()) {
        if (lastSection_.contains(Lower(screen.name))) {
            for (const IniLine* line : EntriesOf(screen.name)) CheckTranslationEntry(screen, *line);
        }
        CheckMissingTranslations(screen);
    }
}

void Checker::CheckTranslationEntry(const catalog::Screen& screen, const IniLine& line) {
    const std::string_view key = line.name;
    if (key.empty()) return;
    const std::string section(screen.name);
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t dot = key.find('.', from);
        parts.push_back(key.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from));
        if (dot == std::string_view::npos) break;
        from = dot + 1;
    }
    const auto never = [&](const std::string& why) { Add(Level::Warning, line.number, Show(key) + ": " + why); };
    if (parts.size() == 2 && SameTextAscii(parts[0], section) && SameTextAscii(parts[1], "Caption")) return;
    if (!SameTextAscii(parts[0], section)) {
        std::vector<std::string> screens;
        for (const catalog::Screen& s : catalog::Screens()) screens.emplace_back(s.name);
        if (const catalog::Screen* other = catalog::FindScreen(parts[0])) {
            never("belongs in section [" + std::string(other->name) + "]: in [" + section +
                  "] the menu reads only keys that start with `" + section + ".`");
        } else if (catalog::FindComponent(screen, parts[0]) && parts.size() == 2) {
            never("never read: the keys repeat the screen's name, as in `" + section + "." + std::string(key) + "`");
        } else if (parts.size() == 1 && catalog::FindMiscKey(key)) {
            never("belongs in section [Misc]: in [" + section + "] the menu never reads it");
        } else if (parts.size() >= 2 && Nearest(parts[0], screens) == section) {
            never("never read: did you mean `" + section + std::string(key.substr(parts[0].size())) + "`?");
        } else {
            never("never read: in [" + section + "] the menu reads `" + section + ".Caption` and `" + section +
                  ".<component>.Caption` or `.Hint`");
        }
        return;
    }
    if (parts.size() != 3) {
        never("never read: the menu reads `" + section + ".Caption` and `" + section +
              ".<component>.Caption` or `.Hint`");
        return;
    }
    const catalog::Component* component = catalog::FindComponent(screen, parts[1]);
    if (!component) {
        std::vector<std::string> names;
        for (const auto& c : screen.components) names.emplace_back(c.name);
        std::string why = "the " + std::string(screen.title) + " has no component " + Show(parts[1]);
        if (const std::string nearest = Nearest(parts[1], names); !nearest.empty()) {
            why += "; did you mean " + Show(nearest) + "?";
        } else {
            for (const catalog::Screen& other : catalog::Screens())
                if (&other != &screen && catalog::FindComponent(other, parts[1]))
                    why += " (the " + std::string(other.title) + " has one: section [" + std::string(other.name) + "])";
        }
        never(why);
        return;
    }
    const bool caption = SameTextAscii(parts[2], "Caption"), hint = SameTextAscii(parts[2], "Hint");
    if (!caption && !hint) {
        never("the menu sets only `Caption` and `Hint`");
        return;
    }
    if (component->properties == catalog::TextProperties::None) {
        never("a " + std::string(component->kind) + " takes no text: this line changes nothing");
        return;
    }
    if (caption && component->properties == catalog::TextProperties::HintOnly) {
        never("an " + std::string(component->kind) + " has no caption: this line changes nothing");
        return;
    }
    if (hint) {
        Add(Level::Note, line.number, Show(key) + ": hints are kept, but no screen shows them");
        return;
    }
    const std::string_view value = line.value;
    if (!component->replacedBy.empty()) {
        Add(Level::Note, line.number,
            Show(key) + ": replaced by " + std::string(component->replacedBy) + " when the screen opens; this text is never seen");
        return;
    }
    if (value.empty()) {
        never("empty, which keeps the design text " + Show(component->designText) + " (a caption can be replaced, never emptied)");
        return;
    }
    if (value.find("\\n") != std::string_view::npos)
        never(Show(value) + ": translated captions take no `\\n`; it shows as typed");
    if (component->ampersandMarksKey && StrayAmpersand(value))
        never(Show(value) + ": `&` underlines the letter after it here; write `&&` to show an ampersand");
    if (component->kind == "picture button" && ComponentShown(screen.name, component->name)) {
        const bool trial = screen.name == "TBFrm";
        CheckCaptionRoom(line.number, value, trial ? TrialButtonPixels() : kButtonFontPixels,
                         "the " + std::string(screen.title) + "'s " + std::string(component->name));
    }
}

void Checker::CheckMissingTranslations(const catalog::Screen& screen) {
    if (!ComponentShown(screen.name, "")) return;
    const std::string section(screen.name);
    const bool present = lastSection_.contains(Lower(section));
    std::vector<std::string> missing;
    for (const catalog::Component& component : screen.components) {
        if (component.properties != catalog::TextProperties::CaptionAndHint || !component.replacedBy.empty() ||
            component.designText.empty() || !ComponentShown(screen.name, component.name))
            continue;
        const std::string key = section + "." + std::string(component.name) + ".Caption";
        if (present && !ini_.ReadString(section, key, "").empty()) continue;
        if (present) {
            Add(Level::Warning, SectionLine(section),
                "no " + Show(key) + ": the " + std::string(screen.title) + " shows the design text " +
                    Show(component.designText));
        }
        missing.push_back(Show(component.designText));
    }
    if (present || missing.empty()) return;
    std::string list;
    for (const std::string& text : missing) list += (list.empty() ? "" : ", ") + text;
    Add(Level::Warning, 0,
        "no section [" + section + "]: the " + std::string(screen.title) + " shows its design texts (" + list + ")");
}

// ---- program and autorun.inf

void CheckProgram(const DiscFiles& disc, Report& report) {
    const auto program = disc.Find(kProgramFile);
    if (!program || program->folder) {
        report.findings.push_back({kProgramFile, 0, Level::Error,
                                   "the menu program is not on the disc: Kestrix.exe belongs beside Kestrix.ini"});
        return;
    }
    constexpr std::uintmax_t kMaxProgramSize = 64u * 1024 * 1024;
    const auto bytes = disc.Read(*program, kMaxProgramSize);
    if (bytes && !bytes->starts_with("MZ"))
        report.findings.push_back({program->path, 0, Level::Error, "not a Windows program"});
}

void CheckAutorun(const DiscFiles& disc, Report& report) {
    const auto add = [&report](std::string file, int line, Level level, std::string message) {
        report.findings.push_back({std::move(file), line, level, std::move(message)});
    };
    const auto found = disc.Find(kAutorunFile);
    if (!found || found->folder) {
        add(kAutorunFile, 0, Level::Warning,
            "no autorun.inf: inserting the disc does not offer to start the menu");
        return;
    }
    const auto bytes = disc.Read(*found, 1024 * 1024);
    if (!bytes) {
        add(found->path, 0, Level::Error, "cannot be read: inserting the disc does not offer to start the menu");
        return;
    }
    const std::string text = SettingsText(*bytes);
    const IniLayout layout = SplitIniLines(text);
    int autorun = -1, header = 0;
    for (const IniLine& line : layout.lines) {
        if (line.kind == IniLine::Kind::Section && SameTextAscii(line.name, "autorun") && autorun < 0) {
            autorun = line.section;
            header = line.number;
        }
    }
    if (autorun < 0) {
        add(found->path, 0, Level::Error, "no [autorun] section: inserting the disc does not offer to start the menu");
        return;
    }
    const IniLine* open = nullptr;
    const IniLine* icon = nullptr;
    for (const IniLine& line : layout.lines) {
        if (line.section != autorun || line.kind != IniLine::Kind::Entry) continue;
        if (!open && (SameTextAscii(line.name, "open") || SameTextAscii(line.name, "shellexecute"))) open = &line;
        if (!icon && SameTextAscii(line.name, "icon")) icon = &line;
    }
    if (!open) {
        add(found->path, header, Level::Error, "no `open=` line: inserting the disc does not offer to start the menu");
    } else {
        std::string_view command = open->value;
        std::string_view target, arguments;
        if (command.starts_with('"')) {
            const std::size_t close = command.find('"', 1);
            target = command.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
            arguments = close == std::string_view::npos ? std::string_view() : command.substr(close + 1);
        } else {
            const std::size_t blank = command.find(' ');
            target = command.substr(0, blank);
            arguments = blank == std::string_view::npos ? std::string_view() : command.substr(blank);
        }
        while (!arguments.empty() && arguments.front() == ' ') arguments.remove_prefix(1);
        const auto program = disc.Find(target);
        const auto parts = DiscFiles::SplitPath(target);
        const bool isMenu = parts && parts->size() == 1 && DiscFiles::SameName(parts->front(), kProgramFile);
        if (isMenu && (!program || program->folder)) {
            // Told with the program itself.
        } else if (target.empty() || !program || program->folder) {
            add(found->path, open->number, Level::Error,
                Show(target) + " is not on the disc: inserting the disc starts nothing");
        } else if (!isMenu) {
            add(found->path, open->number, Level::Warning,
                "starts " + Show(target) + ", not the menu `Kestrix.exe`");
        } else if (arguments.starts_with("/runinstall")) {
            add(found->path, open->number, Level::Note,
                "starts the menu with /runinstall: the setup runs as soon as the menu opens");
        }
    }
    if (icon) {
        std::string_view file = icon->value;
        if (const std::size_t comma = file.rfind(','); comma != std::string_view::npos) file = file.substr(0, comma);
        file = Unquoted(file);
        const auto entry = disc.Find(file);
        const auto parts = DiscFiles::SplitPath(file);
        const bool menu = parts && parts->size() == 1 && DiscFiles::SameName(parts->front(), kProgramFile);
        if (file.empty() || ((!entry || entry->folder) && !(menu && !disc.Find(kProgramFile))))
            add(found->path, icon->number, Level::Warning,
                "the icon " + Show(file) + " is not on the disc: Windows shows the drive's plain icon");
    }
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::optional<std::string> ReadSettingsFile(const DiscFiles& disc, Report* report) {
    const auto found = disc.Find(kSettingsFile);
    if (!found || found->folder) {
        if (report)
            report->findings.push_back(
                {kSettingsFile, 0, Level::Error,
                 "no settings file: the menu shows key names instead of texts, an error box at start, and closes "
                 "at once"});
        return std::nullopt;
    }
    auto bytes = disc.Read(*found, kMaxSettingsSize);
    if (!bytes && report)
        report->findings.push_back({found->path, 0, Level::Error,
                                    "cannot be read (or larger than 16 MB): the menu shows an error box at start "
                                    "and ends"});
    return bytes;
}

void Sort(Report& report) {
    std::stable_sort(report.findings.begin(), report.findings.end(), [](const Finding& a, const Finding& b) {
        if (a.file != b.file) {
            // The settings file first: that is where authors work.
            if (a.file == kSettingsFile || b.file == kSettingsFile) return a.file == kSettingsFile;
            return a.file < b.file;
        }
        return a.line < b.line;
    });
}

}  // namespace

const char* LevelName(Level level) {
    switch (level) {
    case Level::Error: return "error";
    case Level::Warning: return "warning";
    case Level::Note: return "note";
    }
    return "?";
}

int Report::Count(Level level) const {
    return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                          [level](const Finding& f) { return f.level == level; }));
}

Report CheckSettingsText(std::string_view bytes, const DiscFiles& disc) {
    Report report;
    Checker(disc, report).Run(bytes);
    Sort(report);
    return report;
}

Report CheckDisc(const DiscFiles& disc) {
    Report report;
    const auto bytes = ReadSettingsFile(disc, &report);
    if (bytes) Checker(disc, report).Run(*bytes);
    else report.ran = false;
    CheckProgram(disc, report);
    CheckAutorun(disc, report);
    Sort(report);
    return report;
}

std::optional<std::string> ReadSetting(const DiscFiles& disc, std::string_view section, std::string_view key) {
    const auto bytes = ReadSettingsFile(disc, nullptr);
    if (!bytes) return std::nullopt;
    constexpr std::string_view kAbsent = "\n";  // no value holds a line end
    const std::string value = MemIniFile::Parse(SettingsText(*bytes)).ReadString(section, key, kAbsent);
    if (value == kAbsent) return std::nullopt;
    return value;
}

std::string FormatFinding(const Finding& finding, std::string_view prefix) {
    return std::string(prefix) + finding.file + ":" + std::to_string(finding.line) + ": " + LevelName(finding.level) +
           ": " + finding.message;
}

std::string FindingsToJson(const std::vector<Finding>& findings, std::string_view prefix) {
    std::string out = "[";
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const Finding& f = findings[i];
        out += i ? ",\n " : "\n ";
        out += "{\"file\": " + JsonString(std::string(prefix) + f.file) + ", \"line\": " + std::to_string(f.line) +
               ", \"level\": \"" + LevelName(f.level) + "\", \"message\": " + JsonString(f.message) + "}";
    }
    return out + (findings.empty() ? "]" : "\n]");
}

}  // namespace kestrix::check
