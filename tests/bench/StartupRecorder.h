// Timing and memory records of start-up steps, and watching a form's activation
// and paints from outside, for the start-up benchmark.
#pragma once
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/FormMessages.h"

namespace kestrix::bench {

// The forms post this to themselves on activation; their OnTakeOver runs in it.
inline constexpr UINT kFormActivateMessage = ui::form_messages::kActivate;

inline double NowMs() {
    LARGE_INTEGER count, frequency;
    ::QueryPerformanceCounter(&count);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

inline ULONGLONG Ticks(FILETIME t) {
    return static_cast<ULONGLONG>(t.dwHighDateTime) << 32 | t.dwLowDateTime;
}

// Milliseconds from the process's creation to now, on the system clock.
inline double MsSinceProcessCreation() {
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
inline long PrivateKb() {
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
    double activateMs = 0;  // time spent in the activation message(s) that ran OnTakeOver
    double paintMs = 0;     // time spent in WM_PAINT
    std::vector<double> paintDurations;
    int paints = 0;
    int activations = 0;
    bool inActivation = false;
    double paintInActivationMs = 0;
};

inline std::map<HWND, FormEvents>& Watched() {
    static std::map<HWND, FormEvents> watched;
    return watched;
}

inline LRESULT CALLBACK WatchingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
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

inline void Watch(const ui::Form& form) {
    FormEvents& events = Watched()[form.Handle()];
    events.original = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(form.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchingProc)));
}

// Handles messages until the form has been painted and activated and the queue is
// empty: the moment the program would first wait for the user. False on timeout.
inline bool PumpUntilShown(const ui::Form& form, int paintsBefore, int activationsBefore) {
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
inline void RecordShowing(Recorder& rec, const std::string& what, const ui::Form& form, const std::function<void()>& show) {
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

}  // namespace kestrix::bench
