#include "core/SettingsLayers.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrix {
namespace {

using catalog::FindMiscKey;

constexpr std::string_view kNone = "<none>";

std::string Misc(const MemIniFile& settings, const MemIniFile* language, std::string_view name) {
    const catalog::MiscKey* entry = FindMiscKey(name);
    EXPECT_NE(entry, nullptr) << name;
    if (!entry) return {};
    const std::string* value = FindMiscValue(settings, language, *entry, name);
    return value ? *value : std::string(kNone);
}

TEST(SettingsLayers, MiscKeysThatMayDifferPerLanguageComeFromTheLanguageFile) {
    const MemIniFile settings = MemIniFile::Parse(
        "[Misc]\nAppTitel=Kestrix Studio 5\nAppName=Kestrix Studio 5\nSWInstall=Install\nSetupFile=setup.exe\n"
        "ShowUpdate=1\nCaptionSize=20\nShopLnk=https://example.com/shop/\nSWTestBtn3=Kestrix Notes\n"
        "SWTestBMP1=trial1.jpg\nBrowserTBImagePath=trial\nInfoTXT2=Notes\n");
    const MemIniFile language = MemIniFile::Parse(
        "[Misc]\nAppTitel=Kestrix Studio 5 (fr)\nAppName=Kestrix Studio 5 FR\nswinstall=Installer\n"
        "SetupFile=setup-fr.exe\nShowUpdate=0\nCaptionSize=18\nShopLnk=https://example.com/fr/boutique/\n"
        "SWTestBtn3=\nSWTestBMP1=essai1.jpg\nBrowserTBImagePath=essai\nStartAppFile={app}\\fr.exe\n");
    struct Case {
        const char* key;
        const char* read;
    };
    const Case cases[] = {
        {"AppTitel", "Kestrix Studio 5 (fr)"},                // text
        {"SWInstall", "Installer"},                           // keys compare without regard to case
        {"CaptionSize", "18"},                                // number
        {"ShopLnk", "https://example.com/fr/boutique/"},      // link
        {"SWTestBtn3", ""},                                   // a present empty value counts
        {"SWTestBMP1", "essai1.jpg"},                         // the trial pictures' names
        {"InfoTXT2", "Notes"},                                // not given: Kestrix.ini's
        {"AppName", "Kestrix Studio 5"},                      // names the registry key: Kestrix.ini only
        {"SetupFile", "setup.exe"},                           // file
        {"ShowUpdate", "1"},                                  // switch
        {"BrowserTBImagePath", "trial"},                      // folder
        {"StartAppFile", kNone.data()},                       // command: Kestrix.ini has none
        {"SWTestLnk1", kNone.data()},                         // neither gives it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Misc(settings, &language, c.key), c.read) << c.key;
        const std::string alone = Misc(settings, nullptr, c.key);
        const std::string* own = settings.Find("Misc", c.key);
        EXPECT_EQ(alone, own ? *own : std::string(kNone)) << c.key << ": without a language file, Kestrix.ini's";
    }
}

// What a language file may have a button open: a web address or a file of the
// disc's folder; for anything else the button opens Kestrix.ini's link.
TEST(SettingsLayers, ALanguageFilesLinkIsAnAddressOrAFileOfTheDisc) {
    struct Case {
        const char* link;
        bool taken;
    };
    const Case cases[] = {
        {"https://example.com/fr/boutique/", true},
        {"HTTP://example.com/", true},
        {"mailto:support@example.com", true},
        {"boutique.html", true},
        {"trial\\essai.exe", true},                  // a program on the disc, as Kestrix.ini may name it
        {"docs/lisez-moi.txt", true},
        {"..name.txt", true},                          // dots in a name, not a step up
        {"", false},                                   // opens nothing
        {"..\\Kestrix.fr.exe", false},
        {"trial\\..\\..\\x.exe", false},
        {"trial/../x.exe", false},
        {"trial\\...\\x.exe", false},               // Windows drops the trailing dots: ..
        {"trial\\.. \\x.exe", false},
        {"C:\\Windows\\system32\\cmd.exe", false},
        {"c:x.exe", false},                            // the current folder of drive C:
        {"\\\\server\\share\\x.exe", false},
        {"\\x.exe", false},                           // the root of the current drive
        {"/x.exe", false},
        {"file:///C:/x.exe", false},
        {"ms-settings:", false},
        {"javascript:alert(1)", false},
        {"setup.exe:stream", false},
    };
    const MemIniFile settings = MemIniFile::Parse(
        "[Misc]\nShopLnk=https://example.com/shop/\nSWTestLnk2=trial\\draw.exe\n");
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageMayOpen(c.link), c.taken) << c.link;
        const MemIniFile language = MemIniFile::Parse(std::string("[Misc]\nShopLnk=") + c.link + "\nSWTestLnk2=" + c.link + "\n");
        EXPECT_EQ(Misc(settings, &language, "ShopLnk"), c.taken ? c.link : "https://example.com/shop/") << c.link;
        EXPECT_EQ(Misc(settings, &language, "SWTestLnk2"), c.taken ? c.link : "trial\\draw.exe") << c.link;
    }
}

