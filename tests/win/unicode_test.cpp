// Text outside the ANSI code page, from the settings file to the screens: settings
// files in each encoding editors save, captions read back from the windows, drawing
// and accelerator keys.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "UnicodeFiles.h"
#include "WinTestSupport.h"
#include "core/Errors.h"
#include "screens/ScreenParts.h"
#include "services/Launching.h"
#include "services/PathPlaceholders.h"
#include "services/RegistryReader.h"
#include "startup/Translation.h"
#include "ui/Picture.h"
#include "winapi/Text.h"

namespace kestrix {
namespace {

using namespace test;

// ---- the settings file in the encodings editors save

constexpr char kCaption[] = "Über Atlas – Übersicht";
// The same caption written as UTF-16 escapes. It does not pass through Wide, so an error in that
// conversion cannot hide in both sides of the comparison.
constexpr wchar_t kWideCaption[] = L"\u00DCber Atlas \u2013 \u00DCbersicht";

// [Misc] on the first line: a mark in front of it must not cost the section.
const std::string kSettingsText =
    "[Misc]\r\nAppTitel=Grüße – Atlas\r\nShowUpdate=1\r\nShowUpdateOption=0\r\n"
    "[MainFrm]\r\nMainFrm.Caption=" + std::string(kCaption) + "\r\nMainFrm.InstallBtn.Caption=Über&nehmen\r\n";

// Builds a UTF-16 file with its byte order mark. "Ü" is U+00DC and becomes DC 00 in little-endian
// order and 00 DC in big-endian order; "–" is U+2013 and becomes 13 20 or 20 13.
std::string Utf16Bytes(std::string_view utf8, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const wchar_t unit : Wide(utf8)) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// The text in the ANSI code page; false when the code page cannot hold it.
bool AnsiBytes(std::string_view utf8, std::string& bytes) {
    // WC_NO_BEST_FIT_CHARS matters for the answer: without it Windows may put a similar letter in
    // place of a missing one and the text would change without being reported as lossy.
    const std::wstring wide = Wide(utf8);
    BOOL lossy = FALSE;
    // The first call only measures. The length is passed explicitly, so the size counts no closing
    // NUL and the string gets exactly the text's bytes.
    const int size = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, &lossy);
    bytes.assign(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), bytes.data(),
                          size, nullptr, &lossy);
    // The bytes are filled in either case; on false they hold a replacement character where the
    // code page had none.
    return !lossy;
}

std::wstring WindowText(HWND window) {
    // One more unit than the reported length, for the NUL that GetWindowTextW writes. The reported
    // length may exceed the real one, so the number of units copied sets the final size; a window
    // without text gives an empty string.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

TEST(SettingsFileEncodings, EveryEncodingGivesTheSameTextsAndSwitches) {
    // The Windows-1252 file of old discs, written in this machine's ANSI code page.
    std::string ansiText;
    const bool ansiHoldsText = AnsiBytes(kSettingsText, ansiText);
    ASSERT_TRUE(ansiHoldsText) << "code page " << ::GetACP() << " cannot hold the test's text";
    if (::GetACP() == 1252) {
        // The literal is split after \xDC because a hex escape takes every hex digit that follows:
        // "b" and "e" of "ber" would become part of it. In Windows-1252 DC is "Ü" and 96 is the
        // dash.
        ASSERT_NE(ansiText.find("\xDC" "ber Atlas \x96 \xDC"), std::string::npos);
    }

    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"UTF-8", kSettingsText},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + kSettingsText},
        {"UTF-16 LE", Utf16Bytes(kSettingsText, false)},
        {"UTF-16 BE", Utf16Bytes(kSettingsText, true)},
        {"ANSI", ansiText},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const FileBesideProgram file("unicode_test_settings.ini", f.bytes);
        // New settings and a new menu for each file, so that no caption or switch of the encoding
        // before can make this one pass.
        Settings settings;
        Menu menu(settings);
        std::optional<MemIniFile> loaded = LoadIniFile(file.Name());
        ASSERT_TRUE(loaded);
        // Points into loaded, so the switches have to be read before the file is moved into
        // settings below.
        const MemIniFile* read = &*loaded;
        EXPECT_EQ(ReadStartupSwitch(read, catalog::key::ShowUpdate), "1");
        EXPECT_EQ(ReadStartupSwitch(read, catalog::key::ShowUpdateOption), "0");
        // Anything but "0" counts as on, an empty value included.
        menu.Service().ApplyStartupSwitches(ReadStartupSwitch(read, catalog::key::ShowUpdate) != "0",
                                            ReadStartupSwitch(read, catalog::key::ShowUpdateOption) != "0");
        settings.Use(std::move(loaded));
        // Needs settings.Use to have run, because the texts come from settings.File().
        for (Screen* screen : menu.Screens()) TranslateScreen(*screen, screen->Addressables(), *settings.File());

        // Asks the window itself for its UTF-16 text; the next check reads the caption in UTF-8
        // from the form. Both have to match.
        EXPECT_EQ(WindowText(menu.Main().Handle()), kWideCaption);
        EXPECT_EQ(menu.Main().Caption(), kCaption);
        EXPECT_EQ(menu.Main().installButton.Caption(), "Über&nehmen");
        EXPECT_EQ(settings.GetMiscText(catalog::key::AppTitel), "Grüße – Atlas") << "[Misc] found";
        EXPECT_TRUE(menu.Service().updateButton.Visible()) << "ShowUpdate=1 applies";
        EXPECT_FALSE(menu.Service().updateOption.Visible()) << "ShowUpdateOption=0 applies";
    }
}

