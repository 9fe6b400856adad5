/*
 * Reads the switch entries of a screen's description and sets the enabled state, visibility and
 * top of the matching controls. MiscSwitch decides which entries count, Acts compares the setting
 * with the acting value, and ControlOf finds the control by its row's name. Start-up switches drop
 * out of that path and take effect through HideRowsSwitchedBy instead.
 */
#include "screens/ScreenSwitches.h"

namespace kestrix {
namespace {

// A [Misc] switch's key; null for a start-up switch, which the start-up reads.
const catalog::MiscKey* MiscSwitch(const design::Switch& entry) {
    if (entry.key.empty()) return nullptr;
    const catalog::MiscKey* key = catalog::MiscKeyNamed(entry.key);
    // An unknown key gives null as well, so an entry naming one does not act.
    return key && !key->readAtStartup ? key : nullptr;
}

bool Acts(const Settings& settings, const design::Switch& entry) {
    const catalog::MiscKey* key = MiscSwitch(entry);
    // The whole text must equal the single character: with flagActs '0', "0" acts, while "00" or
    // an empty text does not.
    return key && settings.GetMiscText(*key) == std::string(1, key->flagActs);
}

ui::Control& ControlOf(const Screen& screen, const design::Control& row) {
    for (ui::Control* control : screen.Controls())
        if (control->Name() == row.name) return *control;
    throw std::logic_error(screen.Name() + " has no control " + std::string(row.name));
}

}  // namespace

bool HiddenBySettings(const Settings& settings, const design::Control& row) {
    for (const design::Switch& entry : row.switches)
        if (entry.effect == design::Effect::Hides && Acts(settings, entry)) return true;
    return false;
}

void ApplyOpeningSwitches(Screen& screen, const Settings& settings) {
    for (const design::Control& row : screen.Description().controls) {
        for (const design::Switch& entry : row.switches) {
            // Tested before the lookup, so a row without an acting switch needs no control here.
            // If one acting switch disables a row and a later one enables it, the later one wins.
            if (!Acts(settings, entry)) continue;
            ui::Control& control = ControlOf(screen, row);
            switch (entry.effect) {
            case design::Effect::Disables: control.SetEnabled(false); break;
            case design::Effect::Enables: control.SetEnabled(true); break;
            case design::Effect::Hides: control.SetVisible(false); break;
            case design::Effect::EnablesWhenInstalled: break;  // the installation watch's
            }
        }
    }
    for (const design::Control& row : screen.Description().controls) {
        if (row.takesPlaceOf.empty()) continue;
        const design::Control& hidden = design::ControlNamed(screen.Description(), row.takesPlaceOf);
        // Takes the hidden row's design top, not its current one, so rows already moved by this
        // loop do not affect the result.
        if (HiddenBySettings(settings, hidden)) ControlOf(screen, row).SetTop(ControlOf(screen, hidden).Design().top);
    }
}

// Compares the key alone, not the setting's value or the entry's effect; the caller must already
// know that the switch acts.
void HideRowsSwitchedBy(Screen& screen, const catalog::MiscKey& key) {
    for (const design::Control& row : screen.Description().controls)
        for (const design::Switch& entry : row.switches)
            if (entry.key == key.name) ControlOf(screen, row).SetVisible(false);
}

}  // namespace kestrix
