#include "core/SettingsChecker.h"

#include <algorithm>

#include "core/Messages.h"
#include "core/Spelling.h"
#include "core/TextWidth.h"

namespace kestrix::check::detail {

// ---- [Misc] keys

void Checker::CheckMiscEntries() {
    for (const IniLine* line : EntriesOf(kMisc)) {
        if (line->name.empty()) continue;
        const MiscKey* key = catalog::FindMiscKey(line->name);
        if (!key) {
            CheckUnknownMiscKey(*line);
            continue;
        }
        if (settings_ && !catalog::PerLanguage(*key)) {
            Add(Level::Warning, line->number,
                Show(line->name) + " is read from Kestrix.ini only; a language file cannot change it");
            continue;
        }
        const std::string_view value = line->value;
        if (const std::size_t semicolon = value.find(';');
            semicolon != std::string_view::npos && semicolon > 0 && IsBlank(value[semicolon - 1]))
            Add(Level::Warning, line->number,
                "`;` starts a remark only at the start of a line: the value of " + Show(line->name) +
                    " includes " + Show(value.substr(semicolon)));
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
        const std::string pattern(messages::kInvalidInteger.german);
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
    for (int n = 1; n <= catalog::kTrialSlots; ++n) {
        if (!shown_.slot[n - 1]) continue;
        const std::string caption = Misc(SlotKey("SWTestBtn", n));
        const int lines = 1 + static_cast<int>(std::count(caption.begin(), caption.end(), '\n'));
        if (lines * cell > design::kButtonHeight) {
            Add(Level::Warning, line,
                Show(name + "=" + Raw(name)) + ": trial button " + std::to_string(n) + "'s caption needs " +
                    std::to_string(lines) + " line" + (lines > 1 ? "s" : "") + " of " + std::to_string(cell) +
                    " pixels, more than the button's " + std::to_string(design::kButtonHeight) +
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

constexpr int kButtonCaptionRoom = 242;   // from 2 px right of the glyph to 1 px before the button's edge
using design::kInfoFontPixels;
constexpr int kInfoWidth = design::kInfoLabelArea.width, kInfoHeight = design::kInfoLabelArea.height;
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

}  // namespace kestrix::check::detail
