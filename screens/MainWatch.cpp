// The installation watch: every 200 ms the menu checks that its disc and the
// product picture are still there, and follows the product's installation path.
#include <windows.h>

#include "screens/MainUnit.h"
#include "screens/SSUnit.h"
#include "services/SaveToReg.h"
#include "services/globals.h"
#include "startup/IniLang.h"
#include "ui/Application.h"
#include "ui/Scoped.h"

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

char FirstCharLowered(const std::string& folder) {
    if (folder.empty()) return '\\';
    const auto code = static_cast<UINT_PTR>(static_cast<unsigned char>(folder[0]));
    return static_cast<char>(reinterpret_cast<UINT_PTR>(::CharLowerA(reinterpret_cast<LPSTR>(code))));
}

std::string ReadInstallPath() {
    const RegValue value = ReadRegValue(0x80000002u, "Software\\VELTRANO\\" + GetMiscText("AppName"),
                                        "InstallPath", RegValue::String(""));
    return value.AsString();
}

}  // namespace

void TMainFrm::Timer1Timer() {
    // An error that persists would come back every 200 ms: it is shown once and
    // again only after the watch has run cleanly or failed differently.
    try {
        RunWatch();
        lastWatchError_.clear();
    } catch (const std::exception& error) {
        if (error.what() == lastWatchError_) return;
        lastWatchError_ = error.what();
        throw;
    }
}

void TMainFrm::RunWatch() {
    ui::Application& app = ui::Application::Instance();
    const std::string programFolder = ProgramFolder();
    if (!DiskInDrive(FirstCharLowered(programFolder))) {
        app.Terminate();
        Close();
        return;
    }
    WorkPath = programFolder;
    if (WorkPath.empty() || WorkPath.back() != '\\') WorkPath += '\\';
    if (!EntryExists(WorkPath + GetMiscText("BrowserStdImagePath") + "\\product.jpg")) Close();

    WorkPath = ReadInstallPath();
    if (WorkPath == LastInstallPath) return;
    LastInstallPath = WorkPath;

    if (WorkPath.empty()) {
        InstallBtn.SetCaption(GetMiscText("SWInstall"));
        RegrBtn.SetEnabled(false);
        InstallBtn.Repaint();
        SSFrm->UpdateBtn.SetEnabled(false);
        SSFrm->UpdateBtn.Repaint();
        SSFrm->UpdateOptionLb.SetEnabled(false);
        return;
    }
    if (GetMiscText("NeverEnableRegBtn") == "0") RegrBtn.SetEnabled(true);
    if (GetMiscText("DisabledInstallBtnAfterInstall") == "1") {
        InstallBtn.SetEnabled(false);
        InstallBtn.SetCaption(GetMiscText("SWInstall"));
    } else {
        const std::string path = ExpandConstants(GetMiscText("DisabledInstallBtnIfFileNotExists"));
        if (path.empty() || FileExists(path)) {
            InstallBtn.SetCaption(GetMiscText("SWStart"));
        } else {
            InstallBtn.SetEnabled(false);
            InstallBtn.SetCaption(GetMiscText("SWInstall"));
        }
    }
    InstallBtn.Repaint();
    SSFrm->UpdateBtn.SetEnabled(true);
    SSFrm->UpdateBtn.Repaint();
    SSFrm->UpdateOptionLb.SetEnabled(true);
}

}  // namespace kestrix
