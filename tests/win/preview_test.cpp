// The authors' preview below its window: which disc states it takes (a half-saved
// one is refused with the file named), what it tells of a launch, and which changes
// of the folder make it reload.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>

#include "preview/FolderWatch.h"
#include "preview/LaunchPreview.h"
#include "preview/PreviewSession.h"
#include "ScreensFixture.h"
#include "WinTestSupport.h"

namespace kestrix::preview {
namespace {

using namespace kestrix::test;

// A disc folder of its own beside the tests, with the screens' pictures.
class PreviewTest : public ::testing::Test {
protected:
    // Can run again within a test to restore the folder: directories that already exist are left
    // as they are, CopyFile overwrites because its last argument is FALSE, and Write replaces the
    // settings. It does not remove additional files.
    void SetUp() override {
        folder = ProgramFolder() + "preview_test_disc\\";
        ::CreateDirectoryA(folder.c_str(), nullptr);
        ::CreateDirectoryA((folder + "pics").c_str(), nullptr);
        for (const char* name : {"product.jpg", "shop.jpg"}) {
            const std::string source = WindowsPathOf(SourceFolder() + "/sample/disc/pictures/" + name);
            ASSERT_TRUE(::CopyFileA(source.c_str(), (folder + "pics\\" + name).c_str(), FALSE)) << name;
        }
        Write("Kestrix.ini", "[Misc]\r\nAppName=Previewed\r\nBrowserStdImagePath=pics\r\nBrowserTBImagePath=pics\r\n"
                             "SWInstall=Install it\r\nSetupFile=setup.exe\r\n");
    }
    void TearDown() override {
        // RemoveDirectory takes empty folders only, so a file that a new test writes has to be
        // added to this list, or the folder stays behind. The files go first, then pics, then the
        // folder around it.
        for (const char* name : {"pics\\product.jpg", "pics\\shop.jpg", "pics\\notes.txt", "Kestrix.ini",
                                 "Kestrix.fr.ini", "setup.exe"})
            ::DeleteFileA((folder + name).c_str());
        ::RemoveDirectoryA((folder + "pics").c_str());
        ::RemoveDirectoryA(folder.c_str());
    }
    void Write(const std::string& name, const std::string& content) {
        // The temporary stream is closed at the end of the statement, so the content is in the
        // file when Write returns.
        std::ofstream(folder + name, std::ios::binary) << content;
    }
    // The message a load fails with, "" when it succeeds.
    std::string LoadError(const std::vector<std::string>& preferred = {}) {
        try {
            // Both steps may throw: loading the state and checking its pictures. The temporary
            // state lives until the whole statement ends, which keeps the settings valid during
            // the check.
            CheckDiscPictures(*LoadDiscState(folder, preferred).settings);
            return "";
        } catch (const std::exception& error) {
            return error.what();
        }
    }

