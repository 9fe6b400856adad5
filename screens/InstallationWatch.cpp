// The installation watch: every 200 ms the menu checks that its disc and the
// product picture are still there, and follows the product's installation path.
#include <windows.h>

#include "screens/MainScreen.h"
#include "services/MediaCheck.h"
#include "services/ProgramFolder.h"
#include "services/RegistryReader.h"
#include "ui/Application.h"

namespace kestrix {
namespace {

// Any entry of that name counts, a folder included. One attribute query is the
// cheapest way to ask, five times a second.
bool EntryExists(const std::string& path) {
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool FileExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The drive letter the program runs from, lower case; a backslash for a network path.
char DriveOf(const std::string& folder) {
    if (folder.empty()) return '\\';
    const auto code = static_cast<UINT_PTR>(static_cast<unsigned char>(folder[0]));
    return static_cast<char>(reinterpret_cast<UINT_PTR>(::CharLowerA(reinterpret_cast<LPSTR>(code))));
}

std::string ReadInstallPath(const Settings& settings) {
    return ReadRegValue(kLocalMachine, ProductKey(settings.GetMiscText("AppName")), "InstallPath", RegValue::String(""))
        .AsString();
}

}  // namespace

void MainScreen::WatchInstallation() {
    // An error that persists would come back every 200 ms: it is shown once and
    // again only after the watch has run cleanly or failed differently.
    try {
        CheckMachine();
        lastWatchError_.clear();
    } catch (const std::exception& error) {
        if (error.what() == lastWatchError_) return;
        lastWatchError_ = error.what();
        throw;
    }
}

void MainScreen::CheckMachine() {
    std::string programFolder = ProgramFolder();
    if (!DiskInDrive(DriveOf(programFolder))) {
        ui::Application::Instance().Terminate();
        Close();
        return;
    }
    if (programFolder.empty() || programFolder.back() != '\\') programFolder += '\\';
    if (!EntryExists(programFolder + settings_.GetMiscText("BrowserStdImagePath") + "\\product.jpg")) Close();

    const std::string installPath = ReadInstallPath(settings_);
    if (installPath == lastInstallPath_) return;
    lastInstallPath_ = installPath;
    FollowInstallPath(installPath);
}

void MainScreen::FollowInstallPath(const std::string& installPath) {
    if (installPath.empty()) {
        InstallBtn.SetCaption(settings_.GetMiscText("SWInstall"));
        RegrBtn.SetEnabled(false);
        InstallBtn.Repaint();
        navigator_.OfferUpdates(false);
        return;
    }
    if (settings_.GetMiscText("NeverEnableRegBtn") == "0") RegrBtn.SetEnabled(true);
    if (settings_.GetMiscText("DisabledInstallBtnAfterInstall") == "1") {
        InstallBtn.SetEnabled(false);
        InstallBtn.SetCaption(settings_.GetMiscText("SWInstall"));
    } else {
        const std::string path = settings_.Expand(settings_.GetMiscText("DisabledInstallBtnIfFileNotExists"));
        if (path.empty() || FileExists(path)) {
            InstallBtn.SetCaption(settings_.GetMiscText("SWStart"));
        } else {
            InstallBtn.SetEnabled(false);
            InstallBtn.SetCaption(settings_.GetMiscText("SWInstall"));
        }
    }
    InstallBtn.Repaint();
    navigator_.OfferUpdates(true);
}

}  // namespace kestrix
