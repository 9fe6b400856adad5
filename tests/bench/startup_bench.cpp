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
#include <objidl.h>
#include <gdiplus.h>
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

#include "assets/resource.h"
#include "screens/Menu.h"
#include "screens/ScreenParts.h"
#include "services/MediaCheck.h"
#include "services/ProgramFolder.h"
#include "services/RegistryReader.h"
#include "services/SingleInstance.h"
#include "startup/Settings.h"
#include "startup/Translation.h"
#include "ui/Application.h"
#include "ui/Picture.h"
#include "winapi/Scoped.h"

using namespace kestrix;

namespace {

constexpr char kSettingsFile[] = "Kestrix.ini";
// Not the menu's own name: a running menu must not stop the benchmark.
constexpr char kBenchMutex[] = "VELTRANO Lumora startup_bench";
// The forms post this to themselves on activation; their OnActivate runs in it.
constexpr UINT kFormActivateMessage = WM_APP + 1;

double NowMs() {
    LARGE_INTEGER count, frequency;
    ::QueryPerformanceCounter(&count);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

ULONGLONG Ticks(FILETIME t) {
    return static_cast<ULONGLONG>(t.dwHighDateTime) << 32 | t.dwLowDateTime;
}

// Milliseconds from the process's creation to now, on the system clock.
double MsSinceProcessCreation() {
    FILETIME created, exited, kernel, user, now;
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    ::GetSystemTimePreciseAsFileTime(&now);
    return static_cast<double>(Ticks(now) - Ticks(created)) / 1e4;
}

// Private memory of this process in kB: its commit charge (PagefileUsage, on
// Windows the same as the private bytes). Wine counts it from Linux as the
// process's resident anonymous memory plus swap (RssAnon + VmSwap); Wine 8 leaves
// PrivateUsage at 0. (Reading Z:\proc\self from here would show the Wine server,
// which opens files for its clients.)
long PrivateKb() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters)) return -1;
    return static_cast<long>(counters.PagefileUsage / 1024);
}

// Times each step, or measures the private memory it adds, and prints the lines
// at the end so that printing costs no step anything.
class Recorder {
public:
    explicit Recorder(bool memory) : memory_(memory), lastKb_(memory ? PrivateKb() : 0) {}
    bool Memory() const { return memory_; }

    void Step(const char* label, const std::function<void()>& work) {
        const double start = NowMs();
        work();
        Add(label, NowMs() - start);
    }
    // A step whose time was taken by the caller (for instance inside a message).
    void Add(const std::string& label, double ms) {
        if (!memory_) {
            lines_.push_back({label, ms});
            return;
        }
        const long kb = PrivateKb();
        lines_.push_back({label, static_cast<double>(kb - lastKb_)});
        lastKb_ = kb;
    }
    void AddValue(const std::string& label, double value) { lines_.push_back({label, value}); }
    void Print() const {
        for (const auto& [label, value] : lines_) std::printf("%s\t%.2f\n", label.c_str(), value);
        std::fflush(stdout);
    }

private:
    bool memory_;
    long lastKb_;
    std::vector<std::pair<std::string, double>> lines_;
};

// ---- watching a form's messages from outside: activation and paints

struct FormEvents {
    WNDPROC original = nullptr;
    double activateMs = 0;  // time spent in the activation message(s) that ran OnActivate
    double paintMs = 0;     // time spent in WM_PAINT
    std::vector<double> paintDurations;
    int paints = 0;
    int activations = 0;
    bool inActivation = false;
    double paintInActivationMs = 0;
};

std::map<HWND, FormEvents>& Watched() {
    static std::map<HWND, FormEvents> watched;
    return watched;
}

LRESULT CALLBACK WatchingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    FormEvents& events = Watched()[hwnd];
    if (message == WM_PAINT) {
        const double start = NowMs();
        const LRESULT result = ::CallWindowProcA(events.original, hwnd, message, wParam, lParam);
        const double took = NowMs() - start;
        events.paintMs += took;
        events.paintDurations.push_back(took);
        if (events.inActivation) events.paintInActivationMs += took;
        ++events.paints;
        return result;
    }
    if (message == kFormActivateMessage) {
        const double start = NowMs();
        events.inActivation = true;
        const LRESULT result = ::CallWindowProcA(events.original, hwnd, message, wParam, lParam);
        events.inActivation = false;
        events.activateMs += NowMs() - start;
        ++events.activations;
        return result;
    }
    return ::CallWindowProcA(events.original, hwnd, message, wParam, lParam);
}

void Watch(const ui::Form& form) {
    FormEvents& events = Watched()[form.Handle()];
    events.original = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(form.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchingProc)));
}