// ArtNr completes the support link: a language file's number is taken only into a
// web address (SupportLnk empty opens ArtNr alone).
TEST(SettingsLayers, ALanguageFilesArtNrKeepsTheSupportLinkSafe) {
    struct Case {
        const char* supportLink;  // Kestrix.ini's
        const char* number;       // the language file's
        const char* read;
    };
    const Case cases[] = {
        {"https://example.com/forum/?article=", "KS5-40127-FR", "KS5-40127-FR"},
        {"forum\\", "fr.html", "KS5-40127"},         // a file: only Kestrix.ini names it whole
        {"forum\\", "..\\..\\x.exe", "KS5-40127"},
        {"", "cmd.exe", "KS5-40127"},                  // a name the system would look for
        {"", "C:\\x.exe", "KS5-40127"},
        {"", "https://example.com/fr/", "https://example.com/fr/"},
    };
    for (const Case& c : cases) {
        const MemIniFile settings =
            MemIniFile::Parse(std::string("[Misc]\nArtNr=KS5-40127\nSupportLnk=") + c.supportLink + "\n");
        const MemIniFile language = MemIniFile::Parse(std::string("[Misc]\nArtNr=") + c.number + "\n");
        EXPECT_EQ(Misc(settings, &language, "ArtNr"), c.read) << c.supportLink << " + " << c.number;
    }
}

// A language file's file link is opened by its full path in the menu's folder: no
// other folder, and no search for programs, can answer for it.
TEST(SettingsLayers, ALanguageFilesLinkIsOpenedInTheMenusFolder) {
    const std::string folder = "D:\\";
    EXPECT_EQ(LinkToOpen(folder, "https://example.com/fr/"), "https://example.com/fr/");
    EXPECT_EQ(LinkToOpen(folder, "MAILTO:a@example.com"), "MAILTO:a@example.com");
    EXPECT_EQ(LinkToOpen(folder, "cmd.exe"), "D:\\cmd.exe");
    EXPECT_EQ(LinkToOpen(folder, "trial\\essai.exe"), "D:\\trial\\essai.exe");
    const MemIniFile settings = MemIniFile::Parse("[Misc]\nShopLnk=shop.html\nNewsLnk=news.html\n");
    const MemIniFile language = MemIniFile::Parse("[Misc]\nShopLnk=boutique.html\n");
    const catalog::MiscKey& shop = *FindMiscKey("ShopLnk");
    const catalog::MiscKey& news = *FindMiscKey("NewsLnk");
    EXPECT_TRUE(ChooseMiscValue(settings, &language, shop, "ShopLnk").fromLanguage);
    EXPECT_FALSE(ChooseMiscValue(settings, &language, news, "NewsLnk").fromLanguage) << "Kestrix.ini's, as written";
    EXPECT_FALSE(ChooseMiscValue(settings, nullptr, shop, "ShopLnk").fromLanguage);
}

TEST(SettingsLayers, MessagesFromTheLanguageFileThenKestrixIniThenGerman) {
    const MemIniFile settings = MemIniFile::Parse(
        "[Messages]\nRegGetDataFailed=Cannot read '%s'\nJpegError=JPEG fault %d\nInvalidIcon=Broken icon\n"
        "InOutError=I/O error %s\nOutOfMemory=\n");
    const MemIniFile language = MemIniFile::Parse(
        "[Messages]\nJpegError=Erreur JPEG n\xC2\xB0%d\nregInvalidDataType=Type incorrect pour '%s'\n"
        "InvalidIcon=Ic\xC3\xB4ne %s invalide\nFileOpenError=\nInvalidBitmap=Image \\n invalide\n");
    using namespace messages;
    struct Case {
        const Message& message;
        std::string fromBoth, fromSettingsAlone;
    };
    const Case cases[] = {
        {kJpegError, "Erreur JPEG n\xC2\xB0%d", "JPEG fault %d"},
        {kRegInvalidDataType, "Type incorrect pour '%s'", std::string(kRegInvalidDataType.german)},
        {kRegGetDataFailed, "Cannot read '%s'", "Cannot read '%s'"},
        // A placeholder the German lacks: German, though Kestrix.ini gives one that fits.
        {kInvalidIcon, std::string(kInvalidIcon.german), "Broken icon"},
        // %s where the German has %d.
        {kInOutError, std::string(kInOutError.german), std::string(kInOutError.german)},
        // An empty entry counts as none.
        {kFileOpenError, std::string(kFileOpenError.german), std::string(kFileOpenError.german)},
        {kOutOfMemory, std::string(kOutOfMemory.german), std::string(kOutOfMemory.german)},
        // "\n" stays as written.
        {kInvalidBitmap, "Image \\n invalide", std::string(kInvalidBitmap.german)},
        {kUnknownError, std::string(kUnknownError.german), std::string(kUnknownError.german)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessagePattern(&settings, &language, c.message), c.fromBoth) << c.message.id;
        EXPECT_EQ(MessagePattern(&settings, nullptr, c.message), c.fromSettingsAlone) << c.message.id;
        EXPECT_EQ(MessagePattern(nullptr, nullptr, c.message), c.message.german) << c.message.id;
    }
}

}  // namespace
}  // namespace kestrix
