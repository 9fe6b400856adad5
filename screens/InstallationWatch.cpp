// The installation watch: every 200 ms the menu checks that its disc and the
// product picture are still there, and follows the product's installation path.
#include <windows.h>

#include "screens/MainScreen.h"
#include "services/MediaCheck.h"
#include "services/RegistryReader.h"
#include "ui/Application.h"
#include "winapi/Text.h"

namespace kestrix {
namespace {

// Any entry of that name counts, a folder included. One attribute query is the
// cheapest way to ask, five times a second.
bool EntryExists(const std::string& path) {
    return ::GetFileAttributesW(winapi::Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool FileExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(winapi::Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The drive letter the program runs from, lower case; a backslash for a network path.
char DriveOf(const std::string& folder) {
    if (folder.empty()) return '\\';
    // Drive letters are ASCII; any other first character is no drive and stays as it is.
    const char c = folder[0];
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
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
    std::string programFolder = settings_.Folder();
    if (!DiskInDrive(DriveOf(programFolder))) {
        ui::Application::Instance().Terminate();
        Close();
        return;
    }
    if (programFolder.empty() || programFolder.back() != '\\') programFolder += '\\';
    const std::string pictureFolder = settings_.GetMiscText(catalog::key::BrowserStdImagePath);
    if (!EntryExists(programFolder + pictureFolder + "\\" + std::string(design::kRequiredPicture))) Close();

    const std::string installPath = navigator_.InstallPaths().InstallPath(settings_.GetMiscText(catalog::key::AppName));
    if (!IsNewInstallPath(installPath)) return;
    lastInstallPath_ = installPath;
    FollowInstallPath(installPath);
}

bool MainScreen::IsNewInstallPath(const std::string& installPath) const {
    return installPath != lastInstallPath_.value_or(" ");
}

void MainScreen::FollowInstallPath(const std::string& installPath) {
    namespace key = catalog::key;
    if (installPath.empty()) {
        installButton.SetCaption(settings_.GetMiscText(key::SWInstall));
        registerButton.SetEnabled(false);
        installButton.Repaint();
        navigator_.OfferUpdates(false);
        return;
    }
    if (settings_.GetMiscText(key::NeverEnableRegBtn) == "0") registerButton.SetEnabled(true);
    if (settings_.GetMiscText(key::DisabledInstallBtnAfterInstall) == "1") {
        installButton.SetEnabled(false);
        installButton.SetCaption(settings_.GetMiscText(key::SWInstall));
    } else {
        const std::string path = settings_.Expand(settings_.GetMiscText(key::DisabledInstallBtnIfFileNotExists));
        if (path.empty() || FileExists(path)) {
            installButton.SetCaption(settings_.GetMiscText(key::SWStart));
        } else {
            installButton.SetEnabled(false);
            installButton.SetCaption(settings_.GetMiscText(key::SWInstall));
        }
    }
    installButton.Repaint();
    navigator_.OfferUpdates(true);
}

}  // namespace kestrix
