// Translating the screens: each screen's section of the settings file ("MainFrm",
// "SSFrm", "TBFrm") gives its caption and the Caption and Hint texts of its
// controls, keyed by the screen's name and the name the screen's table gives each
// control. Kestrix.ini's section is applied first, then the language file's.
#pragma once
#include <span>
#include <string_view>

#include "core/MemIniFile.h"

namespace kestrix {

namespace ui { class Form; class Component; }
class Settings;

// A control under the name the settings file addresses it by ("InstallBtn").
struct AddressedControl {
    std::string_view name;
    ui::Component* control;
};

// Applies the screen's own section to its caption and to the texts of the controls
// its table names.
void TranslateScreen(ui::Form& screen, std::span<const AddressedControl> controls, const MemIniFile& settings);
// Applies the screen's section of Kestrix.ini, then that of the language file, if
// one is used; an empty value leaves a text as the file before left it.
void TranslateScreen(ui::Form& screen, std::span<const AddressedControl> controls, const Settings& settings);

// Sets the named text property when the text is not empty and the component has it.
void SetTextIfGiven(ui::Component& component, std::string_view property, std::string_view text);

}  // namespace kestrix