// Handles messages until the form has been painted and activated and the queue is
// empty: the moment the program would first wait for the user. False on timeout.
bool PumpUntilShown(const ui::Form& form, int paintsBefore, int activationsBefore) {
    ui::Application& app = ui::Application::Instance();
    const double deadline = NowMs() + 10000;
    const FormEvents& events = Watched()[form.Handle()];
    for (;;) {
        app.ProcessMessages();
        if (events.paints > paintsBefore && events.activations > activationsBefore) return true;
        if (NowMs() > deadline) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

// Records showing a form until it is painted, activated and idle, split into the
// activation handler (without the paints inside it), the paints, and the rest
// (showing the window, the system's messages, waiting for them).
void RecordShowing(Recorder& rec, const std::string& what, const ui::Form& form, const std::function<void()>& show) {
    FormEvents& events = Watched()[form.Handle()];
    const int paints = events.paints, activations = events.activations;
    const double activateBefore = events.activateMs, paintBefore = events.paintMs,
                 paintInActivationBefore = events.paintInActivationMs;
    const double start = NowMs();
    show();
    const double showCall = NowMs() - start;
    const bool shown = PumpUntilShown(form, paints, activations);
    const double total = NowMs() - start;
    if (!shown) {
        std::fprintf(stderr, "startup_bench: %s was not painted and activated within 10 s\n", form.Name().c_str());
        std::exit(1);
    }
    const double activate = events.activateMs - activateBefore;
    const double paint = events.paintMs - paintBefore;
    const double paintInActivation = events.paintInActivationMs - paintInActivationBefore;
    if (rec.Memory()) {
        rec.Add(what + ": shown, painted, activated", 0);
        return;
    }
    // The paint the screen is first seen with; later ones (the window system's
    // expose) mostly copy the back buffer again.
    const double firstPaint = events.paintDurations[paints];
    rec.AddValue(what + ": showing the window (ShowWindow, activation calls)", showCall);
    rec.AddValue(what + ": activation handler (without its paints)", activate - paintInActivation);
    rec.AddValue(what + ": first paint (WM_PAINT)", firstPaint);
    rec.AddValue(what + ": later paints", paint - firstPaint);
    rec.AddValue(what + ": the system's messages, waiting for them",
                 total - showCall - activate - (paint - paintInActivation));
}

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
    rec.Step("the menu's three screens created", [&] { menu.emplace(settings); });
    MainScreen& mainFrm = menu->Main();
    ServiceScreen& ssFrm = menu->Service();
    TrialScreen& tbFrm = menu->Trial();
    rec.Step("start-up switches (2 profile reads)", [&] {
        ssFrm.ApplyStartupSwitches(StartupSwitchOn("ShowUpdate"), StartupSwitchOn("ShowUpdateOption"));
    });
    rec.Step("settings file loaded", [&] { settings.Use(LoadIniFile(kSettingsFile)); });
    if (!settings.File()) {
        std::fprintf(stderr, "startup_bench: no %s beside the program\n", kSettingsFile);
        return 2;
    }
    rec.Step("screens translated", [&] {
        for (ui::Form* form : menu->Screens()) TranslateForms(&form, 1, *settings.File());
    });
    ui::Application& app = ui::Application::Instance();
    rec.Step("application title", [&] { app.SetTitle(settings.GetMiscText("AppTitel")); });
    for (const ui::Form* form : menu->Screens()) Watch(*form);
    // What Application::Run does before it waits: the task-bar entry, then the main form.
    RecordShowing(rec, "main screen", mainFrm, [&] {
        ::ShowWindow(app.Handle(), SW_SHOWNOACTIVATE);
        mainFrm.Show();
    });
    if (rec.Memory())
        rec.AddValue("total: private memory with the main screen idle", PrivateKb());
    else
        rec.AddValue("total: process creation to the main screen idle", MsSinceProcessCreation());
    // The sub-screens as the user opens them: what their first showing costs, and
    // what they keep once hidden again.
    RecordShowing(rec, "service screen opened", ssFrm, [&] { mainFrm.SupportBtnClick(); });
    RecordShowing(rec, "back to the main screen", mainFrm, [&] { ssFrm.BackBtnClick(); });
    RecordShowing(rec, "trial screen opened", tbFrm, [&] { mainFrm.TestPRGBtnClick(); });
    RecordShowing(rec, "back to the main screen again", mainFrm, [&] { tbFrm.BackBtnClick(); });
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
    ULONG_PTR gdiplusToken = 0;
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
    rec.Step("GDI+ start-up", [&] {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr);
    });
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
        ReadRegValue(kLocalMachine, ProductKey(settings.GetMiscText("AppName")), "InstallPath",
                     RegValue::String(""));
    });
    // The first paint, piece by piece, as Form::OnPaint does it.
    winapi::ScopedGetDc windowDc(screen.Handle());
    winapi::UniqueBitmap backBuffer;
    winapi::UniqueMemoryDc memory;
    std::optional<winapi::ScopedSelect> selected;
    const RECT all{0, 0, kScreenWidth, kScreenHeight};
    rec.Step("back buffer 800 x 600 created and filled", [&] {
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
    Gdiplus::GdiplusShutdown(gdiplusToken);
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
