// The menu's seams to the machine: every button's launch goes to the launcher the
// menu was given, with what the shell would have got, and the installation watch
// takes the install path from the source it was given, the registry untouched.
#include <gtest/gtest.h>
#include <windows.h>

#include "services/Launching.h"
#include "services/RegistryReader.h"
#include "ui/Application.h"
#include "ScreensFixture.h"

namespace kestrix {
namespace {

using namespace kestrix::test;

// One launch as it reached the launcher. waited tells which of the two calls it came through, and
// the request is a copy, so it can be examined after the click handler has returned.
struct Recorded {
    bool waited;
    LaunchRequest request;
};

// Starts nothing and returns at once, so StartAndWait never runs the message pump it is handed.
class RecordingLauncher final : public Launcher {
public:
    void Open(HWND, const LaunchRequest& request) override { launches.push_back({false, request}); }
    void StartAndWait(const LaunchRequest& request, const MessagePump&) override {
        launches.push_back({true, request});
    }
    std::vector<Recorded> launches;
};

class FixedInstallPath final : public InstallPathSource {
public:
    std::string InstallPath(std::string_view appName) const override {
        // Copied into a string of its own, because the view may refer to text that is gone by the
        // time a test reads it. The member is mutable since InstallPath is const.
        asked = std::string(appName);
        return path;
    }
    std::string path;
    mutable std::string asked;
};

class MachineAccessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { MakePictureFolder(); }
    void UseSettings(const std::string& misc) {
        settings.Use(TestSettings(misc));
        // The watch's first run decides install or start mode, as at the first showing.
        main.WatchInstallation();
    }

