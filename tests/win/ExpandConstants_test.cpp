// Placeholders resolved against real environment variables set by the test and real
// registry values written by it (32-bit view), all put back afterwards.
#include <gtest/gtest.h>

#include "WinTestSupport.h"
#include "core/Errors.h"
#include "services/PathPlaceholders.h"
#include "services/ProgramFolder.h"
#include "startup/Settings.h"

namespace kestrix {
namespace {

using test::ScopedEnvironmentVariable;
using test::ScopedRegistryValues;

const char* const kShellFolders = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The members are set up before SetUp runs and undone in reverse order after each test. The
// AppName in settings must match the last part of the app key, or {app} would be looked up under
// another product.
class ExpandConstantsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stored with a trailing backslash on purpose: the expected results have it removed, so
        // "{app}\x" gets a single one.
        app.SetString("InstallPath", "D:\\Programs\\Kestrix\\");
        folders.SetString("Common AppData", "C:\\ProgramData");
        folders.SetString("Common Programs", "C:\\ProgramData\\Start Menu\\Programs");
        folders.SetString("Common Documents", "C:\\Users\\Public\\Documents");
    }

    ScopedEnvironmentVariable commonFiles{"CommonProgramFiles", "C:\\Common Files"};
    ScopedEnvironmentVariable winDir{"WinDir", "C:\\WINDOWS"};
    const Settings settings{MemIniFile::Parse("[Misc]\nAppName=Kestrix Test Product\n")};
    ScopedRegistryValues app{HKEY_LOCAL_MACHINE, "Software\\VELTRANO\\Kestrix Test Product"};
    ScopedRegistryValues folders{HKEY_LOCAL_MACHINE, kShellFolders};
};

// A token runs from an opening brace to the next closing one. In "{xy{app}z" that is "{xy{app}",
// which becomes the folder as a whole, and the z follows it. A closing brace with no opening one
// before it, as in "a}b", is plain text.
TEST_F(ExpandConstantsTest, ReplacesEveryPlaceholderAndKeepsTheTextAround) {
    // Asked of the system, since the test does not set this folder as it does the others.
    const std::string sys = GetSystemDir();
    const struct {
        const char* text;
        std::string expected;
    } cases[] = {
        {"", ""},
        {"setup.exe /S", "setup.exe /S"},
        {"{win}\\notepad.exe", "C:\\WINDOWS\\notepad.exe"},
        {"{app}", "D:\\Programs\\Kestrix"},
        {"{app}\\Kestrix.exe", "D:\\Programs\\Kestrix\\Kestrix.exe"},
        {"{cf}\\VELTRANO\\Update.exe", "C:\\Common Files\\VELTRANO\\Update.exe"},
        {"{sys}\\a.exe /f:{commdoc}\\b.txt", sys + "\\a.exe /f:C:\\Users\\Public\\Documents\\b.txt"},
        {"{commappdata}\\x", "C:\\ProgramData\\x"},
        {"{commapp}", "C:\\ProgramData\\Start Menu\\Programs"},
        {"\"{app}\\a b.exe\" -p {win}", "\"D:\\Programs\\Kestrix\\a b.exe\" -p C:\\WINDOWS"},
        {"a}b {app}", "a}b D:\\Programs\\Kestrix"},
        // The whole token is replaced when a placeholder is anywhere inside it.
        {"{xy{app}z", "D:\\Programs\\Kestrixz"},
        // Case counts; such tokens and an unclosed brace are left as written.
        {"{App}\\x {APP}", "{App}\\x {APP}"},
        {"{unknown} {win}", "{unknown} C:\\WINDOWS"},
        {"{win} {app", "C:\\WINDOWS {app"},
    };
    for (const auto& c : cases) EXPECT_EQ(settings.Expand(c.text), c.expected) << c.text;
}

// Here the product name is passed directly instead of coming from settings. A token that is not
// known comes back unchanged.
TEST_F(ExpandConstantsTest, ResolvesSingleTokens) {
    EXPECT_EQ(ExpandConstant("{commappdata}", "Kestrix Test Product"), "C:\\ProgramData");
    EXPECT_EQ(ExpandConstant("{commapp}", "Kestrix Test Product"), "C:\\ProgramData\\Start Menu\\Programs");
    EXPECT_EQ(ExpandConstant("{app}", "Kestrix Test Product"), "D:\\Programs\\Kestrix");
    EXPECT_EQ(ExpandConstant("{App}", "Kestrix Test Product"), "{App}");
}

