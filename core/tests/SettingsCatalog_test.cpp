// The settings catalogue against the authors' guide (docs/authoring.md), which
// names the same things.
#include "core/SettingsCatalog.h"
#include "core/Messages.h"
#include "core/tests/SourceTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace kestrix::catalog {
namespace {

namespace fs = std::filesystem;

using test::kSource;
using test::ReadFile;

// The set drops repeated names, which is what lets its size reveal a key listed twice.
std::set<std::string> CatalogKeys() {
    const auto names = AllMiscKeyNames();
    return {names.begin(), names.end()};
}

TEST(SettingsCatalog, FindsKeysAsTheMenuComparesThem) {
    for (const std::string& name : AllMiscKeyNames()) {
        std::string upper = name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const MiscKey* key = FindMiscKey(upper);
        ASSERT_NE(key, nullptr) << upper;
        // A numbered name finds its family's entry, whose name has no number: "SWTestBtn3" yields
        // "SWTestBtn". Hence just the leading part is compared; for a single key that is the whole
        // name.
        EXPECT_EQ(name.substr(0, key->name.size()), key->name);
    }
    // A family has slots 1 to 6 and nothing else.
    for (const char* none : {"SWTestBtn", "SWTestBtn0", "SWTestBtn7", "SWTestBtn10", "InfoTXT12", "AppTitle", ""})
        EXPECT_EQ(FindMiscKey(none), nullptr) << none;
    EXPECT_EQ(CatalogKeys().size(), AllMiscKeyNames().size()) << "a key is listed twice";
}

TEST(SettingsCatalog, KindsCarryTheirRules) {
    for (const MiscKey& key : MiscKeys()) {
        SCOPED_TRACE(std::string(key.name));
        // flagActs is a character, not a number: zero means the key is no switch, while '0' and
        // '1' name the value at which a switch acts.
        EXPECT_EQ(key.flagActs != 0, key.kind == Kind::Flag);
        if (key.flagActs) EXPECT_TRUE(key.flagActs == '0' || key.flagActs == '1');
        // Links, files and folders reach Windows as written; commands are expanded.
        if (key.kind == Kind::Command) EXPECT_TRUE(key.placeholders);
        if (key.kind == Kind::Link || key.kind == Kind::File || key.kind == Kind::Folder)
            EXPECT_FALSE(key.placeholders);
        EXPECT_FALSE(key.does.empty());
        EXPECT_FALSE(key.whenEmpty.empty());
    }
    // The loop sets no placeholder rule for the remaining kinds, so these two keys are pinned by
    // name: one is expanded, the other is not.
    EXPECT_FALSE(FindMiscKey("SetupParameter")->placeholders);
    EXPECT_TRUE(FindMiscKey("StartParameter")->placeholders);
}

TEST(SettingsCatalog, ALanguageFileGivesWhatACustomerReadsAndNothingThatActs) {
    for (const MiscKey& key : MiscKeys()) {
        SCOPED_TRACE(std::string(key.name));
        // What the start-up reads before the settings, what starts programs or
        // finds files and folders, and the product's registry key stay the disc's.
        if (key.readAtStartup || key.kind == Kind::Flag || key.kind == Kind::Command ||
            key.kind == Kind::Parameters || key.kind == Kind::Folder)
            EXPECT_FALSE(PerLanguage(key));
        // A key read at start-up can't be of one of these three kinds, since the two checks would
        // then demand opposite answers.
        if (key.kind == Kind::InfoText || key.kind == Kind::Link || key.kind == Kind::Number)
            EXPECT_TRUE(PerLanguage(key));
    }
    // Kinds in neither list above get no rule from the loop, so single keys stand for them here.
    // Slot 6 is looked up to show that a numbered name gets its family's answer.
    EXPECT_FALSE(PerLanguage(key::AppName));
    EXPECT_FALSE(PerLanguage(key::SetupFile));
    EXPECT_TRUE(PerLanguage(key::AppTitel));
    EXPECT_TRUE(PerLanguage(key::SWTestBMP));
    EXPECT_TRUE(PerLanguage(*FindMiscKey("swtestbmp6")));
}

// ---- the guide

struct Row {
    // Counted from 1 over the whole guide, so that a failure message leads straight to the row.
    int line;
    std::vector<std::string> cells;
};

// The rows of every Markdown table whose header's first cell is header, with the
// "### " heading they stand under.
std::vector<std::pair<std::string, Row>> TableRows(const std::string& guide, const std::string& header) {
    std::vector<std::pair<std::string, Row>> rows;
    std::istringstream in(guide);
    std::string line, heading;
    bool inTable = false;
    // The count goes up in the loop header, so lines skipped with continue are counted too.
    for (int number = 1; std::getline(in, line); ++number) {
        // A heading holds until the next "### " line; headings of other levels leave it as it is.
        if (line.starts_with("### ")) heading = line.substr(4);
        if (!line.starts_with("|")) {
            // Any line without a leading bar ends the table, so the next table needs its own
            // matching header before its rows count.
            inTable = false;
            continue;
        }
        std::vector<std::string> cells;
        // Starts behind the leading bar and closes a cell at each further bar: "| a | b |" gives
        // "a" and "b". Text after the last bar is dropped, and a bar within backticks splits the
        // cell as well.
        std::size_t from = 1;
        for (std::size_t bar = line.find('|', from); bar != std::string::npos; bar = line.find('|', from)) {
            std::string cell = line.substr(from, bar - from);
            while (!cell.empty() && cell.front() == ' ') cell.erase(0, 1);
            while (!cell.empty() && cell.back() == ' ') cell.pop_back();
            cells.push_back(cell);
            from = bar + 1;
        }
        // A line holding a single bar yields no cells, and cells[0] below would read past the end.
        if (cells.empty()) continue;
        if (cells[0] == header) {
            inTable = true;
            continue;
        }
        // Skips the dashes under the header. They must start with "---": a separator written
        // ":---" would come back as a row.
        if (inTable && !cells[0].starts_with("---")) rows.push_back({heading, {number, cells}});
    }
    return rows;
}

// The names in backticks of a cell: `a`, `b` to `c`.
std::vector<std::string> Quoted(const std::string& cell) {
    std::vector<std::string> names;
    for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open + 1)) {
        const std::size_t close = cell.find('`', open + 1);
        // A backtick without a partner ends the search; the names found so far are kept.
        if (close == std::string::npos) break;
        names.push_back(cell.substr(open + 1, close - open - 1));
        // Goes on behind the closing backtick, which would otherwise be taken for an opening one.
        // In "`a`, `b`" the first pair is at 0 and 2, the next search starts at 3 and finds the
        // pair at 5 and 7; without the jump, ", " would come out as a name.
        open = close;
    }
    return names;
}

