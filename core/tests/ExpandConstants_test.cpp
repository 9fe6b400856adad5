/*
 * Checks how placeholders in braces are replaced in command lines and paths. ExpandConstantWith
 * resolves one token through a fixed chain of tests, and ExpandConstantsWith finds the tokens in a
 * longer text and puts the results in. Both get their values from a callback, which FakeMachine
 * supplies from a map while logging each request. The tests therefore check both the resulting
 * text and which values were looked up, in what order.
 */
#include "core/ExpandConstants.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kestrix {
namespace {

// Stands in for the environment and the registry; records what was asked.
class FakeMachine {
public:
    // The transparent comparison lets find take a string_view without building a string. The
    // backslash at the end of the {app} value is there to show that it gets removed.
    std::map<std::string, std::string, std::less<>> values = {
        {"{cf}", "C:\\Program Files\\Common Files"},
        {"{app}", "C:\\Prog\\App\\"},
        {"{win}", "C:\\WINDOWS"},
        {"{sys}", "C:\\WINDOWS\\system32"},
        {"{commappdata}", "C:\\ProgramData"},
        {"{commapp}", "C:\\ProgramData\\Start Menu\\Programs"},
        {"{commdoc}", "C:\\Users\\Public\\Documents"},
    };
    // Kept in order and with repeats. Clear it between two calls that are checked separately.
    std::vector<std::string> asked;

