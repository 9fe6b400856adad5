/*
 * Judges the caption and hint lines in the sections named after the menu's screens, and finds the
 * captions those sections leave out. CheckTranslations goes through the screens of the design,
 * handing each line to CheckTranslationEntry and then each screen to CheckMissingTranslations. An
 * entry is split at its dots and tested from the outside in: screen, component, property, then
 * value. A failed test on the key ends the check, so the later ones can rely on what the earlier
 * ones found. Language files come in by RunLanguage, which calls CheckTranslationEntry itself and
 * leaves omissions to CheckUntranslated.
 */
#include "core/SettingsChecker.h"

#include <algorithm>

#include "core/Spelling.h"

namespace kestrix::check::detail {

// ---- translations

namespace {

// The guide's and the checker's words for what sets a caption at run time:
// "SWInstall or SWStart", "AppName", "the info texts"; empty when only the
// translation sets it.
std::string SetBy(const design::Control& control) {
    std::string keys;
    for (const design::KeyRef& ref : control.captionKeys)
        if (!ref.Empty()) keys += (keys.empty() ? "" : " or ") + SlotKey(ref.name, ref.slot);
    // A control without a filled key reference falls back on its note. Callers take an empty
    // result to mean that a translated caption stays on the screen.
    return keys.empty() ? std::string(control.setByNote) : keys;
}

}  // namespace

void Checker::CheckTranslations() {
    for (const design::Screen& screen : design::Screens()) {
        // The names in lastSection_ are looked up in lower case. A screen without a section still
        // goes on to CheckMissingTranslations, which reports the whole section as missing.
        if (lastSection_.contains(Lower(screen.name))) {
            for (const IniLine* line : EntriesOf(screen.name)) CheckTranslationEntry(screen, *line);
        }
        CheckMissingTranslations(screen);
    }
}

// The screen is the one whose section holds the line, whatever the key itself says. Up to the
// empty-value test a line gets at most one finding; after it the tests on the text are independent
// and may each add one.
void Checker::CheckTranslationEntry(const design::Screen& screen, const IniLine& line) {
    const std::string_view key = line.name;
    if (key.empty()) return;
    const std::string section(screen.name);
    std::vector<std::string_view> parts;
    // "MainFrm.CaptionLb.Caption" gives three parts. A key without a dot gives one and a dot at
    // the end gives an empty last part, so parts[0] exists in every case.
    for (std::size_t from = 0;;) {
        const std::size_t dot = key.find('.', from);
        parts.push_back(key.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from));
        if (dot == std::string_view::npos) break;
        from = dot + 1;
    }
    const auto never = [&](const std::string& why) { Add(Level::Warning, line.number, Show(key) + ": " + why); };
    // The screen's own caption has no component to look up, so it is accepted here with any value,
    // even an empty one.
    if (parts.size() == 2 && SameTextAscii(parts[0], section) && SameTextAscii(parts[1], "Caption")) return;
    // The guesses run from the surest to the vaguest, and the first that fits is told: another
    // screen's key, a key without the screen's name, a [Misc] key, a misspelt screen name.
    if (!SameTextAscii(parts[0], section)) {
        std::vector<std::string> screens;
        for (const design::Screen& s : design::Screens()) screens.emplace_back(s.name);
        if (const design::Screen* other = design::FindScreen(parts[0])) {
            never("belongs in section [" + std::string(other->name) + "]: in [" + section +
                  "] the menu reads only keys that start with `" + section + ".`");
        } else if (design::FindControl(screen, parts[0]) && parts.size() == 2) {
            never("never read: the keys repeat the screen's name, as in `" + section + "." + std::string(key) + "`");
        } else if (parts.size() == 1 && catalog::FindMiscKey(key)) {
            never("belongs in section [Misc]: in [" + section + "] the menu never reads it");
        } else if (parts.size() >= 2 && Nearest(parts[0], screens) == section) {
            // The hint needs this screen to be the nearest of all the screens. The rest of the key
            // is kept with its dot, so "MainFrn.CaptionLb.Caption" is answered with
            // "MainFrm.CaptionLb.Caption".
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
    const design::Control* component = design::FindControl(screen, parts[1]);
    if (!component) {
        std::vector<std::string> names;
        for (const auto& c : screen.controls) names.emplace_back(c.name);
        std::string why = "the " + std::string(screen.title) + " has no component " + Show(parts[1]);
        if (const std::string nearest = Nearest(parts[1], names); !nearest.empty()) {
            why += "; did you mean " + Show(nearest) + "?";
        } else {
            // Without a near name here, each other screen that has such a component is listed,
            // since the line may just be in the wrong section.
            for (const design::Screen& other : design::Screens())
                if (&other != &screen && design::FindControl(other, parts[1]))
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
    // The kind is judged before the property's own rules, so a hint for a component that takes no
    // text gets this warning and not the note about hints.
    const design::TextProperties properties = design::PropertiesOf(component->kind);
    if (properties == design::TextProperties::None) {
        never("a " + std::string(design::KindName(component->kind)) + " takes no text: this line changes nothing");
        return;
    }
    if (caption && properties == design::TextProperties::HintOnly) {
        never("an " + std::string(design::KindName(component->kind)) + " has no caption: this line changes nothing");
        return;
    }
    if (hint) {
        Add(Level::Note, line.number, Show(key) + ": hints are kept, but no screen shows them");
        return;
    }
    const std::string_view value = line.value;
    // This comes before the test for an empty value: a caption replaced at run time is never seen,
    // so it makes no difference what the line gives.
    if (const std::string setBy = SetBy(*component); !setBy.empty()) {
        Add(Level::Note, line.number,
            Show(key) + ": replaced by " + setBy + " when the screen opens; this text is never seen");
        return;
    }
    if (value.empty()) {
        // settings_ is set when a language file is checked, and UntranslatedTexts counts an empty
        // caption there.
        if (settings_) return;  // the screen keeps Kestrix.ini's text: counted as untranslated
        never("empty, which keeps the design text " + Show(component->caption) + " (a caption can be replaced, never emptied)");
        return;
    }
    if (value.find("\\n") != std::string_view::npos)
        never(Show(value) + ": translated captions take no `\\n`; it shows as typed");
    if (component->MarksAccelerator() && StrayAmpersand(value))
        never(Show(value) + ": `&` underlines the letter after it here; write `&&` to show an ampersand");
    if (component->kind == design::Kind::PictureButton && Shown(screen, *component))
        CheckCaptionRoom(line.number, value, ButtonPixels(screen), *component,
                         "the " + std::string(screen.title) + "'s " + std::string(component->name));
}

void Checker::CheckMissingTranslations(const design::Screen& screen) {
    if (!Shown(screen)) return;
    const std::string section(screen.name);
    const bool present = lastSection_.contains(Lower(section));
    std::vector<std::string> missing;
    for (const design::Control& component : screen.controls) {
        if (design::PropertiesOf(component.kind) != design::TextProperties::CaptionAndHint ||
            !SetBy(component).empty() || component.caption.empty() || !Shown(screen, component))
            continue;
        const std::string key = section + "." + std::string(component.name) + ".Caption";
        // The empty default makes an absent key and an empty one look alike, and both leave the
        // design text on the screen.
        if (present && !ini_.ReadString(section, key, "").empty()) continue;
        if (present) {
            Add(Level::Warning, SectionLine(section),
                "no " + Show(key) + ": the " + std::string(screen.title) + " shows the design text " +
                    Show(component.caption));
        }
        missing.push_back(Show(component.caption));
    }
    if (present || missing.empty()) return;
    std::string list;
    for (const std::string& text : missing) list += (list.empty() ? "" : ", ") + text;
    Add(Level::Warning, 0,
        "no section [" + section + "]: the " + std::string(screen.title) + " shows its design texts (" + list + ")");
}

}  // namespace kestrix::check::detail
