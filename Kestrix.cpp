// The program: one copy at a time, the three screens, the settings and the loop.
#include <windows.h>

#include "core/Messages.h"
#include "screens/MainUnit.h"
#include "screens/SSUnit.h"
#include "screens/TBUnit.h"
#include "services/SingleInstance.h"
#include "services/globals.h"
#include "startup/IniLang.h"
#include "ui/Application.h"

namespace {

constexpr char kInstanceMutex[] = "VELTRANO Lumora";
constexpr char kSettingsFile[] = "Kestrix.ini";

// The two switches that decide whether the service screen offers the update
// checker; read through the system's profile reader before the settings are loaded.
void ApplyStartupSwitches(kestrix::TSSFrm& ss) {
    const std::string path = kestrix::ProgramFolder() + kSettingsFile;
    const auto read = [&path](const char* key) {
        char value[256] = {};
        ::GetPrivateProfileStringA("Misc", key, "0", value, sizeof value, path.c_str());
        return std::string(value);
    };
    if (read("ShowUpdate") == "0") {
        ss.UpdateBtn.SetVisible(false);
        ss.UpdateOptionLb.SetVisible(false);
    }
    if (read("ShowUpdateOption") == "0") ss.UpdateOptionLb.SetVisible(false);
}

int RunMenu() {
    using namespace kestrix;
    ui::Application& app = ui::Application::Instance();
    TMainFrm mainFrm;
    TSSFrm ssFrm;
    TTBFrm tbFrm;
    ApplyStartupSwitches(ssFrm);
    SettingsIni = LoadIniFile(kSettingsFile);
    if (SettingsIni) {
        for (ui::Form* form : {static_cast<ui::Form*>(&mainFrm), static_cast<ui::Form*>(&ssFrm),
                               static_cast<ui::Form*>(&tbFrm)})
            TranslateForms(&form, 1, *SettingsIni);
    }
    app.SetTitle(GetMiscText("AppTitel"));
    app.Run();
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (kestrix::AnotherCopyRuns(kInstanceMutex)) return 0;
    const kestrix::ui::ScopedCom com;
    try {
        return RunMenu();
    } catch (const std::exception& error) {
        const std::string text = kestrix::messages::WithFullStop(error.what());
        ::MessageBoxA(nullptr, text.c_str(), nullptr, MB_OK | MB_ICONSTOP | MB_TASKMODAL);
        return 1;
    }
}
