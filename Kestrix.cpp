// The program: one copy at a time, the menu's three screens, the settings and the loop.
#include <windows.h>

#include "core/Messages.h"
#include "screens/Menu.h"
#include "services/ProgramFolder.h"
#include "services/SingleInstance.h"
#include "startup/Settings.h"
#include "startup/Translation.h"
#include "ui/Application.h"
#include "winapi/Scoped.h"

namespace {

constexpr char kInstanceMutex[] = "VELTRANO Lumora";
constexpr char kSettingsFile[] = "Kestrix.ini";

// A start-up switch, read through the system's profile reader before the settings
// are loaded: its first occurrence counts, and a missing key reads "0".
bool StartupSwitchOn(const char* key) {
    const std::string path = kestrix::ProgramFolder() + kSettingsFile;
    char value[256] = {};
    ::GetPrivateProfileStringA("Misc", key, "0", value, sizeof value, path.c_str());
    return std::string(value) != "0";
}

int RunMenu() {
    using namespace kestrix;
    ui::Application& app = ui::Application::Instance();
    Settings settings;
    Menu menu(settings);
    menu.Service().ApplyStartupSwitches(StartupSwitchOn("ShowUpdate"), StartupSwitchOn("ShowUpdateOption"));
    settings.Use(LoadIniFile(kSettingsFile));
    if (const MemIniFile* file = settings.File()) {
        for (ui::Form* screen : menu.Screens()) TranslateForms(&screen, 1, *file);
    }
    app.SetTitle(settings.GetMiscText("AppTitel"));
    app.Run();
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (kestrix::AnotherCopyRuns(kInstanceMutex)) return 0;
    const kestrix::winapi::ScopedCom com;
    try {
        return RunMenu();
    } catch (const std::exception& error) {
        const std::string text = kestrix::messages::WithFullStop(error.what());
        ::MessageBoxA(nullptr, text.c_str(), nullptr, MB_OK | MB_ICONSTOP | MB_TASKMODAL);
        return 1;
    }
}