class Guide : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test reads the guide afresh.
    const std::string text = ReadFile(kSource / "docs/authoring.md");
};

TEST_F(Guide, DocumentsEveryKeyWithItsKind) {
    // Stops here with one clear message; an empty text has no rows, and the last loop would report
    // every key as missing.
    ASSERT_FALSE(text.empty()) << "docs/authoring.md not found";
    std::set<std::string> documented;
    for (const auto& [heading, row] : TableRows(text, "Key")) {
        const std::vector<std::string> names = Quoted(row.cells[0]);
        ASSERT_FALSE(names.empty()) << "guide line " << row.line << ": a key table row without a key";
        std::vector<std::string> keys = names;
        // "`SWTestBtn1` to `SWTestBtn6`" stands for the whole family.
        if (names.size() == 2 && row.cells[0].find(" to ") != std::string::npos) {
            keys.clear();
            // Cuts one digit off the first name: "SWTestBtn1" leaves "SWTestBtn". The second name
            // must then be that stem with kTrialSlots, so a row can't cover just part of a family.
            // This relies on slot numbers of one digit.
            const std::string stem = names[0].substr(0, names[0].size() - 1);
            ASSERT_EQ(names[1], stem + std::to_string(kTrialSlots)) << "guide line " << row.line;
            for (int n = 1; n <= kTrialSlots; ++n) keys.push_back(stem + std::to_string(n));
        }
        for (const std::string& key : keys) {
            const MiscKey* entry = FindMiscKey(key);
            EXPECT_NE(entry, nullptr) << "guide line " << row.line << ": `" << key << "` is no key the menu reads";
            if (!entry) continue;
            // at() throws when the row has too few cells, which fails the test instead of reading
            // past the vector.
            EXPECT_EQ(row.cells.at(1), KindName(entry->kind)) << "guide line " << row.line << ": kind of " << key;
            EXPECT_TRUE(documented.insert(key).second) << "guide line " << row.line << ": " << key << " twice";
        }
    }
    // The other direction: each key of the catalogue needs a row. FindMiscKey ignores case but
    // this set doesn't, so a key the guide spells in another case passes above and is missed here.
    for (const std::string& key : CatalogKeys()) EXPECT_TRUE(documented.contains(key)) << key << " is not in the guide";
}

