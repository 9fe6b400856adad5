// The menu's three screens as data. Each row is one control: the name the
// settings file addresses it by, its kind, its place in the design (pixels at
// 96 dpi), its design caption and glyph or text style, the info text and the
// picture that pointing at it shows, the [Misc] keys that set its caption at run
// time, and the switches that hide, disable or enable it. The screens build their
// controls from these rows (screens/ScreenBuilder.cpp) and attach their handlers
// by name; the disc checker reads from them what a customer is shown, which
// pictures a disc needs and how much room each text has; docs/authoring.md's
// component and picture tables say the same (a native test keeps them in step).
//
// The keyboard visits a screen's buttons by their places, top to bottom
// (core/FocusOrder.h): a row's place is also its keyboard order.
#pragma once
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "core/DesignGeometry.h"

namespace kestrix::design {

enum class Kind { Image, PictureButton, Label, Timer };

// The compiled-in glyph pair of a button (assets/); Update also has a greyed look.
enum class Glyph { None, Install, Reg, Disc, Info, Update, Cart, Cross, Back };

// How a label's text is set: font and alignment (screens/ScreenBuilder.cpp).
enum class TextStyle {
    None,
    MainCaption,  // the product's name: button font, vertically centred, one line
    MainShadow,   // the same, grey, one pixel down and right of it
    SubCaption,   // a sub-screen's title: Arial bold italic 27 px, sized to its text
    Info,         // the info texts: centred, word-wrapped
    Option,       // the update option: Arial italic 11 px, right-aligned, sized to its text
};

// A [Misc] key by its catalogue name, or slot n of a key family ("InfoTXT", 3).
struct KeyRef {
    std::string_view name;
    int slot;
    constexpr bool Empty() const { return name.empty(); }
};

// What a switch does to its control when its value is the one that acts (the
// catalogue's flagActs; a start-up switch also acts when it is missing).
enum class Effect {
    Hides,                 // for the whole run (a start-up switch) or from the screen's opening on
    Disables,              // when the screen first opens
    Enables,               // when the screen first opens
    EnablesWhenInstalled,  // when the installation watch sees the product installed
};

struct Switch {
    std::string_view key;
    Effect effect;
};

// A picture that pointing at a control shows: a file of the picture folder
// (BrowserStdImagePath), or the one a family key names in the trial picture folder
// (BrowserTBImagePath).
struct PictureRef {
    std::string_view file;
    KeyRef namedBy;
    constexpr bool Empty() const { return file.empty() && namedBy.Empty(); }
};

struct Control {
    std::string_view name;   // as [MainFrm] MainFrm.<name>.Caption addresses it
    Kind kind;
    Area place;            // a label sized to its text has no width or height
    std::string_view caption;  // the design text, shown when nothing sets another
    Glyph glyph;
    TextStyle style;
    std::string_view title;  // how messages name it: "the Install button"
    KeyRef info;             // the info text shown while it is pointed at
    PictureRef picture;      // the picture shown while it is pointed at
    std::array<KeyRef, 2> captionKeys;  // set its caption at run time, over any translation
    std::string_view setByNote;           // what else sets it ("the info texts"), or the guide's words
    std::array<Switch, 2> switches;
    bool disabledAtFirst;
    bool drawnOnTop;   // drawn over everything after it in the table
    std::string_view takesPlaceOf;  // a row whose place it moves into when that row is hidden
    bool onlyWhileInstalled;  // takes clicks only while the product is installed
    int slot;              // trial slot n (1 to kTrialSlots)

    // Its caption comes from the settings or the screen at run time, over any translation.
    constexpr bool SetAtRunTime() const { return !captionKeys[0].Empty() || !setByNote.empty(); }
    // "&" underlines the next letter ("&&" shows one): buttons, the sub-screens'
    // captions and the update option.
    constexpr bool MarksAccelerator() const {
        return kind == Kind::PictureButton || style == TextStyle::SubCaption || style == TextStyle::Option;
    }
};

enum class TextProperties { CaptionAndHint, HintOnly, None };
constexpr TextProperties PropertiesOf(Kind kind) {
    return kind == Kind::Image ? TextProperties::HintOnly
           : kind == Kind::Timer ? TextProperties::None
                                 : TextProperties::CaptionAndHint;
}
// "picture button", "label", "image", "timer", as the guide writes them.
const char* KindName(Kind kind);

struct Screen {
    std::string_view name;     // the translation section and the keys' first part: "MainFrm"
    std::string_view title;    // "main screen"
    std::string_view restingPicture;  // in the picture folder
    std::string_view atRest;   // how messages name the resting look: "the main screen at rest"
    std::string_view openedBy;  // the main screen's button that opens it; empty: the main screen
    std::string_view buttonFontKey;  // the [Misc] font size of its buttons' captions; empty: the design's
    std::span<const Control> controls;  // in design order
};

// The rows name only the columns they fill; the others are empty, none or zero.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace rows {
// A button of the left-hand column at top.
constexpr Area Button(int top) { return {kButtonLeft, top, kButtonWidth, kButtonHeight}; }
constexpr Area kWhole{0, 0, kScreenWidth, kScreenHeight};
constexpr PictureRef File(std::string_view name) { return {name, {}}; }
constexpr PictureRef TrialPicture(int n) { return {{}, {"SWTestBMP", n}}; }
constexpr Control TrialSlot(std::string_view name, int n, std::string_view caption) {
    return {.name = name, .kind = Kind::PictureButton, .place = Button(128 + 56 * (n - 1)), .caption = caption,
            .glyph = Glyph::Disc, .info = {"InfoTXT", n}, .picture = TrialPicture(n),
            .captionKeys = {KeyRef{"SWTestBtn", n}}, .slot = n};
}
}  // namespace rows

