/*
 * Replaces a screen's caption and its controls' Caption and Hint texts with those from the
 * settings. One overload applies a single file; the other runs it for each layer present.
 */
#include "startup/Translation.h"

#include "startup/Settings.h"
#include "ui/Form.h"

namespace kestrix {

void SetTextIfGiven(ui::Component& component, std::string_view property, std::string_view text) {
    // An empty text changes nothing, so a file cannot blank a caption or hint.
    if (!text.empty()) component.SetTextProperty(property, text);
}

void TranslateScreen(ui::Form& screen, std::span<const AddressedControl> controls, const MemIniFile& settings) {
    const std::string& section = screen.Name();
    const std::string caption = settings.ReadString(section, section + ".Caption", "");
    if (!caption.empty()) screen.SetCaption(caption);
    for (const AddressedControl& addressed : controls) {
        const std::string prefix = section + "." + std::string(addressed.name);
        // The pointer is used unchecked, so every table entry needs a live control.
        SetTextIfGiven(*addressed.control, "Caption", settings.ReadString(section, prefix + ".Caption", ""));
        SetTextIfGiven(*addressed.control, "Hint", settings.ReadString(section, prefix + ".Hint", ""));
    }
}

void TranslateScreen(ui::Form& screen, std::span<const AddressedControl> controls, const Settings& settings) {
    if (const MemIniFile* file = settings.File()) TranslateScreen(screen, controls, *file);
    // Must run second, so that the language file's texts win over those just set.
    if (const MemIniFile* language = settings.Language()) TranslateScreen(screen, controls, *language);
}

}  // namespace kestrix
