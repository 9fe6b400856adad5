// The menu in the customer's language: the language file chosen beside the program
// for a list of preferred languages, the texts it gives and those only Kestrix.ini
// gives, the screens' captions from both files, and the disc's own messages in the
// error box.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/LanguageFiles.h"
#include "screens/Menu.h"
#include "services/ProgramFolder.h"
#include "services/UserLanguages.h"
#include "startup/LanguageFile.h"
#include "startup/Settings.h"
#include "ScreensFixture.h"

namespace kestrix {
namespace {

using namespace kestrix::test;
using catalog::key::AppName;
using catalog::key::AppTitel;
using catalog::key::SetupFile;
using catalog::key::SWInstall;

// Kestrix.ini's own texts, with messages of its own in English.
MemIniFile DiscSettings() {
    return TestSettings("AppTitel=Kestrix Studio\nSetupFile=setup.exe\nSWTestBtn1=One\nSWTestBtn3=Three\n"
                        "PRGTestBtnFontSize=16",
                        "[MainFrm]\nMainFrm.ShopBtn.Caption=Shop online\nMainFrm.AbortBtn.Caption=Exit\n"
                        "[Messages]\nRegInvalidDataType=Wrong type of value '%s'\n");
}

// Language files beside the test program, as a disc holds them beside the menu.
struct LanguageFile {
    const char* name;
    const char* text;
};
const LanguageFile kLanguageFiles[] = {
    {"Kestrix.pt.ini",
     "[Misc]\nAppTitel=Kestrix Est\xC3\xBA" "dio\nSWInstall=Instalar\nSetupFile=setup-pt.exe\nAppName=Kestrix PT\n"
     "SWTestBtn3=\nShopLnk=loja.html\nNewsLnk=https://example.com/pt/\nSWTestLnk1=C:\\Windows\\notepad.exe\n"
     "[MainFrm]\nMainFrm.ShopBtn.Caption=Loja\nMainFrm.AbortBtn.Caption=\n"
     "[Messages]\nRegInvalidDataType=Tipo inv\xC3\xA1lido do valor '%s'\n"},
    {"Kestrix.FR.ini", "[Misc]\nSWInstall=Installer\n[MainFrm]\nMainFrm.ShopBtn.Caption=Boutique\n"},
    // A message whose placeholder is missing: shown in German.
    {"Kestrix.es.ini", "[Misc]\nSWInstall=Instalar (es)\n[Messages]\nRegInvalidDataType=Tipo de valor incorrecto\n"},
    // No tag Windows names: never read.
    {"Kestrix.it_IT.ini", "[Misc]\nSWInstall=Installa\n"},
};

class LanguageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        MakePictureFolder();
        for (const LanguageFile& file : kLanguageFiles) {
            const std::string path = ProgramFolder() + file.name;
            std::ofstream(path, std::ios::binary) << file.text;
        }
    }
    static void TearDownTestSuite() {
        for (const LanguageFile& file : kLanguageFiles) ::DeleteFileW(winapi::Wide(ProgramFolder() + file.name).c_str());
    }
};

TEST_F(LanguageTest, TheFolderListsItsLanguageFiles) {
    const std::vector<std::string> names = LanguageFileNames();
    for (const LanguageFile& file : kLanguageFiles)
        EXPECT_NE(std::find(names.begin(), names.end(), file.name), names.end()) << file.name;
    for (const std::string& name : names) EXPECT_TRUE(language::TagOfFileName(name)) << name;
}

