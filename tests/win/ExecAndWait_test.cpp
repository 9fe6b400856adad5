// Launching through the real shell: helper programs started as child processes,
// with the application's message processing running inside the wait.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "WinTestSupport.h"
#include "services/RegistryReader.h"
#include "services/Launching.h"
#include "ui/Application.h"

namespace kestrix {
namespace {

using Clock = std::chrono::steady_clock;
using test::HelperPath;
using test::MessageWindow;
using test::MillisecondsSince;

// In the private WM_APP range, so the handlers can tell the test's own message from timers and
// other system messages.
constexpr UINT kPosted = WM_APP + 1;

class ExecAndWaitTest : public ::testing::Test {
protected:
    // Asks for the application object before each test, ahead of the waits that are handed
    // test::ProcessAppMessages.
    void SetUp() override { ui::Application::Instance(); }
    // Messages left for this window would leak into the next test.
    static void Drain(HWND window) {
        // The filter takes messages of this window only; 0, 0 sets no limit on the message number.
        // They are dispatched, so the window's handler still runs here: check any counter it
        // changes before draining.
        MSG msg;
        while (::PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
    }
};

// A 200 ms timer can tick about six times in 1200 ms. Windows merges WM_TIMER messages that wait
// in the queue, so the test asks for only four.
TEST_F(ExecAndWaitTest, TimersKeepTickingWhileTheProgramRuns) {
    MessageWindow window;
    int ticks = 0;
    window.onMessage = [&](UINT message, WPARAM) { ticks += message == WM_TIMER; };
    ::SetTimer(window.Handle(), 1, 200, nullptr);
    const auto start = Clock::now();
    ExecAndWait("open", HelperPath("sleeper"), "1200", "", SW_HIDE, test::ProcessAppMessages);
    const double elapsed = MillisecondsSince(start);
    ::KillTimer(window.Handle(), 1);
    EXPECT_GE(elapsed, 1200);
    EXPECT_GE(ticks, 4) << "in " << elapsed << " ms";
}

// The message is in the queue before the launch, so the moment it is handled shows when the wait
// first processes messages. The program runs 400 ms, well past the 100 ms slice; a message not
// handled leaves -1 and fails the check.
TEST_F(ExecAndWaitTest, TheFirstMessagesAreProcessedOnlyAfterAFullSlice) {
    MessageWindow window;
    double handledAt = -1;
    const auto start = Clock::now();
    window.onMessage = [&](UINT message, WPARAM) {
        if (message == kPosted) handledAt = MillisecondsSince(start);
    };
    ::PostMessageA(window.Handle(), kPosted, 0, 0);
    ExecAndWait("open", HelperPath("sleeper"), "400", "", SW_HIDE, test::ProcessAppMessages);
    EXPECT_GE(handledAt, 100);
}

TEST_F(ExecAndWaitTest, AProgramEndingWithinTheFirstSliceProcessesNoMessages) {
    MessageWindow window;
    int handled = 0;
    window.onMessage = [&](UINT message, WPARAM) { handled += message == kPosted; };
    // Only a launch that ended within 100 ms tells. Wine needs 60 to 250 ms to start
    // and end a program, more on a busy machine, so the test tries for a while.
    int telling = 0;
    const auto budget = Clock::now();
    // Ends after three launches that were fast enough, or once 20 seconds are used up. Slower
    // launches are not judged, as messages may rightly be handled during them.
    while (telling < 3 && MillisecondsSince(budget) < 20000) {
        handled = 0;
        ::PostMessageA(window.Handle(), kPosted, 0, 0);
        const auto start = Clock::now();
        ExecAndWait("open", HelperPath("quick_exit"), "", "", SW_HIDE, test::ProcessAppMessages);
        if (MillisecondsSince(start) < 100) {
            ++telling;
            EXPECT_EQ(handled, 0);
        }
        // A fast launch leaves the posted message in the queue; without this the next round would
        // count it as its own.
        Drain(window.Handle());
    }
    // One fast launch is enough for a result; the test is skipped only when there was none.
    if (telling == 0) GTEST_SKIP() << "no launch of quick_exit ended within 100 ms on this machine";
}

TEST_F(ExecAndWaitTest, AMissingFileLetsTheShellReportItThenReturnsAtOnce) {
    // Must exist before the launch, which does not return while the shell's message box is open.
    test::ErrorBoxCloser closer;
    const auto start = Clock::now();
    // The box's modal loop serves every window of its thread; a thread of its own keeps
    // the screens that other tests leave behind from ending it early.
    std::thread([] {
        ExecAndWait("open", test::HelperFolder() + "\\no_such_setup.exe", "", "", SW_SHOWNORMAL, test::ProcessAppMessages);
    }).join();
    const double returnedAt = MillisecondsSince(start);
    ASSERT_TRUE(closer.Closed()) << "the shell showed no message";
    // The limit counts from the closing of the box, since the time until the box appears and is
    // closed says nothing about the wait.
    EXPECT_LT(returnedAt - closer.ClosedAt(), 500);
}

// The inner launch starts from a message handler that the outer wait is running, so both share one
// call stack and the outer one cannot return first. With 300/1500 the outer program ends while the
// inner wait still runs; with 1500/300 the outer wait has to go on after the inner one.
TEST_F(ExecAndWaitTest, AnInnerWaitMustEndBeforeTheOuterReturns) {
    const struct {
        int outerMs;
        int innerMs;
    } cases[] = {{300, 1500}, {1500, 300}};
    for (const auto& c : cases) {
        MessageWindow window;
        const auto start = Clock::now();
        double innerReturnedAt = -1;
        window.onMessage = [&](UINT message, WPARAM) {
            if (message != kPosted) return;
            ExecAndWait("open", HelperPath("sleeper"), std::to_string(c.innerMs), "", SW_HIDE, test::ProcessAppMessages);
            innerReturnedAt = MillisecondsSince(start);
        };
        ::PostMessageA(window.Handle(), kPosted, 0, 0);
        ExecAndWait("open", HelperPath("sleeper"), std::to_string(c.outerMs), "", SW_HIDE, test::ProcessAppMessages);
        const double outerReturnedAt = MillisecondsSince(start);

        ASSERT_GE(innerReturnedAt, 0) << "the inner launch did not run inside the wait";
        // The handler runs only after the outer wait's first 100 ms slice, so an inner program of
        // 1500 ms returns at 1600 ms or later.
        EXPECT_GE(innerReturnedAt, c.innerMs + 100);
        EXPECT_GE(outerReturnedAt, innerReturnedAt);
        EXPECT_GE(outerReturnedAt, c.outerMs);
        // An outer process that ended meanwhile is noticed right after the inner wait.
        if (c.outerMs < c.innerMs) {
            EXPECT_LT(outerReturnedAt - innerReturnedAt, 500);
        }
    }
}

TEST_F(ExecAndWaitTest, RegistryChangesOfTheRunningProgramAreSeenDuringTheWait) {
    const std::string key = "Software\\KestrixTests\\ExecAndWait";
    test::ScopedRegistryValues values(HKEY_LOCAL_MACHINE, key);
    MessageWindow window;
    double seenAt = -1;
    const auto start = Clock::now();
    window.onMessage = [&](UINT message, WPARAM) {
        // Keeps the time of the first sighting; later ticks change nothing.
        if (message != WM_TIMER || seenAt >= 0) return;
        // 0x80000002 is HKEY_LOCAL_MACHINE. Until the helper writes the value, the read gives the
        // empty default, which does not match.
        if (ReadRegValue(0x80000002u, key, "InstallPath", RegValue::String("")).AsString() == "D:\\Product")
            seenAt = MillisecondsSince(start);
    };
    ::SetTimer(window.Handle(), 1, 200, nullptr);
    // The helper writes after 300 ms and stays for 1500 ms more, so the wait lasts at least 1800
    // ms. A value seen at 400 ms, say, leaves far more than the 1000 ms asked for below.
    ExecAndWait("open", HelperPath("reg_writer"), "\"" + key + "\" InstallPath D:\\Product 300 1500", "", SW_HIDE, test::ProcessAppMessages);
    const double returnedAt = MillisecondsSince(start);
    ::KillTimer(window.Handle(), 1);
    ASSERT_GE(seenAt, 300) << "the value never appeared during the wait";
    EXPECT_LT(seenAt + 1000, returnedAt);
}

TEST_F(ExecAndWaitTest, HandleCountStaysFlatOverManyLaunches) {
    // Warms up first, so that handles opened once by the first launches are not counted. One
    // handle lost per launch would then show as 200, far above the allowed 5.
    for (int i = 0; i < 5; ++i) ExecAndWait("open", HelperPath("quick_exit"), "", "", SW_HIDE, test::ProcessAppMessages);
    const int before = test::ProcessHandleCount();
    for (int i = 0; i < 200; ++i) ExecAndWait("open", HelperPath("quick_exit"), "", "", SW_HIDE, test::ProcessAppMessages);
    const int after = test::ProcessHandleCount();
    EXPECT_LE(after - before, 5) << before << " before, " << after << " after";
}

// The file launch_recorder writes: command line, current directory, show command,
// then the arguments.
class LaunchRecord {
public:
    // The recorder inherits the variable from this process and finds its path there. An old file
    // is deleted first, since Lines takes the file's existence as the sign that the recorder ran.
    LaunchRecord() : path_(TempFolder() + "kestrix_launch_record.txt"), variable_("KESTRIX_RECORD", path_) {
        ::DeleteFileA(path_.c_str());
    }
    ~LaunchRecord() { ::DeleteFileA(path_.c_str()); }

