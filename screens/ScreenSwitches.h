// The switches of a screen's description applied to its controls: a [Misc]
// switch acts when its value is exactly the one the catalogue says acts.
#pragma once
#include "core/ScreenDescription.h"
#include "core/SettingsCatalog.h"
#include "screens/Screen.h"
#include "startup/Settings.h"

namespace kestrix {

// True when the row has a [Misc] switch (not a start-up one) that hides it and acts.
bool HiddenBySettings(const Settings& settings, const design::Control& row);

// The screen's first opening: each row's [Misc] switches that disable, enable or
// hide it, in table order; then a row that takes a hidden row's place moves there.
void ApplyOpeningSwitches(Screen& screen, const Settings& settings);

// Hides every row of the screen that the start-up switch key hides (it read "0").
void HideRowsSwitchedBy(Screen& screen, const catalog::MiscKey& key);

}  // namespace kestrix
