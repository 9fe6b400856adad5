// Text outside the ANSI code page at the services: registry and environment values
// of the placeholders, pictures and launches with Japanese names.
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

// ---- placeholders: registry and environment values in UTF-16

// A key of the 32-bit registry view below HKEY_LOCAL_MACHINE, named in UTF-16 and
// deleted at the end.
class WideMachineKey {
public:
    // Opens the key when it exists and creates it otherwise, missing parents included.
    // KEY_WOW64_32KEY picks the 32-bit view whatever the bitness of the test process. Writing
    // below HKEY_LOCAL_MACHINE needs the rights for it; without an open key the assertion in Set
    // fails.
    explicit WideMachineKey(std::string path) : path_(std::move(path)) {
        ::RegCreateKeyExW(HKEY_LOCAL_MACHINE, Wide(path_).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY,
                          nullptr, &key_, nullptr);
    }
    // Deletes the last key of the path and leaves its parents. The call refuses a key that still
    // has subkeys, and it needs the view named again, because it goes by path and not by the
    // handle just closed.
    ~WideMachineKey() {
        ::RegCloseKey(key_);
        ::RegDeleteKeyExW(HKEY_LOCAL_MACHINE, Wide(path_).c_str(), KEY_WOW64_32KEY, 0);
    }
    // A copy would close the same handle and delete the same key a second time.
    WideMachineKey(const WideMachineKey&) = delete;
    WideMachineKey& operator=(const WideMachineKey&) = delete;
    // Writes a REG_SZ value. Its size is in bytes and includes the closing NUL: "データ" has 3 units,
    // so (3 + 1) * 2 = 8 bytes. A failed assertion leaves this function but not the test that
    // called it.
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
    // Remembers the variable's present value, then sets the new one for this process.
    ScopedWideVariable(const wchar_t* name, const std::string& value) : name_(name) {
        wchar_t old[1024];
        const DWORD length = ::GetEnvironmentVariableW(name, old, 1024);
        // On success the length leaves out the NUL, so 1 to 1023 means the buffer holds the whole
        // value. A length of 0 leaves previous_ empty, the state for a variable that was not
        // there.
        if (length > 0 && length < 1024) previous_ = std::wstring(old, length);
        ::SetEnvironmentVariableW(name, Wide(value).c_str());
    }
    // A null value removes the variable, which restores the state of one that had not been set.
    ~ScopedWideVariable() { ::SetEnvironmentVariableW(name_, previous_ ? previous_->c_str() : nullptr); }
    ScopedWideVariable(const ScopedWideVariable&) = delete;
    ScopedWideVariable& operator=(const ScopedWideVariable&) = delete;

private:
    // Kept as a pointer, so the name must outlive the object; the tests pass literals.
    const wchar_t* name_;
    std::optional<std::wstring> previous_;
};

TEST(UnicodePlaceholders, RegistryAndEnvironmentValuesKeepEveryCharacter) {
    const std::string appName = "アトラス製品";
    WideMachineKey product(ProductKey(appName));
    product.Set("InstallPath", "C:\\プログラム\\アトラス\\");
    const ScopedWideVariable commonFiles(L"CommonProgramFiles", "C:\\共通ファイル");
    // Pins WinDir to the folder the {win} case expects, whatever the machine's own is.
    const ScopedWideVariable windows(L"WinDir", "C:\\Windows");

    // Reads the value directly first, so that a failure to read the key can be told from a failure
    // to expand the placeholder.
    EXPECT_EQ(ReadRegValue(kLocalMachine, ProductKey(appName), "InstallPath", RegValue::String("")).AsString(),
              "C:\\プログラム\\アトラス\\");
    // The stored path ends in a backslash and the text after {app} begins with one, yet the
    // expected result has a single one between them. The {sys} folder differs between machines, so
    // its expectation is computed.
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
    // Nine letters and the NUL take at least ten bytes in an ANSI code page, which is more than
    // the four of a number.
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
        // Code page 932, for example, stores each of the three characters of "データ" in two bytes: 7
        // with the NUL, no longer within four, so the other error would come. The string_view
        // makes this a comparison of text and not of pointers.
        if (std::string_view(c.name) == "値" && ::GetACP() != 1252) continue;  // a DBCS code page measures otherwise
        try {
            ReadRegValue(kLocalMachine, path, c.name, RegValue::Integer(0));
            ADD_FAILURE() << c.name << ": a text read as a number";
        } catch (const RegistryError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// ---- pictures and launches with Japanese names

TEST(UnicodeFiles, PicturesLoadFromJapaneseFoldersAndErrorsNameThemExactly) {
    const ScopedFolder folder(TempFolder() + "\\画像テスト");
    const std::string source = test::WindowsPathOf(test::SourceFolder() + "/sample/disc/pictures/product.jpg");
    // FALSE lets the copy replace a file left by an earlier run.
    ASSERT_TRUE(::CopyFileW(Wide(source).c_str(), Wide(folder.Path() + "\\製品.jpg").c_str(), FALSE));

    const std::unique_ptr<ui::Picture> picture = ui::Picture::LoadFromFile(folder.Path() + "\\製品.jpg");
    EXPECT_GT(picture->Width(), 0);
    const std::string missing = folder.Path() + "\\ない.jpg";
    try {
        ui::Picture::LoadFromFile(missing);
        ADD_FAILURE() << "a missing picture loaded";
    } catch (const FileOpenError& e) {
        const std::string text = e.what();
        // Finding the text at position 0 means the message starts with it. What follows the period
        // is not compared.
        EXPECT_EQ(text.rfind("Datei " + missing + " kann nicht geöffnet werden. ", 0), 0u) << text;
    }
}

class UnicodeLaunchTest : public ::testing::Test {
protected:
    // The old record has to go before the launch: Recorded takes the file's existence as the sign
    // that the recorder has run, and would return stale lines at once.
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
        // The file is looked for before the time is checked, so a timeout of 0 still reads a
        // record that is already there.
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
    // Declared before variable_, whose initializer reads it; members are initialized in the order
    // of their declaration.
    std::string record_ = TempFolder() + "\\kestrix_unicode_record.txt";
    test::ScopedEnvironmentVariable variable_{"KESTRIX_RECORD", record_};
};

constexpr char kParameters[] = "/S \"二 三\" Grüße 画像";
// What the recorder should receive from kParameters: the quotes keep "二 三" together as one
// argument and are themselves removed.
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
    // Here the test itself waits for the record, for up to ten seconds.
    const std::vector<std::string> lines = Recorded(10000);
    ASSERT_GE(lines.size(), 3u) << "the recorder did not run";
    EXPECT_NE(lines[0].find(Program()), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], work_.Path());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), kArguments) << lines[0];
}

}  // namespace
}  // namespace kestrix