TEST_F(LanguageTest, TheMenuSpeaksTheFirstPreferredLanguageThatHasAFile) {
    struct Case {
        std::vector<std::string> preferred;
        const char* install;  // SWInstall, which every file gives
        const char* shop;     // the main screen's ShopBtn caption
        const char* exit;     // AbortBtn: only Kestrix.ini gives it (pt's is empty)
    };
    const Case cases[] = {
        {{"pt-BR"}, "Instalar", "Loja", "Exit"},                // pt-BR falls back to pt
        {{"fr-CA", "pt-BR"}, "Installer", "Boutique", "Exit"},  // fr before pt; the file's name in capitals
        {{"it-IT", "pt-PT"}, "Instalar", "Loja", "Exit"},       // it has no valid file: the next language
        {{"it-IT", "de-DE"}, "Install it", "Shop online", "Exit"},  // none: Kestrix.ini alone
        {{}, "Install it", "Shop online", "Exit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.preferred));
        Settings settings;
        Menu menu(settings);
        settings.Use(DiscSettings(), LoadLanguageFile(c.preferred));
        menu.Translate();
        EXPECT_EQ(settings.GetMiscText(SWInstall), c.install);
        EXPECT_EQ(menu.Main().shopButton.Caption(), c.shop);
        EXPECT_EQ(menu.Main().exitButton.Caption(), c.exit);
        // Kestrix.ini's alone, whatever the language file says.
        EXPECT_EQ(settings.GetMiscText(SetupFile), "setup.exe");
        EXPECT_EQ(settings.GetMiscText(AppName), kAppName);
    }
}

TEST_F(LanguageTest, ALanguageFileGivesTextsAndHidesATrialByAnEmptyValue) {
    Settings settings;
    Menu menu(settings);
    settings.Use(DiscSettings(), LoadLanguageFile(std::vector<std::string>{"pt-BR"}));
    EXPECT_EQ(settings.GetMiscText(AppTitel), "Kestrix Est\xC3\xBA" "dio");
    TrialScreen& trial = menu.Trial();
    trial.OnActivated();
    EXPECT_EQ(trial.Slot(1).Caption(), "One") << "Kestrix.ini's, which pt does not give";
    EXPECT_FALSE(trial.Slot(3).Visible()) << "pt's empty SWTestBtn3 hides the trial";
}

// What a language file's links open: a file of the menu's folder by its full path,
// an address as written; a program elsewhere is passed over for Kestrix.ini's link.
TEST_F(LanguageTest, ALanguageFilesLinksOpenTheDiscsFilesOrAddresses) {
    Settings alone(DiscSettings());
    Settings settings;
    settings.Use(DiscSettings(), LoadLanguageFile(std::vector<std::string>{"pt-BR"}));
    EXPECT_EQ(settings.GetMiscText(catalog::key::ShopLnk), ProgramFolder() + "loja.html");
    EXPECT_EQ(settings.GetMiscText(catalog::key::NewsLnk), "https://example.com/pt/");
    EXPECT_EQ(settings.GetMiscText(catalog::key::SWTestLnk, 1), alone.GetMiscText(catalog::key::SWTestLnk, 1));
    EXPECT_EQ(settings.GetMiscText(catalog::key::CatalogLnk), alone.GetMiscText(catalog::key::CatalogLnk))
        << "not given: Kestrix.ini's, as written";
}

TEST_F(LanguageTest, NoLanguageFileWithoutKestrixIni) {
    Settings settings;
    settings.Use(std::nullopt, LoadLanguageFile(std::vector<std::string>{"pt-BR"}));
    EXPECT_EQ(settings.Language(), nullptr);
    EXPECT_EQ(settings.GetMiscText(SWInstall), "SWInstall") << "as without any settings file";
}

TEST_F(LanguageTest, TheErrorBoxShowsTheDiscsMessageWhereItFits) {
    struct Case {
        std::vector<std::string> preferred;
        const char* box;
    };
    const Case cases[] = {
        {{"pt-BR"}, "Tipo inv\xC3\xA1lido do valor 'InstallPath'."},
        {{"es-ES"}, "Ung\xC3\xBCltiger Datentyp f\xC3\xBCr 'InstallPath'."},  // its placeholder missing: German
        {{"fr-FR"}, "Wrong type of value 'InstallPath'."},                   // fr gives none: Kestrix.ini's
    };
    ui::Application& app = ui::Application::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.preferred));
        InstallPathKey key;
        key.SetNumber(1);
        Settings settings;
        Menu menu(settings);
        settings.Use(DiscSettings(), LoadLanguageFile(c.preferred));
        app.UseMessagePatterns(settings.MessagePatterns());
        ErrorBoxCloser closer;
        app.Dispatch([&menu] { menu.Main().WatchInstallation(); });
        app.UseMessagePatterns({});
        ASSERT_TRUE(closer.Closed()) << "no error box";
        EXPECT_EQ(closer.Text(), c.box);
    }
}

TEST_F(LanguageTest, TheSystemNamesThePreferredLanguages) {
    const std::vector<std::string> preferred = PreferredUiLanguages();
    ASSERT_FALSE(preferred.empty());
    for (const std::string& tag : preferred) EXPECT_TRUE(language::IsValidTag(tag)) << tag;
}

}  // namespace
}  // namespace kestrix