TEST_F(Guide, DocumentsEveryComponentOfEachScreen) {
    std::map<std::string, std::set<std::string>> documented;
    for (const auto& [heading, row] : TableRows(text, "Component")) {
        // Takes the name between the brackets: in "[Abc] text" the bracket closes at 4, so three
        // characters from 1 are kept. A component table must stand under a "### " heading, because
        // substr(1) throws on an empty one.
        const std::string section = heading.substr(1, heading.find(']') - 1);
        const design::Screen* screen = design::FindScreen(section);
        ASSERT_NE(screen, nullptr) << "guide line " << row.line << " under ### " << heading;
        const std::vector<std::string> names = Quoted(row.cells[0]);
        ASSERT_EQ(names.size(), 1u) << "guide line " << row.line;
        const design::Control* component = design::FindControl(*screen, names[0]);
        ASSERT_NE(component, nullptr) << "guide line " << row.line << ": " << names[0] << " on " << section;
        EXPECT_EQ(row.cells.at(1), design::KindName(component->kind)) << "guide line " << row.line;
        const design::TextProperties properties = design::PropertiesOf(component->kind);
        const char* takes = properties == design::TextProperties::CaptionAndHint ? "Caption, Hint"
                            : properties == design::TextProperties::HintOnly     ? "Hint"
                                                                                  : "nothing";
        EXPECT_EQ(row.cells.at(2), takes) << "guide line " << row.line;
        // The caption stands in backticks; a cell with nothing quoted means an empty caption.
        const std::vector<std::string> design = Quoted(row.cells.at(3));
        EXPECT_EQ(design.empty() ? std::string() : design[0], component->caption) << "guide line " << row.line;
        // The fifth cell is a note that must be filled exactly when the menu sets the component at
        // run time.
        EXPECT_EQ(row.cells.at(4).empty(), !component->SetAtRunTime()) << "guide line " << row.line;
        documented[std::string(screen->name)].insert(names[0]);
    }
    // The map's operator[] creates an empty set for a screen the guide leaves out, so each of its
    // components is reported.
    for (const design::Screen& screen : design::Screens())
        for (const design::Control& component : screen.controls)
            EXPECT_TRUE(documented[std::string(screen.name)].contains(std::string(component.name)))
                << component.name << " of " << screen.name << " is not in the guide";
}

