/*
 * Checks the [Misc] values, the texts of the buttons and the room they have on the screens, for
 * Kestrix.ini and language files alike. CheckMiscEntries goes by the lines of the file and so
 * finds unknown keys, while CheckValues goes by the catalogue and so can also tell of a missing
 * number. CheckTexts and CheckRoom reach the buttons through ForEachShownButton, which leaves out
 * what the switches and the trial slots hide. Texts are mostly measured as Misc gives them and
 * quoted in findings as Raw gives them.
 */
#include "core/SettingsChecker.h"

#include <algorithm>

#include "core/CaptionLines.h"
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
        // With settings_ set, the file is a language file. A key it may not change is told once,
        // and its value is not looked at further here.
        if (settings_ && !catalog::PerLanguage(*key)) {
            Add(Level::Warning, line->number,
                Show(line->name) + " is read from Kestrix.ini only; a language file cannot change it");
            continue;
        }
        const std::string_view value = line->value;
        // Only a semicolon after a blank looks like a meant remark: `a ;b` is told and `a;b` is
        // not. The test for a position above 0 also keeps the look at the character before it
        // inside the value.
        if (const std::size_t semicolon = value.find(';');
            semicolon != std::string_view::npos && semicolon > 0 && IsBlank(value[semicolon - 1]))
            Add(Level::Warning, line->number,
                "`;` starts a remark only at the start of a line: the value of " + Show(line->name) +
                    " includes " + Show(value.substr(semicolon)));
        // Keys read at start-up get their value from StartupValue and not from Misc, so this
        // message is not given for them.
        if (QuotedWhole(value) && !key->readAtStartup)
            Add(Level::Warning, line->number,
                "the quotation marks are part of the value of " + Show(line->name) + ": the menu drops none");
    }
}

