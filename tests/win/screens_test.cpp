// The screens' handlers against real settings, the real registry (32-bit view)
// and picture files in a folder beside the test program.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <fstream>

#include "core/Errors.h"
#include "screens/MainScreen.h"
#include "screens/Menu.h"
#include "screens/ServiceScreen.h"
#include "screens/TrialScreen.h"
#include "services/ProgramFolder.h"
#include "startup/Settings.h"
#include "startup/Translation.h"
#include "winapi/Scoped.h"
#include "ScreensFixture.h"

namespace kestrix {
namespace {

using namespace kestrix::test;

// A key counts only in its own screen's section and with the screen's name in front. The decoys
// are placed to show this: ShopBtn.Caption follows the proper key and would replace it if
// accepted, and AbortBtn under [SSFrm] would change the main screen's exit button.
TEST_F(ScreensTest, TranslationSetsCaptionsAndHintsOfItsOwnScreenOnly) {
    const MemIniFile settings = MemIniFile::Parse(
        "[MainFrm]\nMainFrm.Caption=Menu\nMainFrm.ShopBtn.Caption=Visit the shop\nMainFrm.ShopBtn.Hint=hint\n"
        "ShopBtn.Caption=without screen name\nMainFrm.RegrBtn.Caption=\nMainFrm.TestPRGBtn.Caption=a\\nb\n"
        "MainFrm.BGImage.Caption=ignored\nMainFrm.BGImage.Hint=bg hint\nMainFrm.Timer1.Caption=ignored\n"
        "[SSFrm]\nMainFrm.AbortBtn.Caption=wrong section\nssfrm.backbtn.caption=Go back\n");
    TranslateScreen(main, main.Addressables(), settings);
    TranslateScreen(ss, ss.Addressables(), settings);
    EXPECT_EQ(main.Caption(), "Menu");
    EXPECT_EQ(main.shopButton.Caption(), "Visit the shop");
    EXPECT_EQ(main.shopButton.Hint(), "hint");
    EXPECT_EQ(main.registerButton.Caption(), "Reg") << "an empty value keeps the design text";
    EXPECT_EQ(main.trialsButton.Caption(), "a\\nb") << "no line-break conversion";
    EXPECT_EQ(main.background.Hint(), "bg hint");
    EXPECT_EQ(main.exitButton.Caption(), "Abort ");
    EXPECT_EQ(ss.backButton.Caption(), "Go back") << "keys compare without regard to case";
}

// Visible entries stand 56 px apart from 128 down, and the option lies 39 px below the update
// button. With the catalogue hidden, the newsletter takes 128, the forum 184, update 240 and the
// option 279. In the table, -1 means hidden. The last row shows that just the exact value 0 hides
// an entry: "no", "00" and an empty value leave it visible.
TEST_F(ScreensTest, LayoutPassStacksTheVisibleServiceEntries) {
    const struct {
        const char* switches;
        int catalog, newsletter, support, update, option;
    } cases[] = {
        {"", 128, 184, 240, 296, 335},
        {"CatalogBtnEnable=0", -1, 128, 184, 240, 279},
        {"NewsletterBtnEnable=0", 128, -1, 184, 240, 279},
        {"SupportBtn2Enable=0", 128, 184, -1, 240, 279},
        {"CatalogBtnEnable=0\nNewsletterBtnEnable=0\nSupportBtn2Enable=0", -1, -1, -1, 128, 167},
        {"CatalogBtnEnable=no\nNewsletterBtnEnable=00\nSupportBtn2Enable=", 128, 184, 240, 296, 335},
    };
    for (const auto& c : cases) {
        // The cases share one set of screens, so buttons hidden by the case before are shown
        // again; otherwise the result would not depend on this case's switches alone.
        for (ui::Control* control :
             {static_cast<ui::Control*>(&ss.catalogueButton), static_cast<ui::Control*>(&ss.newsletterButton),
              static_cast<ui::Control*>(&ss.forumButton)})
            control->SetVisible(true);
        UseSettings(c.switches);
        for (int pass = 0; pass < 2; ++pass) {  // a second opening gives the same layout
            // Opening the service screen runs the layout pass. Hiding it straight away lets the
            // next round open it anew.
            main.OnServiceClicked();
            ss.Hide();
            const auto top = [](const ui::Control& control) { return control.Visible() ? control.Top() : -1; };
            EXPECT_EQ(top(ss.catalogueButton), c.catalog) << c.switches;
            EXPECT_EQ(top(ss.newsletterButton), c.newsletter) << c.switches;
            EXPECT_EQ(top(ss.forumButton), c.support) << c.switches;
            EXPECT_EQ(ss.updateButton.Top(), c.update) << c.switches;
            EXPECT_EQ(ss.updateOption.Top(), c.option) << c.switches;
        }
    }
}

// Without a path the menu offers to install, and registration and updates stay off. With a path,
// updates are on in all the rows, whatever happens to the other buttons. When the file named by
// DisabledInstallBtnIfFileNotExists is missing, the caption stays "Install it" and both the
// install and register buttons are disabled.
TEST_F(ScreensTest, WatchFollowsTheInstallationPath) {
    InstallPathKey key;
    const std::string existing = ProgramFolder() + kPictures + "\\product.jpg";
    // This path exists but is a folder, and the table expects it to be treated like a missing
    // file.
    const std::string folder = ProgramFolder() + kPictures;
    const struct {
        std::string path, misc;
        const char* caption;
        bool installEnabled, regEnabled, updateEnabled;
    } cases[] = {
        {"", "", "Install it", true, false, false},
        {"C:\\Kestrix", "NeverEnableRegBtn=0", "Start it", true, true, true},
        {"C:\\Kestrix", "NeverEnableRegBtn=1", "Start it", true, false, true},
        {"C:\\Kestrix", "NeverEnableRegBtn=\nDisabledInstallBtnAfterInstall=1", "Install it", false, false, true},
        {"C:\\Kestrix", "DisabledInstallBtnIfFileNotExists=" + existing, "Start it", true, false, true},
        {"C:\\Kestrix", "DisabledInstallBtnIfFileNotExists=" + folder, "Install it", false, false, true},
        {"C:\\Kestrix", "DisabledInstallBtnIfFileNotExists=C:\\no\\such.exe", "Install it", false, false, true},
    };
    for (const auto& c : cases) {
        // The settings must outlive the menu made from them. A new menu is needed for each case
        // because the watch acts on a change of path, and most rows use the same one.
        const Settings caseSettings(TestSettings(c.misc));
        Menu fresh(caseSettings);  // the watch's first run always acts
        key.Set(c.path);
        fresh.Main().WatchInstallation();
        EXPECT_EQ(fresh.Main().installButton.Caption(), c.caption) << c.path << " / " << c.misc;
        EXPECT_EQ(fresh.Main().installButton.Enabled(), c.installEnabled) << c.misc;
        EXPECT_EQ(fresh.Main().registerButton.Enabled(), c.regEnabled) << c.misc;
        EXPECT_EQ(fresh.Service().updateButton.Enabled(), c.updateEnabled) << c.misc;
        EXPECT_EQ(fresh.Service().updateOption.Enabled(), c.updateEnabled) << c.misc;
        // The path is remembered even where the install button ends up disabled, since this is
        // what the next run compares with.
        EXPECT_EQ(fresh.Main().LastInstallPath(), c.path);
    }
}

// The program makes the sub-screens once it is idle, after the switches, the
// translation and the watch's first offer: made then, or made before any of them,
// they come out the same.
TEST(MenuTest, SubScreensMadeAfterTheStartUpTakeWhatItGave) {
    InstallPathKey key;  // no installation path: the watch offers no updates
    const std::string translations =
        "[SSFrm]\nSSFrm.Caption=Service\nSSFrm.BackBtn.Caption=Go back\n[TBFrm]\nTBFrm.BackBtn.Caption=Return\n";
    for (const bool madeFirst : {true, false}) {
        SCOPED_TRACE(madeFirst ? "sub-screens made first" : "sub-screens made last");
        // The menu is built on empty settings and the real ones come in through Use() below, so
        // nothing may be read for good at construction.
        Settings settings;
        Menu menu(settings);
        if (madeFirst) menu.MakeSubScreens();
        // The two switches come out below as a visible update button and a hidden update option.
        menu.ApplyStartupSwitches(true, false);
        settings.Use(TestSettings("", translations));
        menu.Translate();
        menu.Main().WatchInstallation();
        // Must be checked before the next call. It shows that the switches, the translation and
        // the watch do not make the sub-screens themselves.
        EXPECT_EQ(menu.SubScreensMade(), madeFirst);
        // In the round where they exist already, this second call must leave their captions and
        // switches as they are.
        menu.MakeSubScreens();
        EXPECT_EQ(menu.Service().Caption(), "Service");
        EXPECT_EQ(menu.Service().backButton.Caption(), "Go back");
        EXPECT_EQ(menu.Trial().backButton.Caption(), "Return");
        EXPECT_TRUE(menu.Service().updateButton.Visible());
        EXPECT_FALSE(menu.Service().updateButton.Enabled()) << "nothing installed";
        EXPECT_FALSE(menu.Service().updateOption.Visible()) << "ShowUpdateOption=0";
        EXPECT_FALSE(menu.Service().updateOption.Enabled());
    }
}

// The first run finds the path new and, as C:\later.exe is missing, disables the button. The test
// then sets the opposite state by hand, so a second run that acted on the unchanged path would
// show in both the caption and the enabled state.
TEST_F(ScreensTest, WatchChangesNothingWhileThePathStaysTheSame) {
    InstallPathKey key;
    UseSettings("DisabledInstallBtnIfFileNotExists=C:\\later.exe");
    key.Set("C:\\Kestrix");
    main.WatchInstallation();
    ASSERT_EQ(main.LastInstallPath(), "C:\\Kestrix");
    main.installButton.SetEnabled(true);
    main.installButton.SetCaption("as before");
    main.WatchInstallation();
    EXPECT_EQ(main.installButton.Caption(), "as before");
    EXPECT_TRUE(main.installButton.Enabled());
}

// Neighbouring paths differ, so the watch sees a change at each step and really gets the chance to
// enable the button. A path, or none, would otherwise leave it enabled, as the table in
// WatchFollowsTheInstallationPath shows; here the earlier disabling wins.
TEST_F(ScreensTest, WatchNeverEnablesADisabledInstallButton) {
    InstallPathKey key;
    UseSettings("");
    main.installButton.SetEnabled(false);
    for (const char* path : {"C:\\Kestrix", "", "D:\\Other"}) {
        key.Set(path);
        main.WatchInstallation();
        EXPECT_FALSE(main.installButton.Enabled()) << path;
    }
}

TEST_F(ScreensTest, WatchErrorIsRaisedOnceUntilTheWatchRecovers) {
    InstallPathKey key;
    UseSettings("");
    // A number in place of the path makes the read fail with RegistryError.
    key.SetNumber(1);
    EXPECT_THROW(main.WatchInstallation(), RegistryError);
    EXPECT_NO_THROW(main.WatchInstallation()) << "the same error again is not shown again";
    EXPECT_NO_THROW(main.WatchInstallation());
    // A readable path ends the run of errors. The clean run that follows arms the report again,
    // which is why the second number throws although the first was silenced after one throw.
    key.Set("C:\\Kestrix");
    main.WatchInstallation();
    EXPECT_EQ(main.LastInstallPath(), "C:\\Kestrix") << "the watch kept running";
    key.SetNumber(2);
    EXPECT_THROW(main.WatchInstallation(), RegistryError) << "after a clean run the error is shown again";
}

// The state set by hand before the activation is the opposite of what the switches should give, so
// a step that did not run would show: install enabled, shop at 352, service visible and a
// left-over info text.
TEST_F(ScreensTest, FirstActivationAppliesCaptionSizeAndSwitches) {
    InstallPathKey key;
    key.Set("");
    UseSettings("CaptionSize=20\nAppName=" + std::string(kAppName) +
                "\nDisabledInstallBtn=1\nAlwaysEnableRegBtn=1\nSupportBtnEnable=0");
    main.installButton.SetEnabled(true);
    main.shopButton.SetTop(352);
    main.serviceButton.SetVisible(true);
    main.infoText.SetCaption("left over");
    main.OnFirstActivation();
    EXPECT_FALSE(main.AwaitsFirstActivation());
    EXPECT_EQ(main.caption.Caption(), kAppName);
    EXPECT_EQ(main.captionShadow.Caption(), kAppName);
    EXPECT_EQ(main.caption.GetFont().Size(), 20);
    EXPECT_EQ(main.captionShadow.GetFont().Size(), 20);
    EXPECT_EQ(main.infoText.Caption(), "");
    EXPECT_EQ(main.installButton.Caption(), "Install it") << "the watch ran once";
    EXPECT_FALSE(main.installButton.Enabled());
    // AlwaysEnableRegBtn=1 wins over the missing installation path, which alone would keep
    // registration off.
    EXPECT_TRUE(main.registerButton.Enabled());
    // With SupportBtnEnable=0 the service button goes and the shop button ends at 298 instead of
    // 352.
    EXPECT_EQ(main.shopButton.Top(), 298);
    EXPECT_FALSE(main.serviceButton.Visible());
    main.infoText.SetCaption("kept");
    main.OnFirstActivation();  // later activations do nothing
    EXPECT_EQ(main.infoText.Caption(), "kept");
}

// This fixes the order of the steps: the caption is set first, then the size is converted and
// throws, so clearing the info text and moving the shop button never happen. The first-activation
// mark is already cleared by then.
TEST_F(ScreensTest, BadCaptionSizeStopsTheFirstActivationAfterTheCaption) {
    UseSettings("CaptionSize=12pt\nSupportBtnEnable=0");
    main.infoText.SetCaption("untouched");
    main.shopButton.SetTop(352);
    // The inner catch checks the message and rethrows the same exception, so that EXPECT_THROW can
    // still check its type.
    EXPECT_THROW(
        try { main.OnFirstActivation(); } catch (const ConversionError& e) {
            EXPECT_STREQ(e.what(), "'12pt' ist kein gültiger Integerwert");
            throw;
        },
        ConversionError);
    EXPECT_FALSE(main.AwaitsFirstActivation()) << "not retried at a later activation";
    EXPECT_EQ(main.caption.Caption(), kAppName);
    EXPECT_EQ(main.infoText.Caption(), "untouched");
    EXPECT_EQ(main.shopButton.Top(), 352);
}

// An empty caption hides its slot. The two characters \n in a trial caption become a real line
// break (CR LF), unlike in the screens' translations, where they stay as written. Two rounds show
// that a second activation neither converts nor moves anything further.
TEST_F(ScreensTest, TrialScreenSetsCaptionsHidesEmptySlotsAndSizesFonts) {
    UseSettings("SWTestBtn1=One\nSWTestBtn2=Two\nSWTestBtn3=\nSWTestBtn4=Four\\nlines\nSWTestBtn5=Five\n"
                "SWTestBtn6=Six\nPRGTestBtnFontSize=12");
    for (int pass = 0; pass < 2; ++pass) {
        tb.OnActivated();
        EXPECT_EQ(tb.Slot(1).Caption(), "One");
        EXPECT_EQ(tb.Slot(4).Caption(), "Four\r\nlines");
        EXPECT_FALSE(tb.Slot(3).Visible());
        EXPECT_TRUE(tb.Slot(4).Visible());
        EXPECT_EQ(tb.Slot(4).Top(), 296) << "the others do not move";
        EXPECT_EQ(tb.Slot(6).GetFont().Size(), 12);
        EXPECT_EQ(tb.backButton.GetFont().Size(), 12);
        EXPECT_EQ(main.exitButton.GetFont().Size(), 16) << "other screens keep their size";
    }
}

// Captions and hiding come before the font size is converted, so they hold although the activation
// throws. The size is converted before it is given to slot 1, whose font therefore stays as it
// was.
TEST_F(ScreensTest, TrialScreenWithBadFontSizeStillSetsCaptionsAndHides) {
    UseSettings("SWTestBtn1=Uno\nSWTestBtn2=\nPRGTestBtnFontSize=12pt");
    const int before = tb.Slot(1).GetFont().Size();
    EXPECT_THROW(tb.OnActivated(), ConversionError);
    EXPECT_EQ(tb.Slot(1).Caption(), "Uno");
    EXPECT_FALSE(tb.Slot(2).Visible());
    EXPECT_EQ(tb.Slot(1).GetFont().Size(), before);
}

}  // namespace
}  // namespace kestrix