TEST_F(Guide, DocumentsPicturesFormatsPlaceholdersAndSwitches) {
    std::set<std::string> pictures, expectedPictures;
    for (const auto& [heading, row] : TableRows(text, "Picture")) {
        const std::vector<std::string> names = Quoted(row.cells[0]);
        ASSERT_FALSE(names.empty()) << "guide line " << row.line;
        // Trial pictures are named by keys, not by fixed files, so these rows are checked for
        // their folder key and kept out of the set of file names.
        if (names[0].starts_with("SWTestBMP")) {
            EXPECT_EQ(row.cells.at(1), "`BrowserTBImagePath`") << "guide line " << row.line;
            continue;
        }
        pictures.insert(names[0]);
        EXPECT_EQ(row.cells.at(1), "`BrowserStdImagePath`") << "guide line " << row.line;
    }
    for (const design::PictureShowing& showing : design::PictureShowings())
        if (!showing.picture.file.empty()) expectedPictures.insert(std::string(showing.picture.file));
    EXPECT_EQ(pictures, expectedPictures);

    std::set<std::string> extensions;
    for (const auto& [heading, row] : TableRows(text, "Extension"))
        for (const std::string& extension : Quoted(row.cells[0])) {
            // The guide writes extensions with the dot, IsPictureExtension takes them without it.
            EXPECT_TRUE(IsPictureExtension(extension.substr(1))) << extension;
            extensions.insert(extension);
        }
    // The formats are spelled out here because IsPictureExtension just answers for one extension
    // at a time; a new format has to be added to this set and to the guide.
    EXPECT_EQ(extensions, (std::set<std::string>{".jpg", ".jpeg", ".bmp", ".ico", ".wmf", ".emf"}));
    EXPECT_FALSE(IsPictureExtension("png"));
    EXPECT_TRUE(IsPictureExtension("JPEG"));

    std::set<std::string> placeholders, expectedPlaceholders;
    for (const auto& [heading, row] : TableRows(text, "Placeholder")) placeholders.insert(Quoted(row.cells[0]).at(0));
    for (const Placeholder& p : Placeholders()) expectedPlaceholders.insert(std::string(p.name));
    EXPECT_EQ(placeholders, expectedPlaceholders);

    std::set<std::string> switches, expectedSwitches;
    for (const auto& [heading, row] : TableRows(text, "Switch")) {
        // A row may name several switches, but all of them must act at the one value its second
        // cell quotes first.
        const std::string acts = Quoted(row.cells.at(1)).at(0);
        for (const std::string& name : Quoted(row.cells[0])) {
            const MiscKey* key = FindMiscKey(name);
            ASSERT_NE(key, nullptr) << name;
            EXPECT_EQ(acts, std::string(1, key->flagActs)) << "guide line " << row.line << ": " << name;
            switches.insert(name);
        }
    }
    for (const MiscKey& key : MiscKeys())
        if (key.kind == Kind::Flag) expectedSwitches.insert(std::string(key.name));
    EXPECT_EQ(switches, expectedSwitches);
}