    // The callback holds a pointer to this object, so the machine must outlive it. Values changed
    // later are seen by callbacks made earlier.
    PlaceholderValue Function() {
        return [this](std::string_view placeholder) {
            asked.emplace_back(placeholder);
            const auto it = values.find(placeholder);
            return it == values.end() ? std::string() : it->second;
        };
    }
};

struct Case {
    const char* text;
    const char* expected;
};

void ExpectExpansions(FakeMachine& machine, std::initializer_list<Case> cases) {
    const PlaceholderValue valueOf = machine.Function();
    for (const auto& c : cases) {
        EXPECT_EQ(ExpandConstantsWith(c.text, valueOf), c.expected) << "text: " << c.text;
    }
}

TEST(ExpandConstants, ReplacesEveryPlaceholder) {
    FakeMachine machine;
    // A token runs from the first open brace to the next closing one, even across another open
    // brace. In "pre {x {win} post" it is "{x {win}", so the "{x " disappears along with the
    // placeholder.
    ExpectExpansions(machine, {
        {"", ""},
        {"setup.exe /s", "setup.exe /s"},
        {"{win}\\notepad.exe", "C:\\WINDOWS\\notepad.exe"},
        {"{app}", "C:\\Prog\\App"},
        {"{app}\\file.exe", "C:\\Prog\\App\\file.exe"},
        {"{cf}", "C:\\Program Files\\Common Files"},
        {"{sys}\\a.exe /f:{commdoc}\\b.txt",
         "C:\\WINDOWS\\system32\\a.exe /f:C:\\Users\\Public\\Documents\\b.txt"},
        {"{commappdata}\\x", "C:\\ProgramData\\x"},
        {"{commapp}\\x", "C:\\ProgramData\\Start Menu\\Programs\\x"},
        {"\"{app}\\a b.exe\" -p {win}", "\"C:\\Prog\\App\\a b.exe\" -p C:\\WINDOWS"},
        {"a}b{win}", "a}bC:\\WINDOWS"},
        {"{xy{app}", "C:\\Prog\\App"},       // the whole token is replaced
        {"pre {x {win} post", "pre C:\\WINDOWS post"},
    });
}

TEST(ExpandConstants, KeepsWhatItCannotResolve) {
    FakeMachine machine;
    // A token without a known placeholder is copied unchanged, and so is the rest of the text
    // after a brace that is never closed. Neither case is an error.
    ExpectExpansions(machine, {
        {"{App}\\x", "{App}\\x"},            // letter case counts
        {"{App}{win}", "{App}C:\\WINDOWS"},   // the scan goes on behind a kept token
        {"{unknown} then {win}", "{unknown} then C:\\WINDOWS"},
        {"{win} and {unclosed {app", "C:\\WINDOWS and {unclosed {app"},
        {"{app", "{app"},
        {"{", "{"},
        {"}", "}"},
        {"{}", "{}"},
        {"{{}}", "{{}}"},
        {"app}", "app}"},
    });
}

TEST(ExpandConstants, MachineValues) {
    FakeMachine machine;
    machine.values["{app}"] = "C:\\App\\\\";
    // An empty value still counts as an answer: the token is replaced by nothing and not kept.
    machine.values["{win}"] = "";
    machine.values["{sys}"] = "\\";
    ExpectExpansions(machine, {
        {"{app}", "C:\\App\\"},  // only one trailing backslash goes
        {"{win}\\notepad.exe", "\\notepad.exe"},
        {"{win}", ""},
        {"{sys}x", "x"},
        {"{commdoc}", "C:\\Users\\Public\\Documents"},
    });
}

TEST(ExpandConstants, InsertedValuesAreNotScannedAgain) {
    FakeMachine machine;
    machine.values["{app}"] = "{app}";
    machine.values["{commdoc}"] = "{";
    machine.values["{cf}"] = "}{x";
    // The scan continues behind the inserted value. So the "{" from {commdoc} doesn't join the
    // following "app}" into a new token, and a value that names its own placeholder can't cause an
    // endless loop.
    ExpectExpansions(machine, {
        {"{app}\\a", "{app}\\a"},
        {"{app}{app}{app}", "{app}{app}{app}"},
        {"{commdoc}{win}", "{C:\\WINDOWS"},
        {"{commdoc}app}", "{app}"},
        {"{cf}win}", "}{xwin}"},
    });
}

TEST(ExpandConstant, TestsRunInOrderOnTheValueSoFar) {
    FakeMachine machine;
    machine.values["{app}"] = "{win}\\sub";   // {win} is tested after {app}
    machine.values["{sys}"] = "{cf}";         // {cf} is tested before {sys}
    const PlaceholderValue valueOf = machine.Function();

    // {app} first gives "{win}\sub". The later test for {win} finds its placeholder in there and
    // replaces the whole value, so "\sub" is lost as well.
    EXPECT_EQ(ExpandConstantWith("{app}", valueOf), "C:\\WINDOWS");
    EXPECT_EQ(machine.asked, (std::vector<std::string>{"{app}", "{win}"}));

    machine.asked.clear();
    // The test for {cf} has already passed when {sys} brings it in, so it stays as text and is
    // never asked for.
    EXPECT_EQ(ExpandConstantWith("{sys}", valueOf), "{cf}");
    EXPECT_EQ(machine.asked, std::vector<std::string>{"{sys}"});

    // Through the text routine the chain applies inside one token only.
    EXPECT_EQ(ExpandConstantsWith("{app}\\x", valueOf), "C:\\WINDOWS\\x");
}

TEST(ExpandConstant, AsksOnlyForPlaceholdersThatFire) {
    FakeMachine machine;
    const PlaceholderValue valueOf = machine.Function();
    EXPECT_EQ(ExpandConstantWith("{nothing}", valueOf), "{nothing}");
    // The result alone can't prove this, since the fake answers unknown names with an empty
    // string; the log has to be empty too.
    EXPECT_TRUE(machine.asked.empty());
    EXPECT_EQ(ExpandConstantsWith("plain {text} only", valueOf), "plain {text} only");
    EXPECT_TRUE(machine.asked.empty());

    EXPECT_EQ(ExpandConstantWith("{commappdata}", valueOf), "C:\\ProgramData");
    EXPECT_EQ(machine.asked, std::vector<std::string>{"{commappdata}"});
}

}  // namespace
}  // namespace kestrix