using enum Kind;
using enum Effect;

inline constexpr Control kMainControls[] = {
    {.name = "BGImage", .kind = Image, .place = rows::kWhole},
    {.name = "AbortBtn", .kind = PictureButton, .place = rows::Button(464), .caption = "Abort ", .glyph = Glyph::Cross,
     .title = "the Abort button"},
    {.name = "InstallBtn", .kind = PictureButton, .place = rows::Button(124), .caption = "Install ",
     .glyph = Glyph::Install, .title = "the Install button", .info = {"Softwareinstallieren"},
     .captionKeys = {KeyRef{"SWInstall"}, KeyRef{"SWStart"}}, .switches = {Switch{"DisabledInstallBtn", Disables}}},
    {.name = "RegrBtn", .kind = PictureButton, .place = rows::Button(182), .caption = "Reg", .glyph = Glyph::Reg,
     .title = "the Register button", .info = {"Produktregistrieren"}, .picture = rows::File("registry.jpg"),
     .switches = {Switch{"AlwaysEnableRegBtn", Enables}, Switch{"NeverEnableRegBtn", EnablesWhenInstalled}},
     .disabledAtFirst = true},
    {.name = "TestPRGBtn", .kind = PictureButton, .place = rows::Button(240), .caption = "Test", .glyph = Glyph::Disc,
     .title = "the Trial programs button", .info = {"Programmetesten"}, .picture = rows::File("prgtest.jpg")},
    {.name = "ShopBtn", .kind = PictureButton, .place = rows::Button(352), .caption = "Shop", .glyph = Glyph::Cart,
     .title = "the Shop button", .info = {"OnlineShop"}, .picture = rows::File("shop.jpg"),
     .takesPlaceOf = "SupportBtn"},
    {.name = "SupportBtn", .kind = PictureButton, .place = rows::Button(298), .caption = "Support ",
     .glyph = Glyph::Info, .title = "the Service and support button", .info = {"SupportServiceCo"},
     .picture = rows::File("support.jpg"), .switches = {Switch{"SupportBtnEnable", Hides}}},
    {.name = "BubbleImage", .kind = Image, .place = kBubbleArea},
    {.name = "CaptionLb", .kind = Label, .place = {16, 48, 480, 37}, .caption = "Caption ",
     .style = TextStyle::MainCaption, .captionKeys = {KeyRef{"AppName"}}, .drawnOnTop = true},
    {.name = "Timer1", .kind = Timer},
    {.name = "InfoLb", .kind = Label, .place = kInfoLabelArea, .style = TextStyle::Info,
     .setByNote = "the info texts"},
    {.name = "CaptionLb2", .kind = Label, .place = {17, 49, 480, 37}, .caption = "Caption ",
     .style = TextStyle::MainShadow, .captionKeys = {KeyRef{"AppName"}},
     .setByNote = "`AppName` (the caption's grey shadow)"},
};

