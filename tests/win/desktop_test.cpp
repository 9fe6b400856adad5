// The menu among other windows: closing by the system, the place a sub-screen
// first appears at, the look once a wait is over, and a second copy.
#include <gtest/gtest.h>
#include <windows.h>

#include "services/RegistryReader.h"
#include "services/SingleInstance.h"
#include "ui/Application.h"
#include "winapi/Scoped.h"
#include "ScreensFixture.h"

namespace kestrix {
namespace {

using namespace kestrix::test;

RECT WindowRect(const ui::Form& form) {
    RECT r{};
    ::GetWindowRect(form.Handle(), &r);
    return r;
}

// Removes a quit request that closing the main screen posted, so that it cannot
// end anything else of the test process; true when there was one.
bool TakeQuitRequest() {
    MSG msg;
    return ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

class DesktopTest : public ScreensTest {
protected:
    void SetUp() override {
        UseSettings("Produktregistrieren=Register now\nOnlineShop=Shop online\nPRGTestBtnFontSize=16\nCaptionSize=16");
        main.Show();  // centred at its first showing, then moved
        main.SetLeft(130);
        main.SetTop(70);
        ui::Application::Instance().ProcessMessages();
    }
};

TEST_F(DesktopTest, SystemCloseOfASubScreenActsAsItsBackButton) {
    for (ui::Form* sub : {static_cast<ui::Form*>(&tb), static_cast<ui::Form*>(&ss)}) {
        SCOPED_TRACE(sub->Name());
        if (sub == &tb) main.OnTrialsClicked(); else main.OnServiceClicked();
        ui::Application::Instance().ProcessMessages();
        sub->SetLeft(210);
        sub->SetTop(95);
        ::SendMessageA(sub->Handle(), WM_CLOSE, 0, 0);
        EXPECT_FALSE(sub->Visible());
        EXPECT_TRUE(main.Visible()) << "the program must not be left without a window";
        EXPECT_EQ(main.Left(), 210);
        EXPECT_EQ(main.Top(), 95);
        EXPECT_FALSE(TakeQuitRequest());
    }
}

TEST_F(DesktopTest, SystemCloseOfTheMainScreenEndsTheMenu) {
    ::SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(TakeQuitRequest());
}

// Records where a window stands when it is told that it is being shown.
struct ShowWatch {
    static inline HWND watched = nullptr;
    static inline RECT atShow{-1, -1, -1, -1};
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && message->hwnd == watched && message->message == WM_SHOWWINDOW && message->wParam)
            ::GetWindowRect(watched, &atShow);
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
};

TEST_F(DesktopTest, SubScreenStandsAtTheMainScreensPlaceWhenItIsShown) {
    for (ui::Form* sub : {static_cast<ui::Form*>(&tb), static_cast<ui::Form*>(&ss)}) {
        SCOPED_TRACE(sub->Name());
        sub->SetLeft(0);
        sub->SetTop(0);
        ShowWatch::watched = sub->Handle();
        ShowWatch::atShow = RECT{-1, -1, -1, -1};
        HHOOK hook = ::SetWindowsHookExA(WH_CALLWNDPROC, &ShowWatch::Hook, nullptr, ::GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
        if (sub == &tb) main.OnTrialsClicked(); else main.OnServiceClicked();
        ::UnhookWindowsHookEx(hook);
        EXPECT_EQ(ShowWatch::atShow.left, 130);
        EXPECT_EQ(ShowWatch::atShow.top, 70);
        ::SendMessageA(sub->Handle(), WM_CLOSE, 0, 0);
        ui::Application::Instance().ProcessMessages();
    }
}

class PointerAfterWaitTest : public DesktopTest {
protected:
    // The pointer to client point x,y of the main screen.
    void PointAt(int x, int y) {
        const RECT r = WindowRect(main);
        ::SetCursorPos(r.left + x, r.top + y);
    }
    void SetUp() override {
        DesktopTest::SetUp();
        main.registerButton.SetEnabled(true);
        PointAt(200, 182 + 26);
        main.RefreshHover();
        ASSERT_EQ(main.PointedAtControl(), &main.registerButton) << "the pointer must be over Reg to begin with";
        ASSERT_EQ(main.infoText.Caption(), "Register now");
        main.SetEnabled(false);  // as while the registration program runs
    }
    void TearDown() override {
        ::SetCursorPos(0, 0);
        DesktopTest::TearDown();
    }
};

TEST_F(PointerAfterWaitTest, PointerGoneMeanwhileRestsTheScreen) {
    const RECT r = WindowRect(main);
    ::SetCursorPos(r.right + 40, r.bottom + 40);
    main.SetEnabled(true);
    EXPECT_EQ(main.PointedAtControl(), nullptr);
    EXPECT_EQ(main.infoText.Caption(), "") << "Reg's leave did not run";
}

TEST_F(PointerAfterWaitTest, PointerOnAnotherButtonGivesThatButtonsFeedback) {
    PointAt(200, 352 + 26);
    main.SetEnabled(true);
    EXPECT_EQ(main.PointedAtControl(), &main.shopButton);
    EXPECT_EQ(main.infoText.Caption(), "Shop online");
}

TEST_F(PointerAfterWaitTest, PointerStillThereKeepsTheLook) {
    main.SetEnabled(true);
    EXPECT_EQ(main.PointedAtControl(), &main.registerButton);
    EXPECT_EQ(main.infoText.Caption(), "Register now");
}

// A string value that a setup rewrote longer between the size query and the read.
TEST(RegistryStringTest, ValueThatGrewSinceItsSizeWasAskedIsReadWhole) {
    const char* path = "Software\\KestrixTest\\GrowingValue";
    HKEY raw = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &raw, nullptr),
              ERROR_SUCCESS);
    winapi::UniqueRegKey key(raw);
    const std::string longer = "C:\\Program Files\\A product with a long name\\";
    ::RegSetValueExA(key.Get(), "InstallPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(longer.c_str()),
                     static_cast<DWORD>(longer.size() + 1));
    EXPECT_EQ(ReadRegString(key.Get(), "InstallPath", 4), longer);
    EXPECT_EQ(ReadRegString(key.Get(), "InstallPath", 400), longer) << "a value that shrank";
    key.Reset();
    ::RegDeleteKeyA(HKEY_CURRENT_USER, path);
}

// A mutex that this process may not open stands for a first copy started with
// other rights.
TEST(SingleInstanceTest, MutexThatCannotBeOpenedMeansAnotherCopy) {
    SECURITY_DESCRIPTOR descriptor;
    ASSERT_TRUE(::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION));
    ACL empty;
    ASSERT_TRUE(::InitializeAcl(&empty, sizeof empty, ACL_REVISION));
    ASSERT_TRUE(::SetSecurityDescriptorDacl(&descriptor, TRUE, &empty, FALSE));  // grants nothing to anyone
    SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
    const char* name = "KestrixTest denied mutex";
    winapi::UniqueHandle first(::CreateMutexA(&attributes, TRUE, name));
    ASSERT_TRUE(first);
    winapi::UniqueHandle probe(::OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name));
    if (probe || ::GetLastError() != ERROR_ACCESS_DENIED)
        GTEST_SKIP() << "this system lets the owner open a mutex whose list grants nothing";
    EXPECT_TRUE(AnotherCopyRuns(name));
    EXPECT_FALSE(AnotherCopyRuns("KestrixTest free mutex")) << "a free name is claimed";
    EXPECT_TRUE(AnotherCopyRuns("KestrixTest free mutex")) << "and then seen as taken";
}

}  // namespace
}  // namespace kestrix
