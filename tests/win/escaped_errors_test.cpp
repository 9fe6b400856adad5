// What happens when something fails where the system called us: a failing paint
// gives the error box once and the screen keeps answering, a screen reader's
// question whose work fails gets a failure code, and a screen that could not be
// made is made again when it is next needed.
#include <gtest/gtest.h>
#include <windows.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include "screens/Menu.h"
#include "ui/Form.h"
#include "WinTestSupport.h"

namespace kestrix {
namespace {

using test::ErrorBoxCloser;

// A control whose next paints fail.
class FailingPaint final : public ui::Control {
public:
    FailingPaint(ui::Form& owner, std::string name, RECT bounds) : Control(owner, std::move(name), bounds) {}
    void Paint(HDC) const override {
        ++paints;
        if (failures > 0) {
            --failures;
            throw std::runtime_error("Zeichnen misslungen");
        }
    }
    mutable int failures = 0;
    mutable int paints = 0;
};

void PumpFor(int ms) {
    const auto start = std::chrono::steady_clock::now();
    while (test::MillisecondsSince(start) < ms) {
        ui::Application::Instance().ProcessMessages();
        ::Sleep(10);
    }
}

TEST(EscapedErrorTest, APaintThatFailsShowsTheErrorBoxAndTheScreenGoesOn) {
    ui::Form form("FailingFrm", 200, 100);
    FailingPaint& control = form.Add<FailingPaint>("Failing", RECT{10, 10, 60, 40});
    control.failures = 1;
    {
        ErrorBoxCloser closer;
        form.Show();
        ::UpdateWindow(form.Handle());  // the paint, and the box it brings, happen here
        ASSERT_TRUE(closer.Closed()) << "no error box";
        EXPECT_EQ(closer.Text(), "Zeichnen misslungen.");
    }
    // The screen still answers, and paints again when asked.
    PumpFor(200);
    const int before = control.paints;
    ::InvalidateRect(form.Handle(), nullptr, FALSE);
    ::UpdateWindow(form.Handle());
    EXPECT_GT(control.paints, before);
    DWORD_PTR result = 0;
    EXPECT_TRUE(::SendMessageTimeoutW(form.Handle(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result));
    form.Hide();
}

BOOL CALLBACK CountOwnBox(HWND window, LPARAM count) {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    char className[16] = {};
    ::GetClassNameA(window, className, sizeof className);
    if (pid == ::GetCurrentProcessId() && std::strcmp(className, "#32770") == 0 && ::IsWindowVisible(window)) {
        ++*reinterpret_cast<int*>(count);
    }
    return TRUE;
}

int OwnBoxes() {
    int count = 0;
    ::EnumWindows(&CountOwnBox, reinterpret_cast<LPARAM>(&count));
    return count;
}

BOOL CALLBACK CloseOwnBox(HWND window, LPARAM) {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    char className[16] = {};
    ::GetClassNameA(window, className, sizeof className);
    if (pid == ::GetCurrentProcessId() && std::strcmp(className, "#32770") == 0) ::PostMessageA(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

TEST(EscapedErrorTest, WhileTheBoxIsUpFurtherFailuresShowNoBoxOfTheirOwn) {
    ui::Form form("FailingFrm", 200, 100);
    FailingPaint& control = form.Add<FailingPaint>("Failing", RECT{10, 10, 60, 40});
    control.failures = 1000;  // a control that cannot paint at all
    form.Show();
    // While the first box is up, the screen is asked to paint again and again, as a
    // box moved over it would make it: each failure is answered, none stacks a box.
    int mostBoxes = 0;
    std::thread user([&] {
        const auto start = std::chrono::steady_clock::now();
        while (OwnBoxes() == 0 && test::MillisecondsSince(start) < 10000) ::Sleep(20);
        for (int i = 0; i < 10; ++i) {
            ::InvalidateRect(form.Handle(), nullptr, FALSE);
            ::Sleep(40);
            mostBoxes = std::max(mostBoxes, OwnBoxes());
        }
        while (OwnBoxes() > 0 && test::MillisecondsSince(start) < 20000) {
            ::EnumWindows(&CloseOwnBox, 0);
            ::Sleep(50);
        }
    });
    ::UpdateWindow(form.Handle());
    user.join();
    const int paintsWhileUp = control.paints;
    EXPECT_EQ(mostBoxes, 1);
    EXPECT_GT(paintsWhileUp, 1) << "the screen was not painted again while the box was up";
    control.failures = 0;
    form.Hide();
}

TEST(EscapedErrorTest, AReaderQuestionWhoseWorkFailsGetsAFailureCode) {
    ui::Form form("ReaderFrm", 200, 100);
    FailingPaint& control = form.Add<FailingPaint>("Described", RECT{10, 10, 60, 40});
    IAccessible* object = nullptr;
    ASSERT_EQ(::AccessibleObjectFromWindow(form.Handle(), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&object)),
              S_OK);
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = 1;
    const struct {
        const char* failure;
        std::function<std::string()> description;
        HRESULT expected;
    } cases[] = {
        {"an error", [] () -> std::string { throw std::runtime_error("kaputt"); }, E_FAIL},
        {"no memory", [] () -> std::string { throw std::bad_alloc(); }, E_OUTOFMEMORY},
        {"none", [] { return std::string("Beschreibung"); }, S_OK},
    };
    for (const auto& c : cases) {
        control.Description = c.description;
        BSTR text = nullptr;
        EXPECT_EQ(object->get_accDescription(child, &text), c.expected) << c.failure;
        if (text) ::SysFreeString(text);
    }
    long count = 0;
    EXPECT_EQ(object->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 1);
    object->Release();
}

// Cancels the creation of windows named by its text while it lives (a real reason a
// window cannot be made: the system's hooks may refuse one).
class RefuseWindow {
public:
    explicit RefuseWindow(const char* text) {
        text_ = text;
        hook_ = ::SetWindowsHookExW(WH_CBT, &Decide, nullptr, ::GetCurrentThreadId());
    }
    ~RefuseWindow() { ::UnhookWindowsHookEx(hook_); }
    RefuseWindow(const RefuseWindow&) = delete;
    RefuseWindow& operator=(const RefuseWindow&) = delete;

private:
    static LRESULT CALLBACK Decide(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND) {
            const CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
            if (create->lpszName && winapi::Narrow(create->lpszName) == text_) return 1;
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline std::string text_;
    HHOOK hook_;
};

TEST(EscapedErrorTest, ASubScreenThatCouldNotBeMadeIsMadeAtItsNextUse) {
    Settings settings;
    Menu menu(settings);
    {
        const RefuseWindow refuse("TBFrm");
        EXPECT_ANY_THROW(menu.MakeSubScreens());
        EXPECT_FALSE(menu.SubScreensMade());
    }
    // A later click on Test asks for the trial screen: it is made now.
    EXPECT_EQ(menu.Trial().Name(), "TBFrm");
    EXPECT_TRUE(::IsWindow(menu.Trial().Handle()));
    EXPECT_TRUE(menu.SubScreensMade());
}

extern "C" void* __stack_chk_guard;

TEST(StackGuardTest, AnOverwrittenCanaryEndsTheProcessAtOnce) {
    // Set at the start from the clock and the process, not the built-in value, with
    // a zero lowest byte that stops a string copy.
    const auto guard = reinterpret_cast<std::uintptr_t>(__stack_chk_guard);
    EXPECT_NE(guard, 0x2B992DDFu);
    EXPECT_EQ(guard & 0xFF, 0u);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string command = "\"" + test::HelperPath("stack_overrun") + "\"";
    ASSERT_TRUE(::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &process));
    const winapi::UniqueHandle processHandle(process.hProcess), thread(process.hThread);
    ASSERT_EQ(::WaitForSingleObject(processHandle.Get(), 20000), WAIT_OBJECT_0);
    DWORD code = 0;
    ::GetExitCodeProcess(processHandle.Get(), &code);
    EXPECT_EQ(code, STATUS_STACK_BUFFER_OVERRUN) << std::hex << code;
}

}  // namespace
}  // namespace kestrix