inline constexpr Control kServiceControls[] = {
    {.name = "SSBGImage", .kind = Image, .place = rows::kWhole},
    {.name = "BackBtn", .kind = PictureButton, .place = rows::Button(464), .caption = "Back ", .glyph = Glyph::Back,
     .title = "the Back button"},
    {.name = "CatalogBtn", .kind = PictureButton, .place = rows::Button(128), .caption = "Catalog",
     .glyph = Glyph::Info, .title = "the Catalogue button", .info = {"GAZETTA"}, .picture = rows::File("gazetta.jpg"),
     .switches = {Switch{"CatalogBtnEnable", Hides}}},
    {.name = "NewsletterBtn", .kind = PictureButton, .place = rows::Button(184), .caption = "Newsletter ",
     .glyph = Glyph::Info, .title = "the Newsletter button", .info = {"NewsletterService"},
     .picture = rows::File("newsletter.jpg"), .switches = {Switch{"NewsletterBtnEnable", Hides}}},
    {.name = "SupportBtn", .kind = PictureButton, .place = rows::Button(240), .caption = "Support",
     .glyph = Glyph::Info, .title = "the Support forum button", .info = {"SupportForum"},
     .picture = rows::File("support_forum.jpg"), .switches = {Switch{"SupportBtn2Enable", Hides}}},
    {.name = "CaptionLb", .kind = Label, .place = {64, 48, 0, 0}, .caption = "Caption ", .style = TextStyle::SubCaption},
    {.name = "BubbleImage", .kind = Image, .place = kBubbleArea},
    {.name = "UpdateBtn", .kind = PictureButton, .place = rows::Button(296), .caption = "Update",
     .glyph = Glyph::Update, .title = "the Update button", .info = {"UpdateChecker"},
     .picture = rows::File("update_checker.jpg"),
     .switches = {Switch{"ShowUpdate", Hides}}, .onlyWhileInstalled = true},
    {.name = "InfoLb", .kind = Label, .place = kInfoLabelArea, .style = TextStyle::Info,
     .setByNote = "the info texts"},
    {.name = "UpdateOptionLb", .kind = Label, .place = {240, 335, 100, 14}, .caption = "UpdateOptionLb",
     .style = TextStyle::Option, .title = "the update option",
     .switches = {Switch{"ShowUpdate", Hides}, Switch{"ShowUpdateOption", Hides}},
     .onlyWhileInstalled = true},
};

inline constexpr Control kTrialControls[] = {
    {.name = "TBBGImage", .kind = Image, .place = rows::kWhole},
    {.name = "CaptionLb", .kind = Label, .place = {64, 48, 0, 0}, .caption = "Caption ", .style = TextStyle::SubCaption},
    rows::TrialSlot("Test1Btn", 1, "Test 1 "),
    {.name = "BackBtn", .kind = PictureButton, .place = rows::Button(464), .caption = "Back ", .glyph = Glyph::Back,
     .title = "the Back button"},
    {.name = "BubbleImage", .kind = Image, .place = kBubbleArea},
    rows::TrialSlot("Test2Btn", 2, "Test 2 "),
    rows::TrialSlot("Test3Btn", 3, "Test 3 "),
    rows::TrialSlot("Test4Btn", 4, "Test 4 "),
    rows::TrialSlot("Test5Btn", 5, "Test 5 "),
    rows::TrialSlot("Test6Btn", 6, "Test 6 "),
    {.name = "InfoLb", .kind = Label, .place = kInfoLabelArea, .style = TextStyle::Info,
     .setByNote = "the info texts"},
};

inline constexpr Screen kScreens[] = {
    {"MainFrm", "main screen", "product.jpg", "the main screen at rest", "", "", kMainControls},
    {"SSFrm", "service and support screen", "support.jpg", "the service screen at rest", "SupportBtn", "",
     kServiceControls},
    {"TBFrm", "trial programs screen", "prgtest.jpg", "the trial programs screen at rest", "TestPRGBtn",
     "PRGTestBtnFontSize", kTrialControls},
};
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

inline constexpr const Screen& kMainScreen = kScreens[0];
inline constexpr const Screen& kServiceScreen = kScreens[1];
inline constexpr const Screen& kTrialScreen = kScreens[2];

// The trial programs screen's slots: its rows with a slot number.
constexpr int CountTrialSlots() {
    int slots = 0;
    for (const Control& control : kTrialControls) slots += control.slot != 0;
    return slots;
}
inline constexpr int kTrialSlots = CountTrialSlots();

// The main screen's resting picture: without it the menu closes (the installation watch).
inline constexpr std::string_view kRequiredPicture = kMainScreen.restingPicture;

std::span<const Screen> Screens();
const Screen* FindScreen(std::string_view name);                              // case-insensitive
const Control* FindControl(const Screen& screen, std::string_view name);      // case-insensitive
// The control of that name, which the table must have (else std::logic_error).
const Control& ControlNamed(const Screen& screen, std::string_view name);
// Trial slot n of the trial programs screen.
const Control& TrialSlot(int n);

// The room a button's caption has: from two pixels right of its glyph to one pixel
// before its right edge.
constexpr int CaptionRoom(const Control& button) {
    return button.place.width - kGlyphIndent - kGlyphWidth - kCaptionGap - 1;
}

// Every showing of a picture, in table order: each screen's resting picture, then
// its controls' pictures.
struct PictureShowing {
    PictureRef picture;
    const Screen* screen;
    const Control* control;  // null for the screen's resting picture
};
std::vector<PictureShowing> PictureShowings();

}  // namespace kestrix::design
