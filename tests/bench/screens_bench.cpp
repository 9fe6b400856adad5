// Timings of the screens under Wine, printed as figures and ratios measured in
// one run: a full repaint against drawing the background alone, a hover that
// loads a bubble picture against the bare decode of the same file, and that hover
// at 200 % display scale against 100 %; the hover again once the pictures are
// read ahead.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "screens/HoverSound.h"
#include "screens/Menu.h"
#include "screens/ScreenParts.h"
#include "services/MediaCheck.h"
#include "ui/Application.h"
#include "services/ProgramFolder.h"
#include "services/RegistryReader.h"
#include "startup/Settings.h"
#include "winapi/Scoped.h"

using namespace kestrix;

namespace {

// Microseconds of one run of work, after what it needs first (or nothing), untimed.
double Microseconds(const std::function<void()>& work, const std::function<void()>& before = nullptr) {
    if (before) before();
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// The median of runs timings of work, each after what it needs first (or nothing), untimed.
double MedianMicroseconds(int runs, const std::function<void()>& work, const std::function<void()>& before = nullptr) {
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) samples.push_back(Microseconds(work, before));
    return Median(std::move(samples));
}

// Medians of a and b measured in alternation, so that a busy machine slows both alike;
// before each run, untimed, what that side needs first (or nothing).
std::pair<double, double> MedianPair(int runs, const std::function<void()>& a, const std::function<void()>& b,
                                     const std::function<void()>& beforeA = nullptr,
                                     const std::function<void()>& beforeB = nullptr) {
    std::vector<double> first, second;
    for (int i = 0; i < runs; ++i) {
        first.push_back(Microseconds(a, beforeA));
        second.push_back(Microseconds(b, beforeB));
    }
    return {Median(std::move(first)), Median(std::move(second))};
}

// A window paints only what of it the display shows, so a figure is worth something
// only for a window of its full size wholly on the display.
void RequireWhollyShown(const ui::Form& form, LONG width, LONG height) {
    RECT r{};
    ::GetWindowRect(form.Handle(), &r);
    if (r.right - r.left == width && r.bottom - r.top == height && r.left >= 0 && r.top >= 0 &&
        r.right <= ::GetSystemMetrics(SM_CXSCREEN) && r.bottom <= ::GetSystemMetrics(SM_CYSCREEN))
        return;
    std::fprintf(stderr, "screens_bench: %s is %ld x %ld at %ld,%ld, not %ld x %ld wholly on the %d x %d display\n",
                 form.Name().c_str(), r.right - r.left, r.bottom - r.top, r.left, r.top, width, height,
                 ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    std::exit(1);
}

void Report(const char* what, double measured, const char* against, double base, double limit) {
    const double ratio = measured / base;
    std::printf("%-44s %9.1f us   %-28s %9.1f us   ratio %.2f (limit %.1f) %s\n", what, measured, against, base, ratio,
                limit, ratio <= limit ? "ok" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: screens_bench <picture folder below the program's folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const winapi::ScopedCom com;  // as the program's thread has it: pictures are decoded through COM
    const Settings settings(
        MemIniFile::Parse("[Misc]\nBrowserStdImagePath=" + folder + "\nProduktregistrieren=Register"));
    Menu menu(settings);
    MainScreen& main = menu.Main();
    main.Show();
    main.ShowRestingPicture();
    main.UpdateNow();

    winapi::ScopedGetDc screen(main.Handle());
    winapi::UniqueMemoryDc dc(::CreateCompatibleDC(screen.Get()));
    winapi::UniqueBitmap bitmap(::CreateCompatibleBitmap(screen.Get(), 800, 600));
    winapi::ScopedSelect select(dc.Get(), bitmap.Get());
    const RECT all{0, 0, 800, 600};
    constexpr int kRuns = 60;

    // Each window timed stands wholly on the display (RequireWhollyShown) and, before
    // each of its runs, is brought to the top of the windows it shares the display
    // with, what that uncovers painted, untimed.
    const auto onTop = [](ui::Form& form) {
        return [&form] {
            ::SetWindowPos(form.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            form.UpdateNow();
        };
    };

    // The yardstick: a screen that holds only the background picture, in the menu's place.
    ui::Form backgroundOnly("BackgroundOnly", 800, 600);
    backgroundOnly.Add<ui::Image>("BGImage", RECT{0, 0, 800, 600}).SetPicture(LoadBackgroundPicture());
    backgroundOnly.Show();
    backgroundOnly.SetLeft(main.Left());
    backgroundOnly.SetTop(main.Top());
    RequireWhollyShown(main, 800, 600);
    RequireWhollyShown(backgroundOnly, 800, 600);
    // Everything drawn again and put on the screen.
    const auto redraw = [](ui::Form& form) {
        form.InvalidateRect(RECT{0, 0, 800, 600});
        form.UpdateNow();
    };
    const auto [fullRepaint, background] = MedianPair(kRuns, [&] { redraw(main); }, [&] { redraw(backgroundOnly); },
                                                      onTop(main), onTop(backgroundOnly));
    Report("full repaint of the main screen", fullRepaint, "background alone", background, 2.0);
    backgroundOnly.Hide();
    onTop(main)();
    // Drawing every control again in memory, as after a change of all of them.
    const auto [rerender, background2] =
        MedianPair(kRuns, [&] { main.PaintTo(dc.Get(), all); }, [&] { main.background.Paint(dc.Get()); });
    Report("all controls drawn again (in memory)", rerender, "background alone (in memory)", background2, 2.0);

    const std::string picture = ProgramFolder() + folder + "\\registry.jpg";
    // Wine hands this loop's drawing to the display at the end of each paint, as it
    // does for a thread that has not found its queue empty for 50 ms. Handed over at
    // an empty queue instead, as between a moving pointer's messages, the picture load
    // timed next came out 6-14 % slower and the hover read 1.32-1.43; with 2 ms between
    // all runs the hover read 1.48-1.58 handed over either way.
    const auto hoverEnter = [&] {
        main.OnPointedAt(main.registerButton);
        main.UpdateNow();  // paints what the hover invalidated
    };
    const auto [hover, decode] = MedianPair(kRuns, hoverEnter, [&] { ui::Picture::LoadFromFile(picture); });
    Report("hover enter to painted bubble (414 x 404)", hover, "picture load", decode, 1.5);
    std::printf("of which the paint alone (the pointing and its decode untimed before it) %.1f us\n",
                MedianMicroseconds(kRuns, [&] { main.UpdateNow(); }, [&] { main.OnPointedAt(main.registerButton); }));

    // The same hover at 200 % display scale (bubble 828 x 808, glyph and caption at
    // twice the size), on a second menu that fills the display, in alternation.
    Menu scaledMenu(settings);
    MainScreen& scaled = scaledMenu.Main();
    scaled.Show();  // at its monitor's scale, so the scale is set after it
    for (ui::Form* form : scaledMenu.Screens()) form->SetDpi(192);
    RequireWhollyShown(scaled, 1600, 1200);
    scaled.ShowRestingPicture();
    scaled.UpdateNow();
    const auto scaledHoverEnter = [&] {
        scaled.OnPointedAt(scaled.registerButton);
        scaled.UpdateNow();
    };
    const auto [hover200, hover100] = MedianPair(kRuns, scaledHoverEnter, hoverEnter, onTop(scaled), onTop(main));
    Report("hover enter at 200 % (bubble 828 x 808)", hover200, "the same hover at 100 %", hover100, 2.0);
    const auto [repaint200, repaint100] = MedianPair(20, [&] {
        scaled.InvalidateRect(RECT{0, 0, 1600, 1200});
        scaled.UpdateNow();
    }, [&] { redraw(main); }, onTop(scaled), onTop(main));
    Report("full repaint at 200 % (1600 x 1200)", repaint200, "full repaint at 100 %", repaint100, 4.0);
    scaled.Hide();
    main.Show();
    main.UpdateNow();

    // The hover once the pictures are read ahead, as the program has them from its
    // first idle moments on: decoded from memory, no file read.
    menu.ReadPicturesAhead();
    while (ui::Application::Instance().RunIdleTask()) {
    }
    const auto [hoverAhead, load] = MedianPair(kRuns, hoverEnter, [&] { ui::Picture::LoadFromFile(picture); });
    Report("hover enter, pictures read ahead", hoverAhead, "picture load", load, 1.5);
    std::printf("per control at 200 %%:\n");
    for (ui::Component* c : scaled.Components())
        if (auto* control = dynamic_cast<ui::Control*>(c))
            std::printf("  %-12s %8.1f us\n", control->Name().c_str(),
                        MedianMicroseconds(20, [&] { control->Paint(dc.Get()); }));

    std::printf("per control:\n");
    for (ui::Component* c : main.Components())
        if (auto* control = dynamic_cast<ui::Control*>(c))
            std::printf("  %-12s %8.1f us\n", control->Name().c_str(),
                        MedianMicroseconds(20, [&] { control->Paint(dc.Get()); }));
    // The hover's sound asks the system for its devices on every hover; under Wine
    // without a sound device that alone is a large share of a hover, which is why a
    // thread of the system's pool asks and the hover only hands it the request.
    HoverSound sound(ui::Application::Instance().Module());
    const auto taken = [&](long before) {
        while (sound.Taken() == before) ::Sleep(0);
    };
    std::vector<double> requests;
    for (int i = 0; i < 20; ++i) {
        const long before = sound.Taken();
        requests.push_back(Microseconds([&] { sound.Play(); }));
        taken(before);
    }
    std::printf("hover sound: the request %.1f us, the device question on the pool's thread %.1f us\n",
                Median(std::move(requests)), MedianMicroseconds(20, [&] {
                    const long before = sound.Taken();
                    sound.Play();
                    taken(before);
                }));
    // One watch run that sees no change, against its three system queries made alone.
    main.WatchInstallation();
    const auto [watch, queries] = MedianPair(200, [&] { main.WatchInstallation(); }, [&] {
        DiskInDrive(ProgramFolder()[0]);
        ::GetFileAttributesA((ProgramFolder() + folder + "\\product.jpg").c_str());
        ReadRegValue(kLocalMachine, ProductKey(settings.GetMiscText(catalog::key::AppName)), "InstallPath",
                     RegValue::String(""));
    });
    Report("watch run without a change", watch, "its queries alone", queries, 1.2);

    // What a hover repaints: the union of the invalidated rectangles.
    main.ShowRestingPicture();
    main.UpdateNow();
    main.OnPointedAt(main.registerButton);
    RECT update{};
    ::GetUpdateRect(main.Handle(), &update, FALSE);
    std::printf("hover repaint area: %ld x %ld at %ld,%ld (of 800 x 600)\n", update.right - update.left,
                update.bottom - update.top, update.left, update.top);
    main.UpdateNow();
    return 0;
}
