// Text outside the ANSI code page, from the settings file to every Windows call:
// settings files in each encoding editors save, captions read back from the
// windows, drawing and accelerator keys, registry and environment values of the
// placeholders, pictures and launches with Japanese names.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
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

using winapi::Narrow;
using winapi::Wide;

// ---- files with exact bytes, named in UTF-16

void WriteBytes(const std::string& path, std::string_view bytes) {
    const winapi::UniqueHandle file(
        ::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file) << path;
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
}

std::string ReadBytes(const std::string& path) {
    const winapi::UniqueHandle file(::CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return {};
    std::string bytes(1 << 16, '\0');
    DWORD read = 0;
    ::ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    bytes.resize(read);
    return bytes;
}

// A file beside the test program (where LoadIniFile looks), removed at the end.
class FileBesideProgram {
public:
    FileBesideProgram(std::string name, std::string_view bytes) : name_(std::move(name)) {
        WriteBytes(ProgramFolder() + name_, bytes);
    }
    ~FileBesideProgram() { ::DeleteFileW(Wide(ProgramFolder() + name_).c_str()); }
    FileBesideProgram(const FileBesideProgram&) = delete;
    FileBesideProgram& operator=(const FileBesideProgram&) = delete;
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

// A folder (and everything written into it), removed at the end.
class ScopedFolder {
public:
    explicit ScopedFolder(std::string path) : path_(std::move(path)) {
        ::CreateDirectoryW(Wide(path_).c_str(), nullptr);
    }
    ~ScopedFolder() {
        WIN32_FIND_DATAW found;
        const winapi::UniqueFind search(::FindFirstFileW(Wide(path_ + "\\*").c_str(), &found));
        if (search) {
            do {
                ::DeleteFileW(Wide(path_ + "\\" + Narrow(found.cFileName)).c_str());
            } while (::FindNextFileW(search.Get(), &found));
        }
        ::RemoveDirectoryW(Wide(path_).c_str());
    }
    ScopedFolder(const ScopedFolder&) = delete;
    ScopedFolder& operator=(const ScopedFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

std::string TempFolder() {
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    std::string path = Narrow(folder);
    if (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

// ---- the settings file in the encodings editors save

constexpr char kCaption[] = "Über Atlas – Übersicht";
constexpr wchar_t kWideCaption[] = L"\u00DCber Atlas \u2013 \u00DCbersicht";

// [Misc] on the first line: a mark in front of it must not cost the section.
const std::string kSettingsText =
    "[Misc]\r\nAppTitel=Grüße – Atlas\r\nShowUpdate=1\r\nShowUpdateOption=0\r\n"
    "[MainFrm]\r\nMainFrm.Caption=" + std::string(kCaption) + "\r\nMainFrm.InstallBtn.Caption=Über&nehmen\r\n";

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
    const std::wstring wide = Wide(utf8);
    BOOL lossy = FALSE;
    const int size = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, &lossy);
    bytes.assign(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), bytes.data(),
                          size, nullptr, &lossy);
    return !lossy;
}

std::wstring WindowText(HWND window) {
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
        Settings settings;
        Menu menu(settings);
        std::optional<MemIniFile> loaded = LoadIniFile(file.Name());
        ASSERT_TRUE(loaded);
        const MemIniFile* read = &*loaded;
        EXPECT_EQ(ReadStartupSwitch(read, "ShowUpdate"), "1");
        EXPECT_EQ(ReadStartupSwitch(read, "ShowUpdateOption"), "0");
        menu.Service().ApplyStartupSwitches(ReadStartupSwitch(read, "ShowUpdate") != "0",
                                            ReadStartupSwitch(read, "ShowUpdateOption") != "0");
        settings.Use(std::move(loaded));
        for (ui::Form* screen : menu.Screens()) TranslateForms(&screen, 1, *settings.File());

        EXPECT_EQ(WindowText(menu.Main().Handle()), kWideCaption);
        EXPECT_EQ(menu.Main().Caption(), kCaption);
        EXPECT_EQ(menu.Main().InstallBtn.Caption(), "Über&nehmen");
        EXPECT_EQ(settings.GetMiscText("AppTitel"), "Grüße – Atlas") << "[Misc] found";
        EXPECT_TRUE(menu.Service().UpdateBtn.Visible()) << "ShowUpdate=1 applies";
        EXPECT_FALSE(menu.Service().UpdateOptionLb.Visible()) << "ShowUpdateOption=0 applies";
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
        wchar_t system[64] = {};
        ::GetPrivateProfileStringW(L"Misc", L"ShowUpdate", L"0", system, 64,
                                   Wide(ProgramFolder() + file.Name()).c_str());
        const std::optional<MemIniFile> loaded = LoadIniFile(file.Name());
        const std::string ours = ReadStartupSwitch(loaded ? &*loaded : nullptr, "ShowUpdate");
        EXPECT_EQ(ours, c.expected);
        EXPECT_EQ(ours, Narrow(system)) << "the system's profile reader differs";
    }
    EXPECT_EQ(ReadStartupSwitch(nullptr, "ShowUpdate"), "0") << "no settings file";
}

// ---- drawing and keys

class UnicodeScreensTest : public test::ScreensTest {};

TEST_F(UnicodeScreensTest, LabelsMeasureTheirCaptionAsUnicodeText) {
    ui::LabelStyle style;
    style.autoSize = true;
    style.showAccelChar = false;
    const ui::Font font = InfoFont();
    ui::Label& label = main.Add<ui::Label>("UnicodeLb", RECT{10, 10, 20, 20}, "x", font, style);
    for (const char* caption : {"Grüße – Übersicht", "画像 セットアップ", "plain ASCII"}) {
        label.SetCaption(caption);
        winapi::ScopedGetDc screen(nullptr);
        winapi::UniqueFont created(font.Create());
        winapi::ScopedSelect select(screen.Get(), created.Get());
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
        clicks = 0;
        ::SendMessageW(main.Handle(), WM_CHAR, c.typed, 0);
        EXPECT_EQ(clicks, c.clicks) << c.caption << " typed U+" << std::hex << static_cast<int>(c.typed);
    }
}

// ---- placeholders: registry and environment values in UTF-16

// A key of the 32-bit registry view below HKEY_LOCAL_MACHINE, named in UTF-16 and
// deleted at the end.
class WideMachineKey {
public:
    explicit WideMachineKey(std::string path) : path_(std::move(path)) {
        ::RegCreateKeyExW(HKEY_LOCAL_MACHINE, Wide(path_).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY,
                          nullptr, &key_, nullptr);
    }
    ~WideMachineKey() {
        ::RegCloseKey(key_);
        ::RegDeleteKeyExW(HKEY_LOCAL_MACHINE, Wide(path_).c_str(), KEY_WOW64_32KEY, 0);
    }
    WideMachineKey(const WideMachineKey&) = delete;
    WideMachineKey& operator=(const WideMachineKey&) = delete;
    void Set(const std::string& name, const std::string& text) {
        const std::wstring wide = Wide(text);
        ASSERT_EQ(::RegSetValueExW(key_, Wide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                                   static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }

private:
    std::string path_;
    HKEY key_ = nullptr;
};

class ScopedWideVariable {
public:
    ScopedWideVariable(const wchar_t* name, const std::string& value) : name_(name) {
        wchar_t old[1024];
        const DWORD length = ::GetEnvironmentVariableW(name, old, 1024);
        if (length > 0 && length < 1024) previous_ = std::wstring(old, length);
        ::SetEnvironmentVariableW(name, Wide(value).c_str());
    }
    ~ScopedWideVariable() { ::SetEnvironmentVariableW(name_, previous_ ? previous_->c_str() : nullptr); }
    ScopedWideVariable(const ScopedWideVariable&) = delete;
    ScopedWideVariable& operator=(const ScopedWideVariable&) = delete;

private:
    const wchar_t* name_;
    std::optional<std::wstring> previous_;
};

TEST(UnicodePlaceholders, RegistryAndEnvironmentValuesKeepEveryCharacter) {
    const std::string appName = "アトラス製品";
    WideMachineKey product(ProductKey(appName));
    product.Set("InstallPath", "C:\\プログラム\\アトラス\\");
    const ScopedWideVariable commonFiles(L"CommonProgramFiles", "C:\\共通ファイル");
    const ScopedWideVariable windows(L"WinDir", "C:\\Windows");

    EXPECT_EQ(ReadRegValue(kLocalMachine, ProductKey(appName), "InstallPath", RegValue::String("")).AsString(),
              "C:\\プログラム\\アトラス\\");
    const struct {
        const char* text;
        std::string expanded;
    } cases[] = {
        {"{app}\\起動.exe", "C:\\プログラム\\アトラス\\起動.exe"},
        {"/dir:{cf}\\設定 /win:{win}", "/dir:C:\\共通ファイル\\設定 /win:C:\\Windows"},
        {"{sys}\\ü.dll", GetSystemDir() + "\\ü.dll"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExpandConstants(c.text, appName), c.expanded) << c.text;
    // A product name the registry does not know is no installation.
    EXPECT_EQ(ExpandConstants("{app}\\x", "アトラス"), "\\x");
}

TEST(UnicodePlaceholders, ARegistryValueNamedInJapaneseIsReadAndReportedInUtf8) {
    WideMachineKey key("Software\\KestrixTests\\ユニコード");
    key.Set("値", "データ");
    key.Set("長い", "Übersicht");
    const std::string path = "Software\\KestrixTests\\ユニコード";
    EXPECT_EQ(ReadRegValue(kLocalMachine, path, "値", RegValue::String("")).AsString(), "データ");
    // A text read as a number: which error depends on whether it fits the number's
    // four bytes, measured in the ANSI code page as always.
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"長い", "Fehler beim Holen der Daten für '長い'"},
        {"値", "Ungültiger Datentyp für '値'"},  // three characters and the NUL, one byte each
    };
    for (const auto& c : cases) {
        if (std::string_view(c.name) == "値" && ::GetACP() != 1252) continue;  // a DBCS code page measures otherwise
        try {
            ReadRegValue(kLocalMachine, path, c.name, RegValue::Integer(0));
            ADD_FAILURE() << c.name << ": a text read as a number";
        } catch (const ERegistryException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// ---- pictures and launches with Japanese names

TEST(UnicodeFiles, PicturesLoadFromJapaneseFoldersAndErrorsNameThemExactly) {
    const ScopedFolder folder(TempFolder() + "\\画像テスト");
    const std::string source = test::WindowsPathOf(test::SourceFolder() + "/sample/disc/pictures/product.jpg");
    ASSERT_TRUE(::CopyFileW(Wide(source).c_str(), Wide(folder.Path() + "\\製品.jpg").c_str(), FALSE));

    const std::unique_ptr<ui::Picture> picture = ui::Picture::LoadFromFile(folder.Path() + "\\製品.jpg");
    EXPECT_GT(picture->Width(), 0);
    const std::string missing = folder.Path() + "\\ない.jpg";
    try {
        ui::Picture::LoadFromFile(missing);
        ADD_FAILURE() << "a missing picture loaded";
    } catch (const EFOpenError& e) {
        const std::string text = e.what();
        EXPECT_EQ(text.rfind("Datei " + missing + " kann nicht geöffnet werden. ", 0), 0u) << text;
    }
}

class UnicodeLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::Instance();
        ASSERT_TRUE(::CopyFileW(Wide(test::HelperPath("launch_recorder")).c_str(), Wide(Program()).c_str(), FALSE));
        ::DeleteFileW(Wide(record_).c_str());
    }
    void TearDown() override { ::DeleteFileW(Wide(record_).c_str()); }

    std::string Program() const { return programs_.Path() + "\\記録する.exe"; }

    // The recorder's lines once it has written them; empty when it never does.
    std::vector<std::string> Recorded(int timeoutMs) const {
        const auto start = std::chrono::steady_clock::now();
        while (::GetFileAttributesW(Wide(record_).c_str()) == INVALID_FILE_ATTRIBUTES) {
            if (test::MillisecondsSince(start) > timeoutMs) return {};
            ::Sleep(20);
        }
        std::vector<std::string> lines;
        std::istringstream in(ReadBytes(record_));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    ScopedFolder programs_{TempFolder() + "\\起動テスト"};
    ScopedFolder work_{TempFolder() + "\\作業フォルダ"};
    std::string record_ = TempFolder() + "\\kestrix_unicode_record.txt";
    test::ScopedEnvironmentVariable variable_{"KESTRIX_RECORD", record_};
};

constexpr char kParameters[] = "/S \"二 三\" Grüße 画像";
const std::vector<std::string> kArguments{"/S", "二 三", "Grüße", "画像"};

TEST_F(UnicodeLaunchTest, ExecAndWaitHandsOverFileParametersAndFolderExactly) {
    ExecAndWait("open", Program(), kParameters, work_.Path(), SW_SHOWNORMAL, test::ProcessAppMessages);
    const std::vector<std::string> lines = Recorded(0);  // written before the wait returned
    ASSERT_GE(lines.size(), 3u) << "the recorder did not run";
    EXPECT_NE(lines[0].find(Program()), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], work_.Path());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), kArguments) << lines[0];
}

TEST_F(UnicodeLaunchTest, ShellOpenHandsOverFileParametersAndFolderExactly) {
    ShellOpen(nullptr, Program().c_str(), kParameters, work_.Path().c_str(), SW_SHOWNORMAL);
    const std::vector<std::string> lines = Recorded(10000);
    ASSERT_GE(lines.size(), 3u) << "the recorder did not run";
    EXPECT_NE(lines[0].find(Program()), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], work_.Path());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), kArguments) << lines[0];
}

}  // namespace
}  // namespace kestrix
