// services_bench.exe [helper_folder]
// Figures of the launch-and-wait loop, printed one per line:
//  - CPU time this process uses while ExecAndWait waits 5 s for sleeper.exe,
//    as a share of one core (the wait must sleep, not spin);
//  - durations of ExecAndWait for quick_exit.exe and this process's handle count
//    before and after 1,000 such launches (the process handle must not leak).
// helper_folder defaults to this program's own folder, where CMake puts the helpers.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "services/Launching.h"
#include "services/ProgramFolder.h"
#include "win/WinTestSupport.h"
#include "ui/Application.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
    FILETIME created, exited, kernel, user;
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto seconds = [](FILETIME t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void MeasureWaitCpu(const std::string& helpers) {
    // The first launch of a process loads the shell's libraries; that is no waiting.
    kestrix::ExecAndWait("open", helpers + "quick_exit.exe", "", "", SW_HIDE, kestrix::test::ProcessAppMessages);
    const double cpuBefore = CpuSeconds();
    const auto start = Clock::now();
    kestrix::ExecAndWait("open", helpers + "sleeper.exe", "5000", "", SW_HIDE, kestrix::test::ProcessAppMessages);
    const double wall = SecondsSince(start);
    const double cpu = CpuSeconds() - cpuBefore;
    std::printf("wait_wall_s %.3f\nwait_cpu_s %.4f\nwait_cpu_percent_of_core %.3f\n", wall, cpu,
                100.0 * cpu / wall);
}

void MeasureLaunches(const std::string& helpers, int launches) {
    const std::string quick = helpers + "quick_exit.exe";
    const int before = kestrix::test::ProcessHandleCount();
    std::vector<double> ms;
    for (int i = 0; i < launches; ++i) {
        const auto start = Clock::now();
        kestrix::ExecAndWait("open", quick, "", "", SW_HIDE, kestrix::test::ProcessAppMessages);
        ms.push_back(SecondsSince(start) * 1000);
    }
    const int after = kestrix::test::ProcessHandleCount();
    std::sort(ms.begin(), ms.end());
    const auto within = std::count_if(ms.begin(), ms.end(), [](double m) { return m < 100; });
    std::printf("launches %d\nhandles_before %d\nhandles_after %d\n", launches, before, after);
    std::printf("launch_ms_min %.1f\nlaunch_ms_median %.1f\nlaunch_ms_max %.1f\nlaunches_under_100ms %d\n",
                ms.front(), ms[ms.size() / 2], ms.back(), static_cast<int>(within));
}

}  // namespace

int main(int argc, char** argv) {
    kestrix::ui::Application::Instance();
    std::string helpers = argc > 1 ? argv[1] : kestrix::ProgramFolder();
    if (!helpers.empty() && helpers.back() != '\\') helpers += '\\';
    MeasureWaitCpu(helpers);
    MeasureLaunches(helpers, 1000);
    return 0;
}
