// A menu of three screens for each test, as the program makes it, with settings,
// picture files and the installation-path registry value to drive them.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "screens/Menu.h"
#include "services/ProgramFolder.h"
#include "startup/Settings.h"
#include "WinTestSupport.h"

namespace kestrix::test {

// The Linux path of the source tree.
inline std::string SourceFolder() {
    const char* folder = std::getenv("KESTRIX_SOURCE");
    if (!folder) throw std::runtime_error("KESTRIX_SOURCE is not set");
    return folder;
}

inline constexpr char kAppName[] = "KestrixScreensTest";
inline constexpr char kPictures[] = "screens_test_pictures";

// A picture folder beside the program with every resting and hover picture.
inline void MakePictureFolder() {
    const std::string folder = ProgramFolder() + kPictures;
    ::CreateDirectoryA(folder.c_str(), nullptr);
    for (const char* name : {"product.jpg", "support.jpg", "prgtest.jpg", "registry.jpg", "shop.jpg", "gazetta.jpg",
                             "newsletter.jpg", "support_forum.jpg", "update_checker.jpg"}) {
        const std::string source = WindowsPathOf(SourceFolder() + "/sample/disc/pictures/" + name);
        ASSERT_TRUE(::CopyFileA(source.c_str(), (folder + "\\" + name).c_str(), FALSE)) << name;
    }
}

// Settings for the test's product and picture folder, with more [Misc] lines and
// more sections.
inline MemIniFile TestSettings(const std::string& misc, const std::string& more = "") {
    return MemIniFile::Parse("[Misc]\nAppName=" + std::string(kAppName) + "\nBrowserStdImagePath=" + kPictures +
                             "\nSWInstall=Install it\nSWStart=Start it\n" + misc + "\n" + more);
}

class InstallPathKey {
public:
    InstallPathKey() {
        ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, Path().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY,
                          nullptr, &key_, nullptr);
    }
    ~InstallPathKey() {
        ::RegCloseKey(key_);
        ::RegDeleteKeyExA(HKEY_LOCAL_MACHINE, Path().c_str(), KEY_WOW64_32KEY, 0);
    }
    void Set(const std::string& value) {
        ::RegSetValueExA(key_, "InstallPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                         static_cast<DWORD>(value.size() + 1));
    }
    void SetNumber(DWORD value) {
        ::RegSetValueExA(key_, "InstallPath", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    }
    static std::string Path() { return std::string("Software\\VELTRANO\\") + kAppName; }

private:
    HKEY key_ = nullptr;
};

class ScreensTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { MakePictureFolder(); }
    void UseSettings(const std::string& misc, const std::string& more = "") { settings.Use(TestSettings(misc, more)); }

    Settings settings;  // no settings file until a test uses one
    Menu menu{settings};
    MainScreen& main = menu.Main();
    ServiceScreen& ss = menu.Service();
    TrialScreen& tb = menu.Trial();
};

}  // namespace kestrix::test