TEST_F(ExpandConstantsTest, DropsOnlyTheLastTrailingBackslash) {
    // The stored value ends with two backslashes, of which one must remain.
    app.SetString("InstallPath", "D:\\Programs\\Kestrix\\\\");
    EXPECT_EQ(settings.Expand("{app}"), "D:\\Programs\\Kestrix\\");
    // Covers the fixture's WinDir until the end of this test. A lone backslash is cut too, which
    // leaves nothing between the brackets.
    const ScopedEnvironmentVariable rootOnly("WinDir", "\\");
    EXPECT_EQ(settings.Expand("[{win}]"), "[]");
}

TEST_F(ExpandConstantsTest, MissingValuesBecomeEmpty) {
    app.Remove("InstallPath");
    folders.Remove("Common Documents");
    // nullopt takes the variable out of the environment, unlike setting it to some text.
    const ScopedEnvironmentVariable noCommonFiles("CommonProgramFiles", std::nullopt);
    // Only the placeholder vanishes; the text after it stays, with its leading backslash.
    EXPECT_EQ(settings.Expand("{app}\\Kestrix.exe"), "\\Kestrix.exe");
    EXPECT_EQ(settings.Expand("{commdoc}\\b.txt"), "\\b.txt");
    EXPECT_EQ(settings.Expand("{cf}\\x"), "\\x");
}

TEST_F(ExpandConstantsTest, ReadsTheRegistryAfreshOnEveryCall) {
    EXPECT_EQ(settings.Expand("{app}"), "D:\\Programs\\Kestrix");
    // The same settings object must give the new folder, so a result kept from the first call
    // would fail here. This value has no trailing backslash, and nothing is cut.
    app.SetString("InstallPath", "E:\\Elsewhere");
    EXPECT_EQ(settings.Expand("{app}"), "E:\\Elsewhere");
}

TEST_F(ExpandConstantsTest, WithoutSettingsTheKeyNameIsTheProductName) {
    const Settings none;  // no settings file: the key's own name is the product
    // Without a file the lookup uses the word AppName itself as the product, so the value has to
    // lie under a key of that name.
    ScopedRegistryValues fallback(HKEY_LOCAL_MACHINE, "Software\\VELTRANO\\AppName");
    fallback.SetString("InstallPath", "F:\\Fallback");
    EXPECT_EQ(none.Expand("{app}\\x"), "F:\\Fallback\\x");
}

TEST_F(ExpandConstantsTest, ANonStringValueRaisesTheRegistryError) {
    // A DWORD where a string is expected must raise an error, not count as a missing value, which
    // would expand to nothing.
    app.SetDword("InstallPath", 1);
    try {
        settings.Expand("run {app}\\x.exe");
        ADD_FAILURE() << "no error";
    } catch (const RegistryError& e) {
        // The message names the value, not its key. The comparison goes byte by byte, so the
        // encoding of this source file matters for the umlaut.
        EXPECT_EQ(std::string(e.what()), "Ungültiger Datentyp für 'InstallPath'");
    }
}

TEST(Folders, SystemFolderHoldsTheSystemLibraries) {
    const std::string sys = GetSystemDir();
    // Stops the test here on an empty path, for which back() below would be undefined.
    ASSERT_FALSE(sys.empty());
    // Callers append "\name" themselves, as the next check does. ProgramFolder, tested below, does
    // end with a backslash.
    EXPECT_NE(sys.back(), '\\');
    EXPECT_NE(::GetFileAttributesA((sys + "\\kernel32.dll").c_str()), INVALID_FILE_ATTRIBUTES) << sys;
}

TEST(Folders, ProgramFolderIsTheExecutablesFolderWithABackslash) {
    // The tests are built beside the helper programs.
    EXPECT_EQ(::lstrcmpiA(ProgramFolder().c_str(), (test::HelperFolder() + "\\").c_str()), 0) << ProgramFolder();
}

}  // namespace
}  // namespace kestrix