    // The order of these members matters: menu is built from settings, launcher and installPath,
    // and main refers into menu. Members are constructed from top to bottom and destroyed in
    // reverse, so what the menu uses exists before it and outlives it.
    RecordingLauncher launcher;
    FixedInstallPath installPath;
    Settings settings;
    Menu menu{settings, MachineAccess{launcher, installPath}};
    MainScreen& main = menu.Main();
};

// What to set up, what to click and the request expected from it. For parameters and folder,
// nothing and an empty string are different expectations: the shop case wants no parameters at
// all, the "no setup" case wants "".
struct LaunchCase {
    const char* name;
    const char* misc;
    std::string installedAt;
    std::function<void(Menu&)> click;
    bool waits;
    std::string file;  // after placeholders; a leading "*" stands for the disc folder
    std::optional<std::string> parameters;
    std::optional<std::string> folder;
    int show;
};

std::string OnDisc(const std::string& text) {
    // "*setup.exe" becomes the program folder followed by "setup.exe", and "*" alone the folder
    // itself. The test for empty text comes first because front() on an empty string is undefined,
    // and the "no setup" case does pass "".
    return !text.empty() && text.front() == '*' ? ProgramFolder() + text.substr(1) : text;
}

TEST_F(MachineAccessTest, EveryButtonsLaunchReachesTheGivenLauncherAsTheShellWouldGetIt) {
    // Fixes what {cf} expands to, so that "{cf}\p.exe" gives "C:\Common\p.exe" on whatever machine
    // the test runs. It has to stay in scope for the whole loop.
    ScopedEnvironmentVariable common("CommonProgramFiles", std::string("C:\\Common"));
    // installedAt decides what the install button does: with "" OnInstallClicked goes for the
    // setup, with "C:\Product" it starts the application.
    const LaunchCase cases[] = {
        {"setup", "SetupFile=setup.exe\nSetupParameter=/S {cf}", "", [](Menu& m) { m.Main().OnInstallClicked(); },
         true, "*setup.exe", "/S {cf}", "*", SW_SHOWNORMAL},
        {"no setup", "SetupFile=", "", [](Menu& m) { m.Main().OnInstallClicked(); }, false, "", "", "",
         SW_SHOWNORMAL},
        {"start", "StartAppFile={cf}\\p.exe\nStartParameter=-x {cf}", "C:\\Product",
         [](Menu& m) { m.Main().OnInstallClicked(); }, false, "C:\\Common\\p.exe", "-x C:\\Common", "",
         SW_SHOWNORMAL},
        {"register", "RegBtnFunc={cf}\\reg.exe\nRegBtnFuncParam=a b", "",
         [](Menu& m) { m.Main().OnRegisterClicked(); }, true, "C:\\Common\\reg.exe", "a b", std::nullopt,
         SW_SHOWNORMAL},
        {"shop", "ShopLnk=http://shop.example/", "", [](Menu& m) { m.Main().OnShopClicked(); }, false,
         "http://shop.example/", std::nullopt, std::nullopt, SW_HIDE},
        {"trial", "SWTestBtn3=T\nSWTestLnk3=trial3.exe", "", [](Menu& m) { m.Trial().OnTrialClicked(3); }, false,
         "trial3.exe", std::nullopt, std::nullopt, SW_HIDE},
        {"catalogue", "CatalogLnk=cat.pdf", "", [](Menu& m) { m.Service().OnCatalogueClicked(); }, false,
         "cat.pdf", std::nullopt, std::nullopt, SW_HIDE},
        {"update checker", "UpdateCheckerFile={cf}\\upd.exe\nUpdateCheckerParameter2=/beta", "C:\\Product",
         [](Menu& m) { m.Service().OnUpdateOptionClicked(); }, true, "C:\\Common\\upd.exe", "/beta", "*",
         SW_SHOWNORMAL},
    };
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before UseSettings, which runs the watch and so settles the mode from this path
        // before the click.
        installPath.path = c.installedAt;
        launcher.launches.clear();
        UseSettings(c.misc);
        c.click(menu);
        // An assertion that ends the test, because front() below needs an element. Exactly one
        // also rules out a second launch by the same click.
        ASSERT_EQ(launcher.launches.size(), 1u);
        const Recorded& got = launcher.launches.front();
        EXPECT_EQ(got.waited, c.waits);
        EXPECT_EQ(got.request.verb, "open");
        EXPECT_EQ(got.request.file, OnDisc(c.file));
        EXPECT_EQ(got.request.parameters, c.parameters);
        EXPECT_EQ(got.request.folder, c.folder ? std::optional(OnDisc(*c.folder)) : std::nullopt);
        EXPECT_EQ(got.request.show, c.show);
        EXPECT_TRUE(main.Enabled()) << "the screen is usable again after the launch";
    }
    // Start mode closes the main screen, which asks the loop to end.
    MSG quit;
    // Takes the quit request off this thread's queue, where it would otherwise end the message
    // loop of a later test at once.
    while (::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

TEST_F(MachineAccessTest, TheWatchTakesTheInstallPathFromItsSourceAndLeavesTheRegistryAlone) {
    const InstallPathKey key;  // the registry says: not installed
    installPath.path = "C:\\Somewhere";
    UseSettings("");
    EXPECT_EQ(installPath.asked, kAppName);
    EXPECT_TRUE(main.IsStartMode());
    EXPECT_EQ(main.installButton.Caption(), "Start it");
    // "none" is the default handed to the read, so getting it back shows that no value was there
    // and that the watch wrote none.
    EXPECT_EQ(ReadRegValue(kLocalMachine, InstallPathKey::Path(), "InstallPath", RegValue::String("none")),
              RegValue::String("none"));

    // The same screen goes back from start to install mode, so the watch must settle the mode anew
    // when it runs and not just switch it on.
    installPath.path = "";
    main.WatchInstallation();
    EXPECT_FALSE(main.IsStartMode());
    EXPECT_EQ(main.installButton.Caption(), "Install it");
}

TEST_F(MachineAccessTest, TheMenuWithoutAccessGivenReadsTheRegistry) {
    InstallPathKey key;
    key.Set("C:\\Installed");
    Settings plain;
    plain.Use(TestSettings(""));
    // Built without a MachineAccess, unlike the fixture's menu. The fixture's installPath is empty
    // here, so start mode can come from the registry value alone.
    Menu own(plain);
    own.Main().WatchInstallation();
    EXPECT_TRUE(own.Main().IsStartMode());
}

}  // namespace
}  // namespace kestrix