    // Waits until the recorder has written its file; empty when it never does.
    std::vector<std::string> Lines(int timeoutMs = 10000) const {
        const auto start = Clock::now();
        while (::GetFileAttributesA(path_.c_str()) == INVALID_FILE_ATTRIBUTES) {
            // With a timeout of 0 this gives up almost at once, which suits a program that must
            // have ended already.
            if (MillisecondsSince(start) > timeoutMs) return {};
            ::Sleep(20);
        }
        std::vector<std::string> lines;
        std::istringstream in(test::ReadWholeFile(path_));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    static std::string TempFolder() {
        char folder[MAX_PATH];
        ::GetTempPathA(sizeof folder, folder);
        // GetTempPathA ends the path with a backslash, so a file name can be appended directly.
        return folder;
    }

private:
    // Must stay declared before variable_, whose initialiser reads it: members are initialised in
    // the order of declaration.
    std::string path_;
    test::ScopedEnvironmentVariable variable_;
};

std::string CurrentDirectory() {
    char folder[MAX_PATH];
    ::GetCurrentDirectoryA(sizeof folder, folder);
    return folder;
}

std::string WithoutTrailingBackslash(std::string path) {
    // A root such as "C:\" has three characters and keeps its backslash, while "C:\Temp\" becomes
    // "C:\Temp", the form in which the current directory is reported.
    if (path.size() > 3 && path.back() == '\\') path.pop_back();
    return path;
}

// An empty directory means that the program starts in the test's own current directory; arguments
// holds what the program should make of parameters.
struct LaunchCase {
    const char* parameters;
    std::string directory;
    WORD show;
    std::vector<std::string> arguments;
    std::string expectedDirectory;
};

std::vector<LaunchCase> LaunchCases() {
    const std::string temp = WithoutTrailingBackslash(LaunchRecord::TempFolder());
    return {
        {"", "", SW_HIDE, {}, CurrentDirectory()},
        {"one \"two three\"", temp, SW_SHOWNORMAL, {"one", "two three"}, temp},
    };
}

void ExpectRecorded(const std::vector<std::string>& lines, const LaunchCase& c) {
    // Also guards begin() + 3 below. A failure leaves only this function, so the caller goes on
    // with its next case.
    ASSERT_GE(lines.size(), 3u) << "the recorder did not run";
    // Ignores case, as Windows paths do.
    EXPECT_EQ(::lstrcmpiA(lines[1].c_str(), c.expectedDirectory.c_str()), 0) << lines[1];
    EXPECT_EQ(lines[2], std::to_string(c.show));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), c.arguments) << lines[0];
}

TEST_F(ExecAndWaitTest, ParametersDirectoryAndShowReachTheProgram) {
    for (const LaunchCase& c : LaunchCases()) {
        const LaunchRecord record;
        ExecAndWait("open", HelperPath("launch_recorder"), c.parameters, c.directory, c.show, test::ProcessAppMessages);
        ExpectRecorded(record.Lines(0), c);  // written before the wait returned
    }
}

TEST(ShellOpen, HandsTheProgramToTheShellAndGoesOn) {
    for (const LaunchCase& c : LaunchCases()) {
        const LaunchRecord record;
        // Empty texts are passed as null here, so the cases also cover a call without parameters
        // or directory.
        const char* parameters = *c.parameters ? c.parameters : nullptr;
        const char* directory = c.directory.empty() ? nullptr : c.directory.c_str();
        ShellOpen(nullptr, HelperPath("launch_recorder").c_str(), parameters, directory, c.show);
        // ShellOpen does not wait for the program, so this uses the default timeout of 10 seconds.
        ExpectRecorded(record.Lines(), c);
    }
    const auto start = Clock::now();
    ShellOpen(nullptr, HelperPath("sleeper").c_str(), "3000", nullptr, SW_HIDE);
    // The program sleeps 3000 ms, so a return within 1500 ms shows that nobody waited for it.
    EXPECT_LT(MillisecondsSince(start), 1500);
}

}  // namespace
}  // namespace kestrix