// "One disc, many languages": per kind of value, whether a language file gives it,
// with the keys named as exceptions ("yes, except `AppName`") or as the only ones
// ("only `SWTestBMP1` to `SWTestBMP6`"); keys named in a "no" row are examples.
TEST_F(Guide, TellsWhichKeysALanguageFileGives) {
    std::set<std::string> kinds;
    for (const auto& [heading, row] : TableRows(text, "Kind of value")) {
        const std::string& kindName = row.cells.at(0);
        const std::string& answer = row.cells.at(1);
        // The answer's first word decides how the keys named after it are read.
        const bool yes = answer.starts_with("yes"), only = answer.starts_with("only");
        ASSERT_TRUE(yes || only || answer.starts_with("no")) << "guide line " << row.line << ": " << answer;
        std::set<std::string> named;
        // Quoted words that are no keys are dropped, so the answer may put other things in
        // backticks.
        for (const std::string& name : Quoted(answer))
            if (FindMiscKey(name)) named.insert(name);
        if (answer.find(" to ") != std::string::npos && named.size() == 2) {
            // The set is sorted, so its first name is the lowest slot: "SWTestBMP1" gives the stem
            // "SWTestBMP", and the loop fills in the slots between. Inserting both ends again
            // changes nothing.
            const std::string stem = named.begin()->substr(0, named.begin()->size() - 1);
            for (int n = 1; n <= kTrialSlots; ++n) named.insert(stem + std::to_string(n));
        }
        bool known = false;
        for (const MiscKey& key : MiscKeys()) {
            if (kindName != KindName(key.kind)) continue;
            known = true;
            std::vector<std::string> names;
            // Zero slots marks a single key; a family is spelled out slot by slot, as the guide
            // names it.
            if (key.slots == 0) names.emplace_back(key.name);
            for (int n = 1; n <= key.slots; ++n) names.push_back(std::string(key.name) + std::to_string(n));
            for (const std::string& name : names) {
                const bool isNamed = named.contains(name);
                // "yes" expects true except for the named keys, "only" expects true just for them,
                // and "no" expects false whether named or not. PerLanguage gets the family's
                // entry, so the slots of one family share an answer and the guide has to name all
                // of them or none.
                const bool expected = yes ? !isNamed : only && isNamed;
                EXPECT_EQ(PerLanguage(key), expected)
                    << "guide line " << row.line << ": " << name << " (" << kindName << ")";
            }
        }
        // Catches a row whose kind matches no key, which would otherwise pass without a single
        // comparison.
        EXPECT_TRUE(known) << "guide line " << row.line << ": no key is of kind " << kindName;
        EXPECT_TRUE(kinds.insert(kindName).second) << "guide line " << row.line << ": " << kindName << " twice";
    }
    for (const MiscKey& key : MiscKeys())
        EXPECT_TRUE(kinds.contains(KindName(key.kind))) << KindName(key.kind) << " is not in the table";
}

// "The menu's messages": every identifier of the message table once, with its
// German text and its placeholders in order.
TEST_F(Guide, ListsEveryMessageWithItsGermanTextAndPlaceholders) {
    std::set<std::string> documented;
    for (const auto& [heading, row] : TableRows(text, "Message")) {
        const std::vector<std::string> ids = Quoted(row.cells.at(0));
        ASSERT_EQ(ids.size(), 1u) << "guide line " << row.line;
        const messages::Message* message = messages::Find(ids[0]);
        ASSERT_NE(message, nullptr) << "guide line " << row.line << ": " << ids[0] << " is no message of the menu";
        // Compares the spelling as well, whatever form of the name Find accepts.
        EXPECT_EQ(message->id, ids[0]) << "guide line " << row.line;
        const std::vector<std::string> german = Quoted(row.cells.at(1));
        // Comparing whole vectors demands exactly one quoted text. A backtick inside a German text
        // would split it and fail here.
        EXPECT_EQ(german, std::vector<std::string>{std::string(message->german)}) << "guide line " << row.line;
        std::vector<std::string> placeholders;
        // Placeholders yields one letter for each placeholder, so 's' becomes "%s" as the guide
        // quotes it. The vector keeps order and repeats, and both must match.
        for (const char kind : messages::Placeholders(message->german)) placeholders.push_back(std::string("%") + kind);
        EXPECT_EQ(Quoted(row.cells.at(2)), placeholders) << "guide line " << row.line;
        // Quoted finds nothing in any cell without backticks, so the word "none" needs a check of
        // its own.
        if (placeholders.empty()) EXPECT_EQ(row.cells.at(2), "none") << "guide line " << row.line;
        EXPECT_TRUE(documented.insert(ids[0]).second) << "guide line " << row.line << ": " << ids[0] << " twice";
    }
    for (const messages::Message* message : messages::All())
        EXPECT_TRUE(documented.contains(std::string(message->id))) << message->id << " is not in the guide";
}

}  // namespace
}  // namespace kestrix::catalog
