/*
 * Holds what the menu reads of a disc's settings as constant tables and answers lookups from them,
 * without any state that changes. The references in key are bound at compile time to elements of
 * the key table, and a compile-time check holds the screens' description to the same table, so a
 * misspelt key name in either stops the build. Callers get spans, references or pointers into the
 * tables, valid for the whole run. An entry's address is its identity: PerLanguage compares
 * addresses, so an entry has to be passed on as it was found, not as a copy.
 */
#include "core/SettingsCatalog.h"

#include <array>

#include "core/PictureFile.h"
#include "core/TextRules.h"

namespace kestrix::catalog {

namespace {

using enum Kind;
using enum Use;

// Values read through the text lookup turn "\n" into a line break, whatever their kind.
constexpr MiscKey kMiscKeys[] = {
    // ---- start-up
    {"AppTitel", Text, Startup,
     "The program's title: its entry in the task bar and the title of its error boxes.",
     "No title.", "Kestrix Studio 5"},
    {"ShowUpdate", Flag, Startup,
     "\"0\" hides the service screen's Update button and the update option label for the whole run.",
     "Missing: hidden, as if \"0\". Empty: shown (an empty value is not \"0\").", "1", 0, false, '0', true},
    {"ShowUpdateOption", Flag, Startup,
     "\"0\" hides the update option label, which runs the update checker with UpdateCheckerParameter2, for the "
     "whole run.",
     "Missing: hidden, as if \"0\". Empty: shown, when the Update button is.", "1", 0, false, '0', true},

    // ---- main screen
    {"AppName", Text, MainScreen,
     "The main screen's caption. Also names the registry key Software\\VELTRANO\\<AppName> in which the "
     "product's setup writes InstallPath; the menu watches it to learn that the product is installed, "
     "and {app} stands for that path.",
     "No caption, and the menu never sees the product installed.", "Kestrix Studio 5"},
    {"CaptionSize", Number, MainScreen, "Font size of the main screen's caption, in points.",
     "Not a whole number: an error box \"'...' ist kein g\xC3\xBCltiger Integerwert.\" when the menu opens, "
     "and the rest of its start-up is skipped (no product picture, no /runinstall, none of the three "
     "main-screen switches).",
     "20"},
    {"DisabledInstallBtn", Flag, MainScreen, "\"1\" disables the Install button for good when the menu opens.",
     "The Install button works.", "0", 0, false, '1'},
    {"AlwaysEnableRegBtn", Flag, MainScreen,
     "\"1\" enables the Register button when the menu opens, before the product is installed.",
     "The Register button stays disabled until the product is installed.", "0", 0, false, '1'},
    {"SupportBtnEnable", Flag, MainScreen,
     "\"0\" hides the Service and support button (the service screen cannot be opened then) and moves "
     "the Shop button up into its place.",
     "The button is shown.", "1", 0, false, '0'},
    {"Softwareinstallieren", InfoText, MainScreen,
     "Info text of the Install button; also left in the main screen's info box when a Back button is "
     "pointed at.",
     "The info box stays empty.", "Installs Kestrix Studio 5 on this computer."},
    {"Produktregistrieren", InfoText, MainScreen, "Info text of the Register button.", "The info box stays empty.",
     "Register your copy of Kestrix Studio 5."},
    {"Programmetesten", InfoText, MainScreen, "Info text of the Trial programs button.",
     "The info box stays empty.", "Try more programs from VELTRANO."},
    {"SupportServiceCo", InfoText, MainScreen, "Info text of the Service and support button.",
     "The info box stays empty.", "Catalogue, newsletter, support forum and updates."},
    {"OnlineShop", InfoText, MainScreen, "Info text of the Shop button.", "The info box stays empty.",
     "Visit the VELTRANO online shop."},
    {"ShopLnk", Link, MainScreen, "Opened by the Shop button.", "The Shop button opens nothing.",
     "https://example.com/shop/"},
    {"SWStart", Text, MainScreen,
     "Caption of the Install button once the product is installed. A click on the button while it shows "
     "exactly this text starts the product; any other caption runs the setup.",
     "Once installed, the button has no caption.", "Start Kestrix"},
    {"StartAppFile", Command, MainScreen,
     "The installed product, started by the Install button in start mode; the menu then closes.",
     "Nothing starts, and the menu closes all the same.", "{app}\\kestrix.exe", 0, true},
    {"StartParameter", Parameters, MainScreen, "Command-line parameters of StartAppFile.", "No parameters.", "",
     0, true},
    {"SetupFile", File, MainScreen,
     "The setup program, a file name relative to the menu's folder (no placeholders). The Install button "
     "starts it and waits until it ends.",
     "The Install button hands Windows an empty name and installs nothing.", "setup.exe"},
    {"SetupParameter", Parameters, MainScreen,
     "Command-line parameters of SetupFile, passed as written (no placeholders).", "No parameters.", "/silent"},
    {"RegBtnFunc", Command, MainScreen,
     "The registration program, started by the Register button, which waits until it ends.",
     "The Register button does nothing.", "{app}\\register.exe", 0, true},
    {"RegBtnFuncParam", Parameters, MainScreen, "Command-line parameters of RegBtnFunc.", "No parameters.", "",
     0, true},

    // ---- installation watch
    {"SWInstall", Text, InstallWatch,
     "Caption of the Install button before the product is installed, and while the button is disabled "
     "after the installation.",
     "The Install button has no caption.", "Install Kestrix"},
    {"NeverEnableRegBtn", Flag, InstallWatch,
     "\"0\" enables the Register button as soon as the product is installed.",
     "The installation never enables the Register button.", "0", 0, false, '0'},
    {"DisabledInstallBtnAfterInstall", Flag, InstallWatch,
     "\"1\": once the product is installed, the Install button is disabled and keeps the SWInstall text.",
     "Once installed, the Install button becomes the Start button (see DisabledInstallBtnIfFileNotExists).",
     "0", 0, false, '1'},
    {"DisabledInstallBtnIfFileNotExists", Command, InstallWatch,
     "Once the product is installed, the Install button becomes the Start button only when this file "
     "exists; otherwise it is disabled and keeps the SWInstall text.",
     "The Install button becomes the Start button.", "{app}\\kestrix.exe", 0, true},
    {"BrowserStdImagePath", Folder, InstallWatch,
     "The picture folder, relative to the menu's folder, with product.jpg and the screens' other pictures. "
     "Without product.jpg in it the menu closes at once.",
     "The pictures are looked for beside the menu.", "pictures"},

    // ---- service and support screen
    {"CatalogBtnEnable", Flag, ServiceScreen, "\"0\" hides the Catalogue button; the buttons below move up.",
     "The button is shown.", "1", 0, false, '0'},
    {"NewsletterBtnEnable", Flag, ServiceScreen, "\"0\" hides the Newsletter button; the buttons below move up.",
     "The button is shown.", "1", 0, false, '0'},
    {"SupportBtn2Enable", Flag, ServiceScreen,
     "\"0\" hides the Support forum button; the buttons below move up.", "The button is shown.", "1", 0, false,
     '0'},
    {"GAZETTA", InfoText, ServiceScreen, "Info text of the Catalogue button.", "The info box stays empty.",
     "Browse the VELTRANO catalogue."},
    {"NewsletterService", InfoText, ServiceScreen, "Info text of the Newsletter button.",
     "The info box stays empty.", "Subscribe to the VELTRANO newsletter."},
    {"SupportForum", InfoText, ServiceScreen, "Info text of the Support forum button.",
     "The info box stays empty.", "The support forum has the answers."},
    {"UpdateChecker", InfoText, ServiceScreen, "Info text of the Update button.", "The info box stays empty.",
     "Checks whether a newer version is available."},
    {"CatalogLnk", Link, ServiceScreen, "Opened by the Catalogue button.", "The Catalogue button opens nothing.",
     "https://example.com/catalogue/"},
    {"NewsLnk", Link, ServiceScreen, "Opened by the Newsletter button.", "The Newsletter button opens nothing.",
     "https://example.com/newsletter/"},
    {"SupportLnk", Link, ServiceScreen,
     "Opened by the Support forum button, with the ArtNr value appended directly (nothing in between).",
     "The Support forum button opens the ArtNr value alone.", "https://example.com/forum/?article="},
    {"ArtNr", Text, ServiceScreen, "The product's article number, appended to SupportLnk.",
     "SupportLnk is opened alone.", "KS5-40127"},
    {"UpdateCheckerFile", Command, ServiceScreen,
     "The update checker, started by the Update button and the update option label with the menu's folder "
     "as its working folder; the menu waits until it ends.",
     "The Update button and the option label do nothing.", "{app}\\update.exe", 0, true},
    {"UpdateCheckerParameter1", Parameters, ServiceScreen,
     "Command-line parameters of the update checker when the Update button is clicked.", "No parameters.",
     "/check", 0, true},
    {"UpdateCheckerParameter2", Parameters, ServiceScreen,
     "Command-line parameters of the update checker when the update option label is clicked.",
     "No parameters.", "/check /beta", 0, true},

    // ---- trial programs screen
    {"SWTestBtn", Text, TrialScreen, "Caption of trial button n, set each time the screen opens.",
     "The button is hidden and its place stays empty.", "Kestrix Draw", kTrialSlots},
    {"InfoTXT", InfoText, TrialScreen, "Info text of trial button n.", "The info box stays empty.",
     "Sketches and diagrams in minutes.", kTrialSlots},
    {"SWTestBMP", File, TrialScreen,
     "Picture shown while trial button n is pointed at: a file name in the trial picture folder "
     "(BrowserTBImagePath).",
     "The picture does not change.", "trial1.jpg", kTrialSlots},
    {"SWTestLnk", Link, TrialScreen, "Opened by trial button n: a program or document on the disc, or an address.",
     "The button opens nothing.", "https://example.com/trial/draw/", kTrialSlots},
    {"PRGTestBtnFontSize", Number, TrialScreen,
     "Font size, in points, of the six trial buttons and this screen's Back button.",
     "Not a whole number: an error box \"'...' ist kein g\xC3\xBCltiger Integerwert.\" each time the screen "
     "opens; the buttons keep their size.",
     "16"},
    {"BrowserTBImagePath", Folder, TrialScreen,
     "The folder of the trial buttons' pictures, relative to the menu's folder.",
     "The pictures are looked for beside the menu.", "trial"},
};

// Rows for people to read: IsPictureExtension does not consult them but asks
// PictureKindOfExtension. A format the decoder learns therefore needs a row here as well, and a
// row alone makes nothing decodable. The extensions field is one display string, which holds two
// extensions for JPEG, so a single extension cannot be compared with it.
constexpr PictureFormat kFormats[] = {
    {"jpg, jpeg", "JPEG", "drawn as it is; baseline or progressive, 8 bits per sample"},
    {"bmp", "Windows bitmap", "drawn with every pixel of its bottom-left pixel's colour left out (see-through)"},
    {"ico", "icon", "the 32 x 32 image with the most colours, else the first image of the file"},
    {"wmf", "Windows metafile", "only with the placeable header; its size comes from that header"},
    {"emf", "enhanced metafile", "its size comes from its frame"},
};

// The braces are part of the name. Which keys may hold a placeholder is not said here but by the
// placeholders field of each MiscKey: StartAppFile has it set, SetupFile has not.
constexpr Placeholder kPlaceholderTable[] = {
    {"{cf}", "the common program files folder", "the environment variable CommonProgramFiles"},
    {"{app}", "the product's installation folder",
     "the value InstallPath of the registry key HKEY_LOCAL_MACHINE\\Software\\VELTRANO\\<AppName>, written by "
     "the product's setup; empty until the product is installed"},
    {"{win}", "the Windows folder", "the environment variable WinDir"},
    {"{sys}", "the Windows system folder", "the system's own answer (for example C:\\Windows\\System32)"},
    {"{commappdata}", "the common application data folder",
     "the shell folder \"Common AppData\" in the registry (HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\"
     "CurrentVersion\\Explorer\\Shell Folders)"},
    {"{commapp}", "the common start menu programs folder", "the shell folder \"Common Programs\" (same key)"},
    {"{commdoc}", "the common documents folder", "the shell folder \"Common Documents\" (same key)"},
};

// The table's entry of name; a name the table lacks is an error at compile time.
consteval const MiscKey& Catalogued(std::string_view name) {
    // Compares in exact case and returns the array element itself, not a copy. The references in
    // key thus share their addresses with the entries that MiscKeys and FindMiscKey hand out.
    for (const MiscKey& entry : kMiscKeys)
        if (entry.name == name) return entry;
    // A throw cannot be part of a constant expression, so reaching it during the compile-time call
    // makes the call ill-formed. Nothing is ever thrown while the program runs.
    throw "not a key of the catalogue";
}

// True when every [Misc] key the screens' description names is one of the table's.
consteval bool DescribesCataloguedKeysOnly() {
    // An empty reference passes, as it names nothing. Otherwise the name must match in exact case
    // and the slot must suit the entry: a family needs a slot, a plain key must have none. With
    // six slots, SWTestBMP with slot 6 passes and with slot 7 fails, as do SWTestBMP with slot 0
    // and ArtNr with slot 1.
    const auto known = [](design::KeyRef ref) {
        if (ref.Empty()) return true;
        for (const MiscKey& entry : kMiscKeys)
            if (entry.name == ref.name) return (entry.slots != 0) == (ref.slot != 0) && ref.slot <= entry.slots;
        return false;
    };
    // Checks a control's info text, picture, captions and switches. A further field of the
    // description that names a key needs its own test here, or a misspelling in it would get past
    // the build.
    for (const design::Screen& screen : design::kScreens)
        for (const design::Control& control : screen.controls) {
            if (!known(control.info) || !known(control.picture.namedBy)) return false;
            for (const design::KeyRef& key : control.captionKeys)
                if (!known(key)) return false;
            // A switch gives only a name, so it is tested with slot 0. The stem of a family would
            // fail here, because a family needs a slot. A switch with an empty key is passed over.
            for (const design::Switch& entry : control.switches)
                if (!entry.key.empty() && !known({entry.key, 0})) return false;
        }
    // The font key belongs to the screen and not to one of its controls, and a screen may leave it
    // empty.
    for (const design::Screen& screen : design::kScreens)
        if (!screen.buttonFontKey.empty() && !known({screen.buttonFontKey, 0})) return false;
    return true;
}
// This is the only call of the check. Without it the function would never be evaluated, and a
// wrong key name in the description would show up only as a lookup that finds nothing.
static_assert(DescribesCataloguedKeysOnly(), "the screens' description names a key the catalogue lacks");

}  // namespace

namespace key {
// With constinit the references are bound before any dynamic initialisation runs, so start-up code
// of other source files can use them whatever the order in which those files are initialised. A
// new key needs its row in the table, a line here and its extern declaration in the header.
constinit const MiscKey& AppTitel = Catalogued("AppTitel");
// This entry and ShowUpdateOption have readAtStartup set. The settings checker goes by that field
// when Kestrix.ini gives a key twice: for these two it takes the first value as the one that
// counts, for other keys the last.
constinit const MiscKey& ShowUpdate = Catalogued("ShowUpdate");
constinit const MiscKey& ShowUpdateOption = Catalogued("ShowUpdateOption");
// PerLanguage singles this entry out by its address. Its kind is Text, which alone would let a
// language file give it and so change the registry key the menu watches.
constinit const MiscKey& AppName = Catalogued("AppName");
constinit const MiscKey& CaptionSize = Catalogued("CaptionSize");
constinit const MiscKey& DisabledInstallBtn = Catalogued("DisabledInstallBtn");
constinit const MiscKey& AlwaysEnableRegBtn = Catalogued("AlwaysEnableRegBtn");
constinit const MiscKey& SupportBtnEnable = Catalogued("SupportBtnEnable");
constinit const MiscKey& Softwareinstallieren = Catalogued("Softwareinstallieren");
constinit const MiscKey& Produktregistrieren = Catalogued("Produktregistrieren");
constinit const MiscKey& Programmetesten = Catalogued("Programmetesten");
constinit const MiscKey& SupportServiceCo = Catalogued("SupportServiceCo");
constinit const MiscKey& OnlineShop = Catalogued("OnlineShop");
constinit const MiscKey& ShopLnk = Catalogued("ShopLnk");
constinit const MiscKey& SWStart = Catalogued("SWStart");
constinit const MiscKey& StartAppFile = Catalogued("StartAppFile");
constinit const MiscKey& StartParameter = Catalogued("StartParameter");
// The kind is File and the placeholders field stays false, unlike StartAppFile with its kind
// Command. A value such as "{app}\setup.exe" is therefore not meant to be resolved here.
constinit const MiscKey& SetupFile = Catalogued("SetupFile");
constinit const MiscKey& SetupParameter = Catalogued("SetupParameter");
constinit const MiscKey& RegBtnFunc = Catalogued("RegBtnFunc");
constinit const MiscKey& RegBtnFuncParam = Catalogued("RegBtnFuncParam");
constinit const MiscKey& SWInstall = Catalogued("SWInstall");
// The value that acts is '0', while its neighbour DisabledInstallBtnAfterInstall acts on '1'. The
// name makes this a double negative: "0" is what enables the Register button.
constinit const MiscKey& NeverEnableRegBtn = Catalogued("NeverEnableRegBtn");
constinit const MiscKey& DisabledInstallBtnAfterInstall = Catalogued("DisabledInstallBtnAfterInstall");
// Its name resembles the switches around it, but the kind is Command: the value is the path of a
// file whose existence is tested. It has no flagActs, and a "1" would be taken as a file name.
constinit const MiscKey& DisabledInstallBtnIfFileNotExists = Catalogued("DisabledInstallBtnIfFileNotExists");
constinit const MiscKey& BrowserStdImagePath = Catalogued("BrowserStdImagePath");
constinit const MiscKey& CatalogBtnEnable = Catalogued("CatalogBtnEnable");
constinit const MiscKey& NewsletterBtnEnable = Catalogued("NewsletterBtnEnable");
// This switch belongs to the Support forum button of the service screen. SupportBtnEnable, without
// the 2, hides the main screen's button that leads to that screen.
constinit const MiscKey& SupportBtn2Enable = Catalogued("SupportBtn2Enable");
constinit const MiscKey& GAZETTA = Catalogued("GAZETTA");
constinit const MiscKey& NewsletterService = Catalogued("NewsletterService");
constinit const MiscKey& SupportForum = Catalogued("SupportForum");
constinit const MiscKey& UpdateChecker = Catalogued("UpdateChecker");
constinit const MiscKey& CatalogLnk = Catalogued("CatalogLnk");
constinit const MiscKey& NewsLnk = Catalogued("NewsLnk");
constinit const MiscKey& SupportLnk = Catalogued("SupportLnk");
// As a Text it counts as per language, so a language file may give another article number, and
// SupportLnk is then opened with that one appended.
constinit const MiscKey& ArtNr = Catalogued("ArtNr");
constinit const MiscKey& UpdateCheckerFile = Catalogued("UpdateCheckerFile");
constinit const MiscKey& UpdateCheckerParameter1 = Catalogued("UpdateCheckerParameter1");
constinit const MiscKey& UpdateCheckerParameter2 = Catalogued("UpdateCheckerParameter2");
// From here on some entries are families, and the reference stands for the stem. The stem alone is
// no key of the settings: FindMiscKey finds this entry by "SWTestBtn3" but not by "SWTestBtn",
// whereas MiscKeyNamed takes only the stem.
constinit const MiscKey& SWTestBtn = Catalogued("SWTestBtn");
constinit const MiscKey& InfoTXT = Catalogued("InfoTXT");
// The second entry that PerLanguage singles out by address, here to let a language file give it
// although its kind is File.
constinit const MiscKey& SWTestBMP = Catalogued("SWTestBMP");
constinit const MiscKey& SWTestLnk = Catalogued("SWTestLnk");
// One value for all the buttons of the screen, so it is no family, although its neighbours are.
// "PRGTestBtnFontSize1" is not a key.
constinit const MiscKey& PRGTestBtnFontSize = Catalogued("PRGTestBtnFontSize");
// A Folder and so not per language, while the file names in SWTestBMP are. A language's own trial
// pictures therefore lie in the same folder as the others, under different names.
constinit const MiscKey& BrowserTBImagePath = Catalogued("BrowserTBImagePath");
}  // namespace key

// The switch has no default on purpose of upkeep: compilers that warn about unhandled enumerators
// then point here when Kind grows. The returned strings are literals, so callers may keep the
// pointer.
const char* KindName(Kind kind) {
    switch (kind) {
    case Text: return "text";
    case InfoText: return "info text";
    case Number: return "number";
    case Flag: return "switch";
    case File: return "file";
    case Folder: return "folder";
    case Command: return "command";
    case Parameters: return "parameters";
    case Link: return "link";
    }
    // Reached only by a value that is none of the enumerators, such as a number cast to Kind.
    // Callers thus never get a null pointer.
    return "?";
}

// Built like KindName, so a new Use needs its case here, or it is shown as "?".
const char* UseName(Use use) {
    switch (use) {
    case Startup: return "start-up";
    case MainScreen: return "main screen";
    case InstallWatch: return "installation watch";
    case ServiceScreen: return "service and support screen";
    case TrialScreen: return "trial programs screen";
    }
    return "?";
}

// The span covers the table itself, so the address of an element taken from it equals that of the
// reference in key and can be given to PerLanguage.
std::span<const MiscKey> MiscKeys() { return kMiscKeys; }

// Searches the table from the top and tells plain keys from families by slots. A plain key must
// match as a whole; a family member must be the stem and exactly one digit in the family's range.
// With six slots "swtestbtn3" finds SWTestBtn, while "SWTestBtn", "SWTestBtn0", "SWTestBtn7" and
// "SWTestBtn10" give null, as does an empty key.
const MiscKey* FindMiscKey(std::string_view key) {
    for (const MiscKey& entry : kMiscKeys) {
        if (entry.slots == 0) {
            if (SameTextAscii(key, entry.name)) return &entry;
            continue;
        }
        // The length is compared first. That rules out an empty key before substr and back are
        // applied to it, and also a second digit: "SWTestBtn10" has 11 characters where 9 + 1 are
        // needed.
        if (key.size() != entry.name.size() + 1 || !SameTextAscii(key.substr(0, entry.name.size()), entry.name))
            continue;
        // With six slots the accepted characters run from '1' up to but not including '7'. The
        // test works for at most nine slots; more would need a number of two digits and another
        // length test above.
        const char digit = key.back();
        if (digit >= '1' && digit < '1' + entry.slots) return &entry;
    }
    return nullptr;
}

// Compares in exact case and knows no slots, so "swtestbtn" and "SWTestBtn1" both give null. For a
// key as an author wrote it in a settings file, FindMiscKey is the lookup to use.
const MiscKey* MiscKeyNamed(std::string_view name) {
    for (const MiscKey& entry : kMiscKeys)
        if (entry.name == name) return &entry;
    return nullptr;
}

// The two exceptions are settled by address before the kind is looked at, because the kind alone
// would give the opposite answer for both. Pass the catalogue's own entry: a copy of AppName has
// another address, would be judged by its kind Text and come out as true.
bool PerLanguage(const MiscKey& entry) {
    // Named by the menu's own tables, so that a renamed key cannot slip out of the rule.
    if (&entry == &key::AppName) return false;
    // The kind File answers false below, which is right for SetupFile but not for the trial
    // pictures, which may differ from language to language.
    if (&entry == &key::SWTestBMP) return true;
    // There is no default, so a new Kind has to be sorted into one of the two groups by hand.
    // AppTitel and PRGTestBtnFontSize come out as true, ShowUpdate and StartAppFile as false.
    switch (entry.kind) {
    case Text:
    case InfoText:
    case Number:
    case Link: return true;
    case Flag:
    case File:
    case Folder:
    case Command:
    case Parameters: return false;
    }
    // Only a value outside the enumerators gets here; it is treated as belonging to Kestrix.ini
    // alone.
    return false;
}

// Keeps the table's order and puts the members of a family where its entry stands. With six slots,
// 42 plain keys and 4 families give 42 + 4 * 6 = 66 names.
std::vector<std::string> AllMiscKeyNames() {
    std::vector<std::string> names;
    for (const MiscKey& entry : kMiscKeys) {
        if (entry.slots == 0) {
            names.emplace_back(entry.name);
            continue;
        }
        // Counts from 1 to slots inclusive, the same range FindMiscKey accepts, so each name made
        // here can be found there again.
        for (int n = 1; n <= entry.slots; ++n) names.push_back(std::string(entry.name) + std::to_string(n));
    }
    return names;
}

std::span<const PictureFormat> PictureFormats() { return kFormats; }

// Asks the decoder's own rule instead of searching the text of kFormats, so the answer cannot
// drift from what is really decoded.
bool IsPictureExtension(std::string_view extension) { return PictureKindOfExtension(extension).has_value(); }

std::span<const Placeholder> Placeholders() { return kPlaceholderTable; }

}  // namespace kestrix::catalog
