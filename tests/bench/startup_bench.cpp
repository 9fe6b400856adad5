// Where the menu's start-up goes: each step timed (or its private memory counted)
// at its first use in a fresh process, since start-up costs are first-use costs.
//
//   startup_bench program [memory]   the program block's steps with the real screens,
//                                    then showing the main screen, its first paint and
//                                    the first opening of each sub-screen
//   startup_bench steps [memory]     the pieces the screens are made of, each on its
//                                    own, in the order the program first meets them
//   startup_bench main               only the time from the process's creation to main:
//                                    loading with the menu's libraries (empty_window main
//                                    is the same with the fewest)
//
// Run it from a disc folder (beside Kestrix.ini and its pictures), once per sample;
// scripts/bench takes the medians. Prints one "label<TAB>value" line per step:
// milliseconds, or with "memory" the growth of the process's private memory in kB
// over the step (see PrivateKb). The first line is the
// time from the process's creation to main (loading, imported libraries'
// initialisation), or the private memory already in use at main.
#include <windows.h>
#include <mmsystem.h>
#include <psapi.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StartupRecorder.h"
#include "assets/resource.h"
#include "screens/Menu.h"
#include "screens/ScreenParts.h"
#include "services/MediaCheck.h"
#include "services/ProgramFolder.h"
#include "services/RegistryReader.h"
#include "services/SingleInstance.h"
#include "services/UserLanguages.h"
#include "startup/LanguageFile.h"
#include "startup/Settings.h"
#include "ui/Application.h"
#include "ui/Picture.h"
#include "winapi/Scoped.h"

using namespace kestrix;
using namespace kestrix::bench;