TEST(StartupSwitches, ReadAsTheSystemsProfileReaderReadsThem) {
    // The system's reader is the reference for files it reads correctly (ASCII);
    // the expected value pins it down in case both agreed on a wrong answer.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"[Misc]\nShowUpdate=1", "1"},
        {"[Misc]\nOther=1", "0"},
        {"[Other]\nShowUpdate=1", "0"},
        {"", "0"},
        {"[Misc]\nShowUpdate=", ""},
        {"[Misc]\nShowUpdate=\"0\"", "0"},
        {"[Misc]\nShowUpdate='1'", "1"},
        {"[Misc]\nShowUpdate=\"0", "\"0"},
        {"[Misc]\nShowUpdate=\"0'", "\"0'"},
        {"[Misc]\nShowUpdate=0\nShowUpdate=1", "0"},
        {"[misc]\nshowupdate = 1 ", "1"},
        {"[Misc]\nShowUpdate=0\n[Misc]\nShowUpdate=1", "0"},
        {"[Misc]\nOther=1\n[Misc]\nShowUpdate=1", "0"},
        {"[Other]\n[Misc]\nShowUpdate=1\n[Misc]\nShowUpdate=0", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const FileBesideProgram file("unicode_test_switches.ini", c.text);
        // The system's function gets a full path below, since it looks for a bare file name in the
        // Windows folder.
        wchar_t system[64] = {};
        ::GetPrivateProfileStringW(L"Misc", L"ShowUpdate", L"0", system, 64,
                                   Wide(ProgramFolder() + file.Name()).c_str());
        const std::optional<MemIniFile> loaded = LoadIniFile(file.Name());
        // A file that does not load is passed as null, which reads as the default "0".
        const std::string ours = ReadStartupSwitch(loaded ? &*loaded : nullptr, catalog::key::ShowUpdate);
        EXPECT_EQ(ours, c.expected);
        EXPECT_EQ(ours, Narrow(system)) << "the system's profile reader differs";
    }
    EXPECT_EQ(ReadStartupSwitch(nullptr, catalog::key::ShowUpdate), "0") << "no settings file";
}

// ---- drawing and keys

class UnicodeScreensTest : public test::ScreensTest {};

TEST_F(UnicodeScreensTest, LabelsMeasureTheirCaptionAsUnicodeText) {
    ui::LabelStyle style;
    // Makes the width follow the caption; the label starts 10 pixels wide with the text "x", so
    // each caption has to bring a new measurement.
    style.fitsText = true;
    style.marksAccelerator = false;
    const ui::Font font = InfoFont();
    ui::Label& label = main.Add<ui::Label>("UnicodeLb", RECT{10, 10, 20, 20}, "x", font, style);
    for (const char* caption : {"Grüße – Übersicht", "画像 セットアップ", "plain ASCII"}) {
        label.SetCaption(caption);
        winapi::ScopedGetDc screen(nullptr);
        winapi::UniqueFont created(font.Create());
        // Locals end in reverse order: first the selection, then the font, then the device
        // context. A font should not be deleted while a device context still has it selected.
        winapi::ScopedSelect select(screen.Get(), created.Get());
        // The length is counted in UTF-16 units. "画像" is 2 units but 6 bytes in UTF-8, so a
        // measurement by bytes would come out too wide.
        const std::wstring wide = Wide(caption);
        SIZE extent{};
        ::GetTextExtentPoint32W(screen.Get(), wide.c_str(), static_cast<int>(wide.size()), &extent);
        EXPECT_EQ(label.Width(), extent.cx) << caption;
    }
}

TEST_F(UnicodeScreensTest, AcceleratorsCompareTypedCharactersWithoutRegardToCase) {
    int clicks = 0;
    ui::PictureButton& button = main.Add<ui::PictureButton>("UnicodeBtn", RECT{40, 10, 340, 62}, "x", ButtonFont());
    button.OnClick = [&](ui::Component&) { ++clicks; };
    // The character after a single "&" is the accelerator, and "ü" and "Ü" match as "i" and "I"
    // do. "u" does not stand in for "ü". In "&&über" the doubled "&" is a plain character, so the
    // caption has no accelerator and typing "ü" clicks nothing.
    const struct {
        const char* caption;
        wchar_t typed;
        int clicks;
    } cases[] = {
        {"&Install", L'i', 1},     {"&Install", L'I', 1},     {"&Install", L'n', 0},
        {"&übernehmen", L'\u00FC', 1}, {"&übernehmen", L'\u00DC', 1}, {"&übernehmen", L'u', 0},
        {"Über&nehmen", L'N', 1},  {"&&über", L'\u00FC', 0},   {"&画像", L'\u753B', 1},
    };
    for (const auto& c : cases) {
        button.SetCaption(c.caption);
        // Counts start anew for each case. SendMessageW returns after the window has handled the
        // character, so the count can be checked right away.
        clicks = 0;
        ::SendMessageW(main.Handle(), WM_CHAR, c.typed, 0);
        EXPECT_EQ(clicks, c.clicks) << c.caption << " typed U+" << std::hex << static_cast<int>(c.typed);
    }
}

}  // namespace
}  // namespace kestrix
