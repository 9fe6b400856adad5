// The screens as built against their description (core/ScreenDescription.h, which
// the disc checker works from too) and the authors' guide (docs/authoring.md): the
// same names in the same design order, each control taking the text properties
// the description says.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/ScreenDescription.h"
#include "ui/Control.h"
#include "ui/TextControl.h"
#include "ScreensFixture.h"

namespace kestrix {
namespace {

using test::SourceFolder;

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

std::vector<std::string> TableNames(const Screen& screen) {
    std::vector<std::string> names;
    for (const AddressedControl& addressed : screen.Addressables()) names.emplace_back(addressed.name);
    return names;
}

// The first backticked name of each row of the guide's "| Component |" tables, by
// the section of the "### [Section]" heading they stand under, in the guide's order.
std::map<std::string, std::vector<std::string>> GuideComponents() {
    std::ifstream in(SourceFolder() + "/docs/authoring.md", std::ios::binary);
    std::map<std::string, std::vector<std::string>> bySection;
    std::string line, section;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.starts_with("### [")) section = line.substr(5, line.find(']') - 5);
        if (!line.starts_with("|")) inTable = false;
        if (line.starts_with("| Component |")) inTable = true;
        if (!inTable || !line.starts_with("| `")) continue;
        bySection[section].push_back(line.substr(3, line.find('`', 3) - 3));
    }
    return bySection;
}

TEST(SettingsCatalog, NamesTheScreensAddressableControlsAndWhatTheyTake) {
    const Settings settings;
    Menu menu(settings);
    for (Screen* screen : menu.Screens()) {
        SCOPED_TRACE(screen->Name());
        const design::Screen* entry = design::FindScreen(screen->Name());
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(entry->name, screen->Name());
        std::vector<std::string> inCatalogue;
        for (const design::Control& c : entry->controls) inCatalogue.emplace_back(c.name);
        EXPECT_EQ(TableNames(*screen), inCatalogue);
        for (const AddressedControl& addressed : screen->Addressables()) {
            const design::Control* component = design::FindControl(*entry, addressed.name);
            if (!component) continue;
            using enum design::TextProperties;
            const design::TextProperties properties = design::PropertiesOf(component->kind);
            EXPECT_EQ(Takes(*addressed.control, "Caption"), properties == CaptionAndHint) << addressed.name;
            EXPECT_EQ(Takes(*addressed.control, "Hint"), properties != None) << addressed.name;
        }
    }
}

TEST(SettingsCatalog, GuideListsEachScreensAddressableControlsInDesignOrder) {
    const std::map<std::string, std::vector<std::string>> guide = GuideComponents();
    ASSERT_FALSE(guide.empty()) << "no component tables in docs/authoring.md";
    const Settings settings;
    Menu menu(settings);
    for (Screen* screen : menu.Screens()) {
        const auto documented = guide.find(screen->Name());
        ASSERT_NE(documented, guide.end()) << "no ### [" << screen->Name() << "] table in the guide";
        EXPECT_EQ(documented->second, TableNames(*screen)) << screen->Name();
    }
    EXPECT_EQ(guide.size(), menu.Screens().size()) << "the guide has a table of a screen the menu lacks";
}

// Every control a screen adds is in its table, under the name it was added with:
// translation reaches all of them.
TEST(SettingsCatalog, TablesHoldEveryControlOfTheirScreenOnce) {
    const Settings settings;
    Menu menu(settings);
    for (Screen* screen : menu.Screens()) {
        SCOPED_TRACE(screen->Name());
        std::vector<ui::Component*> inTable;
        for (const AddressedControl& addressed : screen->Addressables()) {
            EXPECT_EQ(addressed.control->Name(), addressed.name);
            inTable.push_back(addressed.control);
        }
        EXPECT_EQ(inTable, screen->Components());
    }
}

}  // namespace
}  // namespace kestrix
