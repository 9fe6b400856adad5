// The three screens, created once per test process as in the program, with
// settings, picture files and the installation-path registry value to drive them.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "screens/MainUnit.h"
#include "screens/SSUnit.h"
#include "screens/TBUnit.h"
#include "services/globals.h"
#include "startup/IniLang.h"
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

// The three screens exist once per process, as in the program.
struct Screens {
    Screens() : main(), ss(), tb() {}
    TMainFrm main;
    TSSFrm ss;
    TTBFrm tb;
};

inline Screens& TheScreens() {
    static Screens screens;
    return screens;
}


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

inline void UseSettings(const std::string& misc, const std::string& more = "") {
    SettingsIni = std::make_unique<const MemIniFile>(MemIniFile::Parse(
        "[Misc]\nAppName=" + std::string(kAppName) + "\nBrowserStdImagePath=" + kPictures +
        "\nSWInstall=Install it\nSWStart=Start it\n" + misc + "\n" + more));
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
    static void SetUpTestSuite() {
        MakePictureFolder();
        TheScreens();
    }
    void TearDown() override { SettingsIni.reset(); }
    TMainFrm& main = TheScreens().main;
    TSSFrm& ss = TheScreens().ss;
    TTBFrm& tb = TheScreens().tb;
};

}  // namespace kestrix::test
