// The settings catalogue that the disc checker and the authors' guide work from,
// against the screens themselves: the same components on each screen, each taking
// the text properties the catalogue says.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/SettingsCatalog.h"
#include "ui/Control.h"
#include "ui/TextControl.h"
#include "ScreensFixture.h"

namespace kestrix {
namespace {

// Whether the component takes the property, found by setting it and putting the
// old text back (the screens are shared by all tests of this process).
bool Takes(ui::Component& component, std::string_view property) {
    auto* text = dynamic_cast<ui::TextControl*>(&component);
    auto* control = dynamic_cast<ui::Control*>(&component);
    const std::string caption = text ? text->Caption() : std::string();
    const std::string hint = control ? control->Hint() : std::string();
    const bool took = component.SetTextProperty(property, "probe");
    if (text) text->SetCaption(caption);
    if (control) control->SetHint(hint);
    return took;
}

TEST(SettingsCatalog, NamesTheScreensComponentsAndWhatTheyTake) {
    const Settings settings;
    Menu menu(settings);
    for (ui::Form* form : menu.Screens()) {
        SCOPED_TRACE(form->Name());
        const catalog::Screen* screen = catalog::FindScreen(form->Name());
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->name, form->Name());
        std::set<std::string> onScreen, inCatalogue;
        for (const catalog::Component& c : screen->components) inCatalogue.insert(std::string(c.name));
        for (ui::Component* component : form->Components()) {
            onScreen.insert(component->Name());
            const catalog::Component* entry = catalog::FindComponent(*screen, component->Name());
            if (!entry) continue;
            using enum catalog::TextProperties;
            EXPECT_EQ(Takes(*component, "Caption"), entry->properties == CaptionAndHint) << component->Name();
            EXPECT_EQ(Takes(*component, "Hint"), entry->properties != None) << component->Name();
        }
        EXPECT_EQ(onScreen, inCatalogue);
    }
}

}  // namespace
}  // namespace kestrix