// Tries the most telling explanation first and stops at the one that fits: a screen's key in the
// wrong section, a trial key with a number out of range, and last a plain unknown key with the
// nearest name.
void Checker::CheckUnknownMiscKey(const IniLine& line) {
    const std::string_view name = line.name;
    if (const std::size_t dot = name.find('.'); dot != std::string_view::npos) {
        if (const design::Screen* screen = design::FindScreen(name.substr(0, dot))) {
            Add(Level::Warning, line.number,
                Show(name) + " belongs in section [" + std::string(screen->name) + "]: in [Misc] the menu never reads it");
            return;
        }
    }
    // A trial family with a slot number beyond the six slots.
    for (const MiscKey& key : catalog::MiscKeys()) {
        // The name has to be longer than the family's, or the digits test below would accept an
        // empty rest. For a family SWTestBtn, the line SWTestBtn7 leaves "7" and is answered with
        // the range 1 to 6.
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

// ---- what a customer is shown

bool Checker::SwitchActs(const design::Switch& entry) const {
    // The key has to be in the catalogue, as the pointer is used untested; Shown skips switches
    // without a key before it asks. The whole value is compared with one character, so with
    // flagActs `1` neither "01" nor an empty value acts.
    const MiscKey& key = *catalog::MiscKeyNamed(entry.key);
    const std::string value = key.readAtStartup ? StartupValue(key) : Misc(key);
    return value == std::string(1, key.flagActs);
}

bool Checker::Shown(const design::Screen& screen) const {
    // A screen that nothing opens counts as shown. Any other depends on whether what opens it is
    // shown on the main screen.
    return screen.openedBy.empty() || Shown(design::kMainScreen, screen.openedBy);
}

// One acting switch that hides is enough, whatever the others say, and switches with another
// effect don't count. Slot 0 marks a control outside the trial slots, which needs no slot to be
// shown.
bool Checker::Shown(const design::Screen& screen, const design::Control& control) const {
    if (!Shown(screen)) return false;
    for (const design::Switch& entry : control.switches)
        if (!entry.key.empty() && entry.effect == design::Effect::Hides && SwitchActs(entry)) return false;
    return control.slot == 0 || SlotShown(control.slot);
}

// ---- values

void Checker::CheckValues() {
    for (const MiscKey& key : catalog::MiscKeys()) {
        if (key.slots == 0) {
            CheckValue(key, 0);
            continue;
        }
        // Slots count from 1, because slot 0 stands for a key without slots.
        for (int n = 1; n <= key.slots; ++n) CheckValue(key, n);
    }
}

// Numbers branch off before the test for presence, since CheckNumber also reports a missing one.
// For the other kinds an absent key is no finding here; CheckTexts tells of the texts the menu
// needs.
void Checker::CheckValue(const MiscKey& key, int slot) {
    if (key.kind == Kind::Number) {
        CheckNumber(key);
        return;
    }
    if (!Present(key, slot)) return;
    const std::string name = SlotKey(key.name, slot);
    const std::string raw = key.readAtStartup ? StartupValue(key) : Raw(key, slot);
    const int line = Line(key, slot);
    switch (key.kind) {
    case Kind::Flag:
        if (raw != "0" && raw != "1") {
            // The menu compares with flagActs alone, so every other value acts like the opposite
            // digit: with flagActs `0`, the value "yes" acts like `1`.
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
    // Only values that name something to open or run, or its parameters, go on to the tests below.
    default: return;
    }
    if (HasLineBreakMark(raw)) {
        // In `setup\new.exe` the mark is at 5, so the message shows "setup" and "ew.exe" around
        // the line break. This relies on HasLineBreakMark being true only when the two characters
        // are there. Only the first mark is shown.
        const std::size_t mark = raw.find("\\n");
        Add(Level::Error, line,
            Show(raw) + ": `\\n` becomes a line break in every [Misc] value, so the menu uses " +
                Show(raw.substr(0, mark)) + ", a line break and " + Show(raw.substr(mark + 2)) +
                "; rename the file or folder so that no name after a `\\` starts with `n`");
    }
    if (key.kind != Kind::Parameters && raw.find('%') != std::string::npos) {
        const std::size_t first = raw.find('%'), second = raw.find('%', first + 1);
        // It takes two percent signs with something between them to look like a variable: `%TEMP%`
        // is told, while a single `%` or `%%` is not. Only the first pair is looked at.
        if (second != std::string::npos && second > first + 1)
            Add(Level::Warning, line,
                Show(raw.substr(first, second - first + 1)) + " in " + Show(name) +
                    " is not expanded: Windows gets it as written");
    }
    const Tokens tokens = FindTokens(raw);
    // A key that takes placeholders is told of each unknown one. For the others the known ones are
    // the mistake, and the first is named as an example: a warning for parameters, an error for a
    // folder, which would be looked for under that very name.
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

void Checker::CheckNumber(const MiscKey& key) {
    // The comparison is by address, so callers have to pass the catalogue's own entry and not a
    // copy of it. Every other number key is treated as the size of the trial buttons.
    const bool caption = &key == &catalog::key::CaptionSize;
    const std::string name(key.name);
    const std::string value = Misc(key);
    int points = 0;
    const int line = Line(key);
    if (!TryStrToInt(value, points)) {
        // The pattern is Windows-1252; the value in it is already UTF-8.
        const std::string pattern(messages::kInvalidInteger.german);
        const std::string shownBox = messages::WithFullStop(messages::Format(pattern, {value}));
        // A value in the file is quoted as written, while a missing key has nothing to quote and
        // is only named. What follows depends on when the menu reads the number: the caption's
        // size at start-up, the buttons' each time their screen opens.
        std::string message = Present(key) ? Show(name + "=" + Raw(key)) + " is no whole number: "
                                            : "no " + Show(name) + ": ";
        message += caption ? "when the menu opens it shows the error box \"" + shownBox +
                                 "\" and skips the rest of its start-up (no product picture, no /runinstall, no "
                                 "DisabledInstallBtn, AlwaysEnableRegBtn or SupportBtnEnable)"
                           : "each time the trial programs screen opens it shows the error box \"" + shownBox +
                                 "\"; its buttons keep their size";
        Add(Level::Error, line, message);
        return;
    }
    // Zero and negative numbers do parse, so they cause no error box, but there is no line height
    // to work out from them.
    if (points < 1) {
        Add(Level::Warning, line, Show(name + "=" + Raw(key)) + ": no usable font size; Windows picks a size of its own");
        return;
    }
    const int cell = CellHeight(PointsToPixels(points));
    if (caption) {
        // The box height comes from the design, but the 25 points in the message are written out
        // and have to be changed along with it.
        const int kCaptionBox = design::ControlNamed(design::kMainScreen, "CaptionLb").place.height;
        if (cell > kCaptionBox)
            Add(Level::Warning, line,
                Show(name + "=" + Raw(key)) + ": lines of " + std::to_string(cell) + " pixels in the caption's " +
                    std::to_string(kCaptionBox) + "-pixel box: the caption's letters are cut off (25 points fit)");
        return;
    }
    for (int n = 1; n <= catalog::kTrialSlots; ++n) {
        if (!SlotShown(n)) continue;
        // The caption's lines are stacked, so three lines at a cell of 20 pixels need 60. A stack
        // exactly as high as the button still fits.
        const int lines = static_cast<int>(CaptionLines(Misc(catalog::key::SWTestBtn, n)).size());
        if (lines * cell > design::kButtonHeight) {
            Add(Level::Warning, line,
                Show(name + "=" + Raw(key)) + ": trial button " + std::to_string(n) + "'s caption needs " +
                    std::to_string(lines) + " line" + (lines > 1 ? "s" : "") + " of " + std::to_string(cell) +
                    " pixels, more than the button's " + std::to_string(design::kButtonHeight) +
                    ": it runs over the buttons next to it");
            // One size serves all the trial buttons, so the first that overflows is enough and the
            // size gets one finding.
            return;
        }
    }
}

// ---- texts

namespace {

// How messages name a button: "the Install button", "trial button 3".
std::string TitleOf(const design::Control& control) {
    return control.slot ? "trial button " + std::to_string(control.slot) : std::string(control.title);
}

// The reference must not be empty and has to name a key of the catalogue, as the result is used
// untested. Callers ask Empty() first.
const MiscKey& KeyOf(const design::KeyRef& ref) { return *catalog::MiscKeyNamed(ref.name); }

}  // namespace

void Checker::CheckTexts() {
    namespace key = catalog::key;
    // These three texts are errors when empty, and the catalogue says for each what the menu then
    // does. Present only chooses between the wordings "is empty" and "no".
    for (const MiscKey* entry : {&key::AppName, &key::SWInstall, &key::SWStart}) {
        if (!Misc(*entry).empty()) continue;
        const std::string name(entry->name);
        Add(Level::Error, Line(*entry),
            (Present(*entry) ? Show(name) + " is empty: " : "no " + Show(name) + ": ") + std::string(entry->whenEmpty));
    }
    if (Misc(key::AppTitel).empty())
        Add(Level::Warning, Line(key::AppTitel),
            (Present(key::AppTitel) ? "`AppTitel` is empty" : std::string("no `AppTitel`")) +
                ": the menu's task bar entry and its error boxes have no title");
    const std::string install = Misc(key::SWInstall), start = Misc(key::SWStart);
    // Two empty texts are equal too, but the errors above have told of them already.
    if (!install.empty() && install == start)
        Add(Level::Warning, Line(key::SWStart),
            "`SWStart` equals `SWInstall`: every click on the Install button starts the product, and the setup "
            "never runs");

    ForEachShownButton([&](const design::Screen&, const design::Control& button) {
        // A button can take its caption from more than one key, so each is checked, and the
        // finding goes to that key's own line.
        for (const design::KeyRef& ref : button.captionKeys) {
            if (ref.Empty() || !StrayAmpersand(Raw(KeyOf(ref), ref.slot))) continue;
            Add(Level::Warning, Line(KeyOf(ref), ref.slot),
                Show(Raw(KeyOf(ref), ref.slot)) +
                    ": in a button caption `&` underlines the letter after it; write `&&` to show an ampersand");
        }
    });
    ForEachShownButton([&](const design::Screen&, const design::Control& button) {
        const design::KeyRef& info = button.info;
        // A button without an info key has no text to miss. Where there is a key, an absent text
        // and an empty one both leave the box empty, so they differ only in the wording.
        if (info.Empty() || !Misc(KeyOf(info), info.slot).empty()) return;
        const std::string name = SlotKey(info.name, info.slot);
        Add(Level::Note, Line(KeyOf(info), info.slot),
            (Present(KeyOf(info), info.slot) ? Show(name) + " is empty" : "no " + Show(name)) +
                ": the info box stays empty while " + TitleOf(button) + " is pointed at");
    });
    // Told only if the file gives ShowUpdateOption a value that asks for the label: `1` beside a
    // ShowUpdate of `0` gets the note, while `0` agrees with what happens anyway.
    if (StartupValue(key::ShowUpdate) == "0" && StartupValue(key::ShowUpdateOption) != "0" &&
        Present(key::ShowUpdateOption))
        Add(Level::Note, Line(key::ShowUpdateOption),
            "`ShowUpdateOption` has no effect: the option label is hidden with the Update button (`ShowUpdate` is `0` "
            "or missing)");
}

// Visits the picture buttons a customer can see, screen by screen in the order of the design. Text
// and room checks share it, so a hidden button causes no findings in either.
void Checker::ForEachShownButton(const std::function<void(const design::Screen&, const design::Control&)>& visit) const {
    for (const design::Screen& screen : design::Screens())
        for (const design::Control& control : screen.controls)
            if (control.kind == design::Kind::PictureButton && Shown(screen, control)) visit(screen, control);
}

// ---- room on the screens

using design::kInfoFontPixels;
constexpr int kInfoWidth = design::kInfoLabelArea.width, kInfoHeight = design::kInfoLabelArea.height;

// Falls back on the standard size when the screen has no font key or its value is no number above
// 0. CheckNumber reports such values, so this stays silent. The number has to be parsed before
// points is compared.
int Checker::ButtonPixels(const design::Screen& screen) const {
    if (screen.buttonFontKey.empty()) return kButtonFontPixels;
    int points = 0;
    return TryStrToInt(Misc(*catalog::MiscKeyNamed(screen.buttonFontKey)), points) && points > 0
               ? PointsToPixels(points)
               : kButtonFontPixels;
}

// Serves [Misc] captions and translated ones alike, so the caller supplies the line, the font size
// of the button's screen and the words that name the button. Each line of the caption is measured
// by itself, and the first that is too wide ends the check.
void Checker::CheckCaptionRoom(int line, std::string_view caption, int pixels, const design::Control& button,
                               const std::string& title) {
    const int room = design::CaptionRoom(button);
    for (const std::string_view part : CaptionLines(caption)) {
        const int width = text::Width(part, pixels, true);
        // The width is only about right, so it is held against Generous(room), while the message
        // names the room itself.
        if (width <= Generous(room)) continue;
        // The escapes at the end of the message spell the ellipsis in UTF-8. A hex digit typed
        // directly after them would be read as part of the last one.
        Add(Level::Warning, line,
            Show(part) + " is about " + std::to_string(width) + " pixels wide, and " + title + " has room for " +
                std::to_string(room) + ": it ends in `\xE2\x80\xA6`");
        return;
    }
}

void Checker::CheckRoom() {
    ForEachShownButton([&](const design::Screen& screen, const design::Control& button) {
        for (const design::KeyRef& ref : button.captionKeys)
            if (!ref.Empty())
                CheckCaptionRoom(Line(KeyOf(ref), ref.slot), Misc(KeyOf(ref), ref.slot), ButtonPixels(screen), button,
                                 TitleOf(button));
    });

    namespace key = catalog::key;
    const int captionWidth = design::ControlNamed(design::kMainScreen, "CaptionLb").place.width;
    int captionPoints = 0;
    // An unusable size is left to CheckNumber, as no width can be worked out from it. AppName is
    // measured here as a whole; whether the height fits is CheckNumber's part too.
    if (TryStrToInt(Misc(key::CaptionSize), captionPoints) && captionPoints > 0) {
        const int width = text::Width(Misc(key::AppName), PointsToPixels(captionPoints));
        if (width > Generous(captionWidth))
            Add(Level::Warning, Line(key::AppName),
                Show(Raw(key::AppName)) + " is about " + std::to_string(width) + " pixels wide at " +
                    std::to_string(captionPoints) + " points, and the main screen's caption has room for " +
                    std::to_string(captionWidth) + ": its end is cut off");
    }

    // Whole-number division drops a line that shows only in part: a height of 100 with lines of 16
    // would count as 6.
    const int shownLines = kInfoHeight / text::LineHeight(kInfoFontPixels);
    ForEachShownButton([&](const design::Screen&, const design::Control& button) {
        const design::KeyRef& info = button.info;
        if (info.Empty()) return;
        // The text is wrapped at the generous width, again because the measuring is approximate,
        // and a count equal to shownLines still fits.
        const int lines = text::WrappedLines(Misc(KeyOf(info), info.slot), kInfoFontPixels, Generous(kInfoWidth));
        if (lines > shownLines)
            Add(Level::Warning, Line(KeyOf(info), info.slot),
                Show(SlotKey(info.name, info.slot)) + " needs about " + std::to_string(lines) +
                    " lines in the info box, which shows " + std::to_string(shownLines) + ": the rest is cut off");
    });
}

}  // namespace kestrix::check::detail
