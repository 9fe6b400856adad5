// The click handlers' launches: what reaches the started program, and the state of
// the screens and the cursor around the wait.
#include <gtest/gtest.h>
#include <windows.h>

#include "ui/Application.h"
#include "ScreensFixture.h"
#include "WinTestSupport.h"

namespace kestrix {
namespace {

using namespace kestrix::test;

// What launch_recorder.exe wrote: command line, current directory, show, arguments.
// A record that never came is empty and compares unequal to any expected one.
struct Record {
    static constexpr std::size_t kArgumentsStart = 3;
    std::vector<std::string> lines;
    std::string Directory() const { return lines.size() > 1 ? lines[1] : std::string(); }
    // A started program without arguments leaves exactly three lines and gives an empty list;
    // fewer lines give the marker text instead, so a launch that failed cannot pass for one
    // without arguments.
    std::vector<std::string> Arguments() const {
        if (lines.size() < kArgumentsStart) return {"(no record)"};
        return {lines.begin() + kArgumentsStart, lines.end()};
    }
};

class ClicksTest : public ScreensTest {
protected:
    void SetUp() override {
        recordFile = ProgramFolder() + "clicks_test.record";
        ::DeleteFileA(recordFile.c_str());
        // Set in this process's own environment, which a started program inherits; that is how the
        // recorder learns where to write. It is an optional because the path is known only here,
        // not when the fixture is constructed.
        record.emplace("KESTRIX_RECORD", recordFile);
    }
    void TearDown() override {
        ::DeleteFileA(recordFile.c_str());
        ScreensTest::TearDown();
    }

    Record ReadRecord() {
        Record r;
        std::istringstream in(ReadWholeFile(recordFile));
        for (std::string line; std::getline(in, line);) {
            // getline splits at the line feed only, so the carriage return of a Windows line end
            // would otherwise stay in the text and spoil every comparison. Empty lines are kept,
            // since an empty argument counts too.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            r.lines.push_back(line);
        }
        return r;
    }

    // Runs work while a thread timer samples what the user would see during the wait.
    void DuringTheWait(const std::function<void()>& work, const std::function<void()>& sample) {
        sampler = sample;
        samples = 0;
        // The callback runs only when this thread dispatches messages, so samples are taken only
        // if work pumps them while it waits. For the same reason it is early enough to set current
        // on the next line.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &Sample);
        current = this;
        work();
        ::KillTimer(nullptr, timer);
    }

    // A timer procedure: CALLBACK, which a lambda is not in a 32-bit program.
    static void CALLBACK Sample(HWND, UINT, UINT_PTR, DWORD) {
        current->sampler();
        ++current->samples;
    }

