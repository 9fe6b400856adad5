// Translating the screens: each screen's section of the settings file ("MainFrm",
// "SSFrm", "TBFrm") gives its caption and the Caption and Hint texts of its
// components, keyed by the screen's and the component's names.
#pragma once
#include <string_view>

#include "core/MemIniFile.h"

namespace kestrix {

namespace ui { class Form; class Component; }

// Applies each form's own section to its caption and its components' texts.
void TranslateForms(ui::Form* const* forms, int count, const MemIniFile& settings);

// Sets the named text property when the text is not empty and the component has it.
void SetStrPropByName(ui::Component& component, std::string_view property, std::string_view text);

}  // namespace kestrix