namespace {

constexpr char kSettingsFile[] = "Kestrix.ini";
// Not the menu's own name: a running menu must not stop the benchmark.
constexpr char kBenchMutex[] = "VELTRANO Lumora startup_bench";


// ---- program: the program block's own sequence

bool StartupSwitchOn(const char* key) {
    const std::string path = ProgramFolder() + kSettingsFile;
    char value[256] = {};
    ::GetPrivateProfileStringA("Misc", key, "0", value, sizeof value, path.c_str());
    return std::string(value) != "0";
}

int RunProgram(Recorder& rec) {
    std::optional<winapi::ScopedCom> com;
    Settings settings;
    std::optional<Menu> menu;
    rec.Step("single-instance mutex", [] { AnotherCopyRuns(kBenchMutex); });
    rec.Step("COM initialisation", [&] { com.emplace(); });
    rec.Step("application window (task-bar entry)", [] { ui::Application::Instance(); });
    rec.Step("the menu made (its main screen)", [&] { menu.emplace(settings); });
    MainScreen& mainFrm = menu->Main();
    rec.Step("start-up switches (2 profile reads)", [&] {
        menu->ApplyStartupSwitches(StartupSwitchOn("ShowUpdate"), StartupSwitchOn("ShowUpdateOption"));
    });
    std::optional<MemIniFile> file;
    rec.Step("settings file loaded", [&] { file = LoadIniFile(kSettingsFile); });
    if (!file) {
        std::fprintf(stderr, "startup_bench: no %s beside the program\n", kSettingsFile);
        return 2;
    }
    std::optional<MemIniFile> language;
    rec.Step("language file chosen (preferred languages, one folder query)",
             [&] { language = LoadLanguageFile(PreferredUiLanguages()); });
    settings.Use(std::move(file), std::move(language));
    rec.Step("main screen translated", [&] { menu->Translate(); });
    ui::Application& app = ui::Application::Instance();
    rec.Step("application title", [&] { app.SetTitle(settings.GetMiscText(catalog::key::AppTitel)); });
    Watch(mainFrm);
    // What Application::Run does before it waits: the task-bar entry, then the main form.
    RecordShowing(rec, "main screen", mainFrm, [&] {
        ::ShowWindow(app.Handle(), SW_SHOWNOACTIVATE);
        mainFrm.Show();
    });
    if (rec.Memory())
        rec.AddValue("total: private memory with the main screen idle", PrivateKb());
    else
        rec.AddValue("total: process creation to the main screen idle", MsSinceProcessCreation());
    // What the program does once idle after its first paint.
    rec.Step("sub-screens made and translated (once idle)", [&] { menu->MakeSubScreens(); });
    ServiceScreen& ssFrm = menu->Service();
    TrialScreen& tbFrm = menu->Trial();
    Watch(ssFrm);
    Watch(tbFrm);
    // The sub-screens as the user opens them: what their first showing costs, and
    // what they keep once hidden again.
    RecordShowing(rec, "service screen opened", ssFrm, [&] { mainFrm.OnServiceClicked(); });
    RecordShowing(rec, "back to the main screen", mainFrm, [&] { ssFrm.OnBackClicked(); });
    RecordShowing(rec, "trial screen opened", tbFrm, [&] { mainFrm.OnTrialsClicked(); });
    RecordShowing(rec, "back to the main screen again", mainFrm, [&] { tbFrm.OnBackClicked(); });
    rec.Print();
    menu.reset();
    return 0;
}

// ---- steps: the pieces, each at its first use

int RunSteps(Recorder& rec) {
    std::optional<winapi::ScopedCom> com;
    std::vector<std::unique_ptr<ui::Form>> forms;
    std::vector<ui::Glyph> glyphs;
    std::shared_ptr<ui::Picture> background, product;
    const auto loadGlyphs = [&glyphs](std::initializer_list<int> ids) {
        const HINSTANCE module = ui::Application::Instance().Module();
        for (int id : ids) glyphs.push_back(ui::Glyph::FromResource(module, id));
    };

    rec.Step("single-instance mutex", [] { AnotherCopyRuns(kBenchMutex); });
    // COM's apartment makes the thread's first window, which in the program pays for
    // connecting to the display; here that comes first, to show COM's own part.
    HWND firstWindow = nullptr;
    rec.Step("thread's first window (message-only, display connection)", [&] {
        firstWindow = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    });
    rec.Step("COM initialisation", [&] { com.emplace(); });
    rec.Step("application window (task-bar entry)", [] { ui::Application::Instance(); });
    rec.Step("first screen window (class, CreateWindowEx)",
             [&] { forms.push_back(std::make_unique<ui::Form>("MainFrm", kScreenWidth, kScreenHeight)); });
    const HINSTANCE module = ui::Application::Instance().Module();
    rec.Step("background JPEG decoded, first decode", [&] {
        background = ui::Picture::LoadJpegResource(module, IDR_BACKGROUND);
    });
    rec.Step("background JPEG decoded again", [&] { ui::Picture::LoadJpegResource(module, IDR_BACKGROUND); });
    rec.Step("first glyph (bitmap + mask)", [&] { loadGlyphs({IDB_INSTALL_HOT}); });
    rec.Step("11 more glyphs of the main screen", [&] {
        loadGlyphs({IDB_INSTALL_COLD, IDB_REG_HOT, IDB_REG_COLD, IDB_DISC_HOT, IDB_DISC_COLD, IDB_INFO_HOT,
                    IDB_INFO_COLD, IDB_CART_HOT, IDB_CART_COLD, IDB_CROSS_HOT, IDB_CROSS_COLD});
    });
    rec.Step("timer window and timer", [&] { forms[0]->Add<ui::Timer>("Timer1", 200u); });
    rec.Step("two more screen windows", [&] {
        forms.push_back(std::make_unique<ui::Form>("SSFrm", kScreenWidth, kScreenHeight));
        forms.push_back(std::make_unique<ui::Form>("TBFrm", kScreenWidth, kScreenHeight));
    });
    rec.Step("25 glyphs of the sub-screens", [&] {
        loadGlyphs({IDB_BACK_HOT, IDB_BACK_COLD, IDB_INFO_HOT, IDB_INFO_COLD, IDB_INFO_HOT, IDB_INFO_COLD,
                    IDB_INFO_HOT, IDB_INFO_COLD, IDB_INFO_HOT, IDB_INFO_COLD, IDB_UPDATE_DISABLED});
        loadGlyphs({IDB_DISC_HOT, IDB_DISC_COLD, IDB_BACK_HOT, IDB_BACK_COLD, IDB_DISC_HOT, IDB_DISC_COLD,
                    IDB_DISC_HOT, IDB_DISC_COLD, IDB_DISC_HOT, IDB_DISC_COLD, IDB_DISC_HOT, IDB_DISC_COLD,
                    IDB_DISC_HOT, IDB_DISC_COLD});
    });
    rec.Step("first text measured (font, DrawText)", [] {
        winapi::ScopedGetDc screen(nullptr);
        winapi::UniqueFont font(ButtonFont().Create());
        winapi::ScopedSelect select(screen.Get(), font.Get());
        RECT r{0, 0, 0, 0};
        ::DrawTextA(screen.Get(), "Service && support", -1, &r, DT_CALCRECT);
    });
    rec.Step("start-up switches (2 profile reads)", [] {
        const std::string path = ProgramFolder() + kSettingsFile;
        char value[256];
        ::GetPrivateProfileStringA("Misc", "ShowUpdate", "0", value, sizeof value, path.c_str());
        ::GetPrivateProfileStringA("Misc", "ShowUpdateOption", "0", value, sizeof value, path.c_str());
    });
    Settings settings;
    rec.Step("settings file loaded", [&] { settings.Use(LoadIniFile(kSettingsFile)); });
    if (!settings.File()) {
        std::fprintf(stderr, "startup_bench: no %s beside the program\n", kSettingsFile);
        return 2;
    }
    ui::Form& screen = *forms[0];
    rec.Step("screen window shown and activated", [&] {
        ::ShowWindow(ui::Application::Instance().Handle(), SW_SHOWNOACTIVATE);
        screen.Show();
    });
    rec.Step("resting picture product.jpg decoded", [&] {
        product = ui::Picture::LoadFromFile(PictureFolder(settings) + "\\product.jpg");
    });
    rec.Step("installation watch, first run of its queries", [&] {
        DiskInDrive(ProgramFolder()[0]);
        ::GetFileAttributesA((PictureFolder(settings) + "\\product.jpg").c_str());
        ReadRegValue(kLocalMachine, ProductKey(settings.GetMiscText(catalog::key::AppName)), "InstallPath",
                     RegValue::String(""));
    });
    // The first paint, piece by piece, as Form::OnPaint does it.
    winapi::ScopedGetDc windowDc(screen.Handle());
    winapi::UniqueBitmap backBuffer;
    winapi::UniqueMemoryDc memory;
    std::optional<winapi::ScopedSelect> selected;
    const RECT all{0, 0, kScreenWidth, kScreenHeight};
    rec.Step("one 800 x 600 buffer created and filled (a screen paints in bands)", [&] {
        backBuffer.Reset(::CreateCompatibleBitmap(windowDc.Get(), kScreenWidth, kScreenHeight));
        memory.Reset(::CreateCompatibleDC(windowDc.Get()));
        selected.emplace(memory.Get(), backBuffer.Get());
        winapi::UniqueBrush face(::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE)));
        ::FillRect(memory.Get(), &all, face.Get());
        ::GdiFlush();
    });
    rec.Step("background drawn", [&] {
        background->Draw(memory.Get(), all);
        ::GdiFlush();
    });
    rec.Step("6 glyphs drawn", [&] {
        for (int i = 0; i < 6; ++i) glyphs[2 * i + 1].Draw(memory.Get(), kButtonLeft + 3, 124 + 58 * i);
        ::GdiFlush();
    });
    rec.Step("9 captions drawn (font and DrawText each)", [&] {
        const char* captions[] = {"Kestrix Studio 5", "Kestrix Studio 5", "Install Kestrix", "Register",
                                  "Trial programs", "Service & support", "Online shop", "Exit", ""};
        ::SetBkMode(memory.Get(), TRANSPARENT);
        int top = 48;
        for (const char* caption : captions) {
            winapi::UniqueFont font(ButtonFont().Create());
            winapi::ScopedSelect select(memory.Get(), font.Get());
            RECT r{100, top, 400, top + 37};
            ::DrawTextA(memory.Get(), caption, -1, &r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS);
            top += 52;
        }
        ::GdiFlush();
    });
    rec.Step("product.jpg drawn", [&] {
        product->Draw(memory.Get(), RECT{386, 115, 386 + product->Width(), 115 + product->Height()});
        ::GdiFlush();
    });
    rec.Step("back buffer copied to the window", [&] {
        ::BitBlt(windowDc.Get(), 0, 0, kScreenWidth, kScreenHeight, memory.Get(), 0, 0, SRCCOPY);
        ::GdiFlush();
    });
    // The bare screen window's own first paint runs here, with a back buffer of its own.
    rec.Step("messages until idle (the bare window's own paint)",
             [] { ui::Application::Instance().ProcessMessages(); });
    // Not a start-up step: what the first hover adds, asking for a sound device.
    rec.Step("first hover's sound device test (waveOutGetNumDevs)", [] { ::waveOutGetNumDevs(); });
    rec.Print();
    selected.reset();
    ::DestroyWindow(firstWindow);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const double atMain = MsSinceProcessCreation();
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool memory = argc > 2 && std::string(argv[2]) == "memory";
    if (mode == "main") {
        std::printf("%.2f\n", atMain);
        return 0;
    }
    if (mode != "program" && mode != "steps") {
        std::fprintf(stderr, "usage: startup_bench program|steps [memory] | main   (from a disc folder)\n");
        return 2;
    }
    Recorder rec(memory);
    if (memory)
        rec.AddValue("private memory at main", PrivateKb());
    else
        rec.AddValue("process creation to main", atMain);
    return mode == "program" ? RunProgram(rec) : RunSteps(rec);
}