    // Ends in a backslash, so names are appended to it directly.
    std::string folder;
};

TEST_F(PreviewTest, AWholeStateLoadsWithTheLanguageFileTheMenuWouldChoose) {
    Write("Kestrix.fr.ini", "[Misc]\r\nSWInstall=Installer\r\n");
    // No file is named for fr-CA, so the choice falls back to plain fr.
    const DiscState french = LoadDiscState(folder, {"fr-CA"});
    EXPECT_EQ(french.languageFile, "Kestrix.fr.ini");
    EXPECT_EQ(french.settings->GetMiscText(catalog::key::SWInstall), "Installer");
    EXPECT_EQ(french.settings->Folder(), folder);
    const DiscState german = LoadDiscState(folder, {"de-DE"});
    // No file fits de-DE. The name is then empty and the texts come from Kestrix.ini.
    EXPECT_EQ(german.languageFile, "");
    EXPECT_EQ(german.settings->GetMiscText(catalog::key::SWInstall), "Install it");
}

TEST_F(PreviewTest, HalfSavedStatesAreRefusedNamingWhatFailed) {
    const std::string product = folder + "pics\\product.jpg";
    // Read while the picture is still whole; the case that cuts it writes the first 300 bytes
    // back.
    std::string picture = ReadWholeFile(product);
    const struct {
        const char* what;
        std::function<void()> damage;
        const char* named;
    } cases[] = {
        {"settings emptied", [&] { Write("Kestrix.ini", ""); }, "[Misc]"},
        {"settings cut before [Misc]", [&] { Write("Kestrix.ini", "; Kestrix.ini of the disc\r\n[Mi"); }, "[Misc]"},
        {"settings gone", [&] { ::DeleteFileA((folder + "Kestrix.ini").c_str()); }, "no Kestrix.ini"},
        {"picture cut off", [&] { Write("pics\\product.jpg", picture.substr(0, 300)); }, "product.jpg"},
        {"picture emptied", [&] { Write("pics\\shop.jpg", ""); }, "shop.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the damage of the case before. The load that follows must succeed first, so that
        // the error seen later can come from this case's damage alone.
        SetUp();
        ASSERT_EQ(LoadError(), "");
        c.damage();
        const std::string error = LoadError();
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
    // The last case left shop.jpg empty, so the folder is restored once more before the stray text
    // file is tried.
    SetUp();
    Write("pics\\notes.txt", "not a picture, not looked at");
    EXPECT_EQ(LoadError(), "");
}

TEST_F(PreviewTest, ALaunchIsToldWithWhereItsFileIs) {
    Write("setup.exe", "MZ");
    std::string shown;
    // The callback writes to shown by reference, so shown is declared first and outlives launches.
    LaunchPreview launches(folder, [&](const std::string& text) { shown = text; });
    const struct {
        const char* what;
        LaunchRequest request;
        bool waits;
        // Parts of the text and not the whole, so the wording around them may change.
        std::vector<const char*> says;
    } cases[] = {
        {"setup on the disc", {"open", folder + "setup.exe", "/S", folder, SW_SHOWNORMAL}, true,
         {"nothing was started", "waits for its end", "parameters: \"/S\"", "exists on the disc"}},
        {"relative to its folder", {"open", "setup.exe", std::nullopt, folder, SW_SHOWNORMAL}, false,
         {"goes on at once", "parameters: (none)", "exists on the disc"}},
        {"missing on the disc", {"open", folder + "trial\\gone.exe", "", "", SW_SHOWNORMAL}, true,
         {"does not exist on the disc"}},
        {"an address", {"open", "https://example.com/shop", std::nullopt, std::nullopt, SW_HIDE}, false,
         {"an address", "working folder: (none)"}},
        {"outside the disc", {"open", WindowsPathOf(SourceFolder() + "/README.md"), "", "", SW_SHOWNORMAL}, false,
         {"exists, but not on the disc"}},
        {"no file", {"open", "", "", "", SW_SHOWNORMAL}, false, {"gets nothing to open"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Otherwise the text of the case before could satisfy the search if this launch told
        // nothing.
        shown.clear();
        if (c.waits)
            launches.StartAndWait(c.request, [] {});
        else
            launches.Open(nullptr, c.request);
        for (const char* part : c.says) EXPECT_NE(shown.find(part), std::string::npos) << part << " in:\n" << shown;
    }
}

TEST_F(PreviewTest, TheWatchReloadsForShownFilesOnlyAndOnceQuiet) {
    FolderWatch watch(folder);
    watch.Watch({"pics"});
    const auto changedWithin = [&watch](DWORD ms) {
        // Asks about every 20 ms and returns at the first yes: 500 gives up to 25 tries. Sleep may
        // take longer than asked, so the real wait can exceed ms.
        for (DWORD waited = 0; waited < ms; waited += 20, ::Sleep(20))
            if (watch.ChangedAndQuiet(100)) return true;
        return false;
    };
    Write("setup.exe", "MZ");
    Write("pics\\notes.txt", "x");
    // The wait is well above the quiet time of 100 passed to the watch, so a change that counted
    // would have shown up by then.
    EXPECT_FALSE(changedWithin(500)) << "files the menu does not show";
    Write("Kestrix.ini", "[Misc]\r\nAppName=Changed\r\n");
    EXPECT_TRUE(changedWithin(2000));
    // The yes before has used up the change, so asking again must give no until something else is
    // written.
    EXPECT_FALSE(changedWithin(300)) << "one change, one reload";
    Write("Kestrix.fr.ini", "[Misc]\r\n");
    EXPECT_TRUE(changedWithin(2000)) << "a language file";
    // Emptying the picture counts as a change too; whether the picture can be loaded is not the
    // watch's concern.
    Write("pics\\shop.jpg", "");
    EXPECT_TRUE(changedWithin(2000)) << "a picture";
}

}  // namespace
}  // namespace kestrix::preview
