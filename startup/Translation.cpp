#include "startup/Translation.h"

#include "ui/Form.h"

namespace kestrix {

void SetStrPropByName(ui::Component& component, std::string_view property, std::string_view text) {
    if (!text.empty()) component.SetTextProperty(property, text);
}

void TranslateForms(ui::Form* const* forms, int count, const MemIniFile& settings) {
    for (int i = 0; i < count; ++i) {
        ui::Form* form = forms[i];
        if (!form) continue;
        const std::string& section = form->Name();
        const std::string caption = settings.ReadString(section, section + ".Caption", "");
        if (!caption.empty()) form->SetCaption(caption);
        const auto& components = form->Components();
        const size_t total = components.size();
        for (size_t c = 0; c < total; ++c) {
            ui::Component& component = *components[c];
            const std::string prefix = section + "." + component.Name();
            SetStrPropByName(component, "Caption", settings.ReadString(section, prefix + ".Caption", ""));
            SetStrPropByName(component, "Hint", settings.ReadString(section, prefix + ".Hint", ""));
        }
    }
}

}  // namespace kestrix
