// The [Misc] keys of Kestrix.ini with their kinds, the picture formats and the
// placeholders: what the menu reads of a disc besides its screens, whose controls,
// translation sections and pictures core/ScreenDescription.h describes. The disc
// checker works from these tables, and docs/authoring.md tells authors the same; a
// native test keeps the two in step. The program looks keys up only through the
// named entries of `key` below.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ScreenDescription.h"

namespace kestrix::catalog {

// What a [Misc] value is, as far as an author is concerned.
enum class Kind {
    Text,        // shown on a screen; "\n" starts a new line
    InfoText,    // shown in the info box while a button is pointed at
    Number,      // a whole number, converted when used
    Flag,        // compared exactly with "0" or "1"
    File,        // the name of a file on the disc
    Folder,      // a folder below the menu's own folder
    Command,     // a program or document; may hold placeholders such as {app}
    Parameters,  // command-line parameters of a command
    Link,        // handed to Windows as written: a web address or a file
};
const char* KindName(Kind kind);  // "info text", as the guide's tables write it

// Where a key is used.
enum class Use { Startup, MainScreen, InstallWatch, ServiceScreen, TrialScreen };
const char* UseName(Use use);  // "main screen", ...

struct MiscKey {
    std::string_view name;  // for a family, the stem: "SWTestBtn" stands for SWTestBtn1..6
    Kind kind;
    Use use;
    std::string_view does;       // what the value does
    std::string_view whenEmpty;  // what an empty or missing value does
    std::string_view example;    // a value as the sample disc writes it
    int slots = 0;               // 6 for the trial programs' families, else 0
    bool placeholders = false;   // resolved through {app}, {win}, ... before use
    char flagActs = 0;           // flags: the one value that does something, '0' or '1'
    bool readAtStartup = false;  // ShowUpdate, ShowUpdateOption: read before the settings
                                 // by the system's profile reader, default "0"
};

// The trial programs screen's slots, as many as its table has rows for.
inline constexpr int kTrialSlots = design::kTrialSlots;

// Every [Misc] key the menu reads, in the order of the guide.
std::span<const MiscKey> MiscKeys();
// The key (case-insensitive, as the menu compares), a family member ("swtestbtn3")
// included; null for a key the menu never reads.
const MiscKey* FindMiscKey(std::string_view key);
// The entry of that name as the catalogue writes it (a family by its stem), as the
// screens' description names keys; null for none.
const MiscKey* MiscKeyNamed(std::string_view name);
// All key names, families spelled out (SWTestBtn1 ... SWTestBtn6).
std::vector<std::string> AllMiscKeyNames();

// True for a key that a language file (Kestrix.TAG.ini) may give: what a customer
// reads or is sent to, in their language. Texts, info texts, numbers (the font
// sizes a language's texts need), links and the trial pictures' file names; not
// AppName (it names the product's registry key and {app}), and no switch, command,
// parameters, folder or other file. Those come from Kestrix.ini alone.
bool PerLanguage(const MiscKey& key);

// ---- the keys by name

// Each [Misc] key the program looks up, as its entry of MiscKeys(): the program
// names keys only through these, so it cannot look up a key the catalogue lacks.
// A family (SWTestBtn, ...) is its stem; its slot is added at the lookup.
namespace key {
extern const MiscKey& AppTitel;
extern const MiscKey& ShowUpdate;
extern const MiscKey& ShowUpdateOption;
extern const MiscKey& AppName;
extern const MiscKey& CaptionSize;
extern const MiscKey& DisabledInstallBtn;
extern const MiscKey& AlwaysEnableRegBtn;
extern const MiscKey& SupportBtnEnable;
extern const MiscKey& Softwareinstallieren;
extern const MiscKey& Produktregistrieren;
extern const MiscKey& Programmetesten;
extern const MiscKey& SupportServiceCo;
extern const MiscKey& OnlineShop;
extern const MiscKey& ShopLnk;
extern const MiscKey& SWStart;
extern const MiscKey& StartAppFile;
extern const MiscKey& StartParameter;
extern const MiscKey& SetupFile;
extern const MiscKey& SetupParameter;
extern const MiscKey& RegBtnFunc;
extern const MiscKey& RegBtnFuncParam;
extern const MiscKey& SWInstall;
extern const MiscKey& NeverEnableRegBtn;
extern const MiscKey& DisabledInstallBtnAfterInstall;
extern const MiscKey& DisabledInstallBtnIfFileNotExists;
extern const MiscKey& BrowserStdImagePath;
extern const MiscKey& CatalogBtnEnable;
extern const MiscKey& NewsletterBtnEnable;
extern const MiscKey& SupportBtn2Enable;
extern const MiscKey& GAZETTA;
extern const MiscKey& NewsletterService;
extern const MiscKey& SupportForum;
extern const MiscKey& UpdateChecker;
extern const MiscKey& CatalogLnk;
extern const MiscKey& NewsLnk;
extern const MiscKey& SupportLnk;
extern const MiscKey& ArtNr;
extern const MiscKey& UpdateCheckerFile;
extern const MiscKey& UpdateCheckerParameter1;
extern const MiscKey& UpdateCheckerParameter2;
extern const MiscKey& SWTestBtn;
extern const MiscKey& InfoTXT;
extern const MiscKey& SWTestBMP;
extern const MiscKey& SWTestLnk;
extern const MiscKey& PRGTestBtnFontSize;
extern const MiscKey& BrowserTBImagePath;
}  // namespace key

// ---- pictures (the bubble area they are shown in: core/DesignGeometry.h)

struct PictureFormat {
    std::string_view extensions;  // "jpg, jpeg"
    std::string_view name;        // "JPEG"
    std::string_view notes;       // how it is drawn
};
std::span<const PictureFormat> PictureFormats();
// True for an extension the menu decodes (any letter case): core/PictureFile.h's kinds.
bool IsPictureExtension(std::string_view extension);

// ---- placeholders

struct Placeholder {
    std::string_view name;    // "{app}"
    std::string_view what;    // "the product's installation folder"
    std::string_view source;  // where the menu takes it from
};
std::span<const Placeholder> Placeholders();

}  // namespace kestrix::catalog