    std::string recordFile;
    std::optional<ScopedEnvironmentVariable> record;
    std::function<void()> sampler;
    int samples = 0;
    // A timer procedure gets no user pointer, so the running test is reached through this static.
    static ClicksTest* current;
};

ClicksTest* ClicksTest::current = nullptr;

TEST_F(ClicksTest, InstallModeRunsTheSetupFromTheDiscFolderAndWaits) {
    // StartAppFile names a different program, so a record with the setup's arguments shows which
    // of the two was run.
    UseSettings("SetupFile=launch_recorder.exe\nSetupParameter=/S {app}\nStartAppFile=never.exe");
    ::SetCurrentDirectoryA("C:\\");
    main.installButton.SetCaption("Install it");
    main.OnInstallClicked();
    // Read without polling: the handler returns only after the setup has ended, so the record must
    // be there by now.
    const Record r = ReadRecord();
    EXPECT_EQ(r.Arguments(), (std::vector<std::string>{"/S", "{app}"})) << "setup parameters are not expanded";
    EXPECT_EQ(r.Directory() + "\\", ProgramFolder());
    EXPECT_TRUE(main.Enabled());
    EXPECT_EQ(ui::Application::Instance().CurrentCursor(), ui::Cursor::Default);
}

TEST_F(ClicksTest, MainScreenIsDisabledAndBusyWhileTheSetupRuns) {
    UseSettings("SetupFile=sleeper.exe\nSetupParameter=600");
    main.installButton.SetCaption("Install it");
    // One wrong sample turns a flag false for good.
    bool alwaysDisabled = true, alwaysBusy = true;
    DuringTheWait([&] { main.OnInstallClicked(); },
                  [&] {
                      alwaysDisabled = alwaysDisabled && !main.Enabled();
                      alwaysBusy = alwaysBusy && ui::Application::Instance().CurrentCursor() == ui::Cursor::HourGlass;
                  });
    // Without samples both flags would keep their initial true, so this count is what gives the
    // two checks below their meaning.
    EXPECT_GT(samples, 3) << "timers keep firing during the wait";
    EXPECT_TRUE(alwaysDisabled);
    EXPECT_TRUE(alwaysBusy);
    EXPECT_TRUE(main.Enabled());
}

TEST_F(ClicksTest, StartModeOpensTheExpandedProductAndEndsTheProgram) {
    // A fixed value makes the expansion predictable on any machine: {win}\x becomes C:\windows\x.
    ScopedEnvironmentVariable windir("WinDir", std::string("C:\\windows"));
    UseSettings("StartAppFile=" + HelperPath("launch_recorder") + "\nStartParameter=-open {win}\\x");
    main.installButton.SetCaption("Start it");
    main.OnInstallClicked();
    // PM_REMOVE takes the quit message off the queue, so it cannot end a message loop of a later
    // test.
    MSG quit;
    EXPECT_TRUE(::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "closing the main screen ends the loop";
    // The start is not waited for: it gets as long as an emulated 32-bit start beside
    // the other sessions could need.
    for (int i = 0; i < 600 && ::GetFileAttributesA(recordFile.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) ::Sleep(50);
    // The polling above stops once the file exists, or after 600 times 50 ms, which is 30 seconds;
    // with no file by then, the comparison fails on the marker text.
    EXPECT_EQ(ReadRecord().Arguments(), (std::vector<std::string>{"-open", "C:\\windows\\x"}));
}

TEST_F(ClicksTest, RegistrationRunsTheExpandedProgramAndAnEmptyOneNothing) {
    ScopedEnvironmentVariable common("CommonProgramFiles", std::string("C:\\Common"));
    UseSettings("RegBtnFunc=" + HelperPath("launch_recorder") + "\nRegBtnFuncParam={cf}\\reg.dat");
    main.OnRegisterClicked();
    EXPECT_EQ(ReadRecord().Arguments(), (std::vector<std::string>{"C:\\Common\\reg.dat"}));
    EXPECT_TRUE(main.Enabled());

    ::DeleteFileA(recordFile.c_str());
    // The parameter stays filled, so the empty program name alone must prevent the launch. The
    // first launch's record had to be deleted before this, or the file check below would find it.
    UseSettings("RegBtnFunc=\nRegBtnFuncParam=x");
    main.OnRegisterClicked();
    EXPECT_EQ(::GetFileAttributesA(recordFile.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(main.Enabled());
    EXPECT_EQ(ui::Application::Instance().CurrentCursor(), ui::Cursor::Default);
}

TEST_F(ClicksTest, UpdateCheckerRunsInTheDiscFolderAndLeavesTheScreenUsable) {
    // The two parameters differ so that the recorded arguments tell which was used: the option's
    // click must pass the second, split at its space into two arguments.
    UseSettings("UpdateCheckerFile=" + HelperPath("launch_recorder") +
                "\nUpdateCheckerParameter1=/check\nUpdateCheckerParameter2=/check /beta");
    ::SetCurrentDirectoryA("C:\\");
    ss.OnUpdateOptionClicked();
    Record r = ReadRecord();
    EXPECT_EQ(r.Arguments(), (std::vector<std::string>{"/check", "/beta"}));
    EXPECT_EQ(r.Directory() + "\\", ProgramFolder());

    UseSettings("UpdateCheckerFile=" + HelperPath("sleeper") + "\nUpdateCheckerParameter1=500");
    bool alwaysEnabled = true;
    DuringTheWait([&] { ss.OnUpdateClicked(); }, [&] { alwaysEnabled = alwaysEnabled && ss.Enabled(); });
    EXPECT_TRUE(alwaysEnabled) << "the service screen is not disabled around its wait";
}

}  // namespace
}  // namespace kestrix
