// The program: one copy at a time, the menu's three screens, the settings and the loop.
#include <windows.h>

#include <cstdlib>

#include "core/Messages.h"
#include "core/WritingDirection.h"
#include "screens/Menu.h"
#include "services/SingleInstance.h"
#include "services/UserLanguages.h"
#include "startup/LanguageFile.h"
#include "startup/Settings.h"
#include "ui/Application.h"
#include "winapi/LibrarySearch.h"
#include "winapi/Scoped.h"
#include "winapi/Text.h"

namespace {

constexpr char kInstanceMutex[] = "VELTRANO Lumora";
constexpr char kSettingsFile[] = "Kestrix.ini";

// A start-up switch is on unless it reads "0" (its first occurrence counts, and a
// missing file or key reads "0").
bool StartupSwitchOn(const kestrix::MemIniFile* file, const kestrix::catalog::MiscKey& key) {
    return kestrix::ReadStartupSwitch(file, key) != "0";
}

// The disc's messages speak in the error boxes while the settings that give them
// live; errors after that (and before them) are shown in German.
class DiscMessages {
public:
    explicit DiscMessages(const kestrix::Settings& settings) {
        kestrix::ui::Application::Instance().UseMessagePatterns(settings.MessagePatterns());
    }
    ~DiscMessages() { kestrix::ui::Application::Instance().UseMessagePatterns({}); }
    DiscMessages(const DiscMessages&) = delete;
    DiscMessages& operator=(const DiscMessages&) = delete;
};

int RunMenu() {
    using namespace kestrix;
    ui::Application& app = ui::Application::Instance();
    Settings settings;
    Menu menu(settings);
    // One read of the file serves the switches and the settings, so that a file in
    // any encoding the settings understand switches alike.
    std::optional<MemIniFile> file = LoadIniFile(kSettingsFile);
    const MemIniFile* read = file ? &*file : nullptr;
    menu.ApplyStartupSwitches(StartupSwitchOn(read, catalog::key::ShowUpdate),
                              StartupSwitchOn(read, catalog::key::ShowUpdateOption));
    // Language files count only beside Kestrix.ini: without it nothing is asked.
    std::optional<MemIniFile> language;
    if (file) {
        if (std::optional<ChosenLanguage> chosen = LoadChosenLanguage(PreferredUiLanguages())) {
            app.SetRightToLeft(language::WrittenRightToLeft(chosen->tag));
            language = std::move(chosen->texts);
        }
    }
    settings.Use(std::move(file), std::move(language));
    const DiscMessages messages(settings);
    if (settings.File()) menu.Translate();
    app.SetTitle(settings.GetMiscText(catalog::key::AppTitel));
    // The sub-screens are not needed for the first paint: they are made once it
    // is on the screen, long before a click can open one.
    app.WhenIdle([&menu] { menu.MakeSubScreens(); });
    // Then the pictures, so that no hover, screen or Back waits for the disc.
    app.WhenIdle([&menu] { menu.ReadPicturesAhead(); });
    app.Run();
    return 0;
}

}  // namespace

// What std::terminate calls: GCC's own handler writes the uncaught exception's type
// to standard error, which a program without a console does not have, and brings
// the C++ demangler into the program for it (36 kB of the 32-bit program, which a
// disc's drive reads before the menu starts). The program ends the same way without
// it. Defined here, in the program alone: the tests keep GCC's, whose message
// their logs show.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
}  // namespace __gnu_cxx

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Before anything can load a library: the disc's folder may hold planted ones.
    kestrix::winapi::RestrictLibrarySearch();
    kestrix::winapi::EndOnHeapCorruption();
    if (kestrix::AnotherCopyRuns(kInstanceMutex)) return 0;
    const kestrix::winapi::ScopedCom com;
    try {
        return RunMenu();
    } catch (const std::exception& error) {
        const std::string text = kestrix::messages::WithFullStop(kestrix::messages::ErrorText(error));
        ::MessageBoxW(nullptr, kestrix::winapi::Wide(text).c_str(), nullptr, MB_OK | MB_ICONSTOP | MB_TASKMODAL);
        return 1;
    }
}
