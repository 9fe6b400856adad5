// The screens as a screen reader sees them through the system (AccessibleObjectFromWindow):
// the drawn controls as children with their roles, names, descriptions and states,
// their places, pressing a button, focus events, and an object that outlives its screen.
#include <gtest/gtest.h>
#include <windows.h>
#include <oleacc.h>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/AccessibleScreen.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "winapi/Scoped.h"
#include "winapi/Text.h"
#include "ScreensFixture.h"

namespace kestrix {
namespace {

using namespace kestrix::test;

// Asks the windows' accessible objects what a screen reader would ask and compares the answers
// with the controls behind them. Accessible fetches the object of a window and turns its answers
// into plain numbers, strings and rectangles. Child packs an id into the VARIANT the interface
// takes: CHILDID_SELF stands for the screen itself, and Id gives the number of a control. The
// AccessibilityTest cases start from the settings loaded in SetUp, while the
// AccessibleControlKindTest cases build a bare form with controls of their own. COM must be up on
// the thread for as long as an Accessible lives.
VARIANT Child(long id) {
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// Owns what a reader gets back.
class Accessible {
public:
    // On failure object_ stays null and result keeps the code. The other methods use object_
    // without a check, so a test asserts the reader itself before asking anything.
    explicit Accessible(HWND window) {
        result = ::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                              reinterpret_cast<void**>(&object_));
    }
    ~Accessible() {
        if (object_) object_->Release();
    }
    // The object holds one counted reference, so a copy would release it twice.
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;

    IAccessible* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    // Starts from -1, which no real count can be, so a failed call does not pass for a screen
    // without children.
    long ChildCount() const {
        long count = -1;
        object_->get_accChildCount(&count);
        return count;
    }
    long Role(long id) const { return Number(&IAccessible::get_accRole, id); }
    long State(long id) const { return Number(&IAccessible::get_accState, id); }
    std::string Name(long id) const { return Text(&IAccessible::get_accName, id); }
    std::string Description(long id) const { return Text(&IAccessible::get_accDescription, id); }
    std::string DefaultAction(long id) const { return Text(&IAccessible::get_accDefaultAction, id); }
    // accLocation answers with a corner and a size in screen coordinates; this makes edges of
    // them. Left 100 and width 50 give right 150.
    RECT Location(long id) const {
        long left = 0, top = 0, width = 0, height = 0;
        object_->accLocation(&left, &top, &width, &height, Child(id));
        return RECT{left, top, left + width, top + height};
    }
    // The child id a navigation or hit test answered with; -1 for none.
    static long IdOf(const VARIANT& v) { return v.vt == VT_I4 ? v.lVal : -1; }

    HRESULT result = E_FAIL;

private:
    // Shared by Role and State, which differ only in the getter passed in. The VARIANT starts out
    // empty, so a call that fails without filling it gives -1, as does a role told as text instead
    // of a number.
    long Number(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), long id) const {
        VARIANT v;
        ::VariantInit(&v);
        (object_->*get)(Child(id), &v);
        return v.vt == VT_I4 ? v.lVal : -1;
    }
    // The caller owns the returned BSTR, so it is freed once its text is copied. A null answer and
    // an empty text both come out as "", and the getter's code is dropped; a test that needs the
    // code calls the interface through operator->.
    std::string Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), long id) const {
        BSTR text = nullptr;
        (object_->*get)(Child(id), &text);
        std::string out = text ? winapi::Narrow(text) : std::string();
        ::SysFreeString(text);
        return out;
    }
    IAccessible* object_ = nullptr;
};

long Id(const ui::Form& form, const ui::Control& control) {
    return ui::AccessibleChildId(form, control);
}

// Bounds are relative to the client area, while a reader is told screen positions. A null target
// window means the screen, and the RECT is passed as its two corner points.
RECT OnScreen(const ui::Form& form, const ui::Control& control) {
    RECT r = control.Bounds();
    ::MapWindowPoints(form.Handle(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class AccessibilityTest : public ScreensTest {
protected:
    // The expectations below rest on these values. The empty SWTestBtn3 and the absent InfoTXT3
    // leave the third trial slot unused, CatalogBtnEnable=0 takes Catalog off the service screen,
    // and the doubled backslash in SWTestBtn4 puts a backslash and an n into the settings, not a
    // line break.
    void SetUp() override {
        UseSettings("CaptionSize=16\nProduktregistrieren=Register now\nSoftwareinstallieren=Install it all\nProgrammetesten=Try\n"
                    "SupportServiceCo=Help\nOnlineShop=Buy\nGAZETTA=Catalogue\nNewsletterService=News\n"
                    "SupportForum=Forum\nUpdateChecker=Updates\nPRGTestBtnFontSize=16\nCatalogBtnEnable=0\n"
                    "SWTestBtn1=One\nSWTestBtn2=Two\nSWTestBtn3=\nSWTestBtn4=Four\\nlines\nSWTestBtn5=Five\n"
                    "SWTestBtn6=Six\nInfoTXT1=About one\nInfoTXT2=About two\nInfoTXT4=About four\nInfoTXT5=About five\n"
                    "InfoTXT6=About six");
        ui::Application::Instance().SetTitle("Reader Test");
        main.ShowRestingPicture();
    }
    // Takes a waiting WM_QUIT out of the thread's queue, since the next test pumps messages on the
    // same thread and would otherwise meet it.
    void TearDown() override {
        MSG msg;
        ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
    // A member, so it outlasts the readers, which are locals of the test bodies and release their
    // objects first.
    winapi::ScopedCom com;
};

TEST_F(AccessibilityTest, TheMainScreenShowsItsControlsWithRolesNamesAndDescriptions) {
    // The & marks the accelerator: it must be missing from the name, "Install it", and come back
    // as the shortcut Alt+I.
    main.installButton.SetCaption("&Install it");
    // The line break has to be heard as one space and the spaces at the end not at all: "Shop
    // online".
    main.shopButton.SetCaption("Shop\r\nonline  ");
    main.bubble.SetHint("What pointing shows");
    // Here the & is part of the text and has to stay in the name.
    main.caption.SetCaption("Fish & Chips");
    Accessible reader(main.Handle());
    ASSERT_TRUE(reader) << std::hex << reader.result;
    EXPECT_EQ(reader.ChildCount(), 11) << "every control but the timer";
    EXPECT_EQ(reader.Role(CHILDID_SELF), ROLE_SYSTEM_CLIENT);
    EXPECT_EQ(reader.Name(CHILDID_SELF), "Reader Test");

    struct Case {
        const ui::Control* control;
        long role;
        const char* name;
        const char* description;
    };
    // For a button the name comes from its caption and the description from its info text in the
    // settings; the bubble is named by the hint set above. The table holds ten of the 11 children.
    const Case cases[] = {
        {&main.background, ROLE_SYSTEM_GRAPHIC, "", ""},
        {&main.exitButton, ROLE_SYSTEM_PUSHBUTTON, "Abort", ""},
        {&main.installButton, ROLE_SYSTEM_PUSHBUTTON, "Install it", "Install it all"},
        {&main.registerButton, ROLE_SYSTEM_PUSHBUTTON, "Reg", "Register now"},
        {&main.trialsButton, ROLE_SYSTEM_PUSHBUTTON, "Test", "Try"},
        {&main.shopButton, ROLE_SYSTEM_PUSHBUTTON, "Shop online", "Buy"},
        {&main.serviceButton, ROLE_SYSTEM_PUSHBUTTON, "Support", "Help"},
        {&main.bubble, ROLE_SYSTEM_GRAPHIC, "What pointing shows", ""},
        {&main.caption, ROLE_SYSTEM_STATICTEXT, "Fish & Chips", ""},
        {&main.infoText, ROLE_SYSTEM_STATICTEXT, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->Name());
        const long id = Id(main, *c.control);
        EXPECT_EQ(reader.Role(id), c.role);
        EXPECT_EQ(reader.Name(id), c.name);
        EXPECT_EQ(reader.Description(id), c.description);
        // Only push buttons offer an action; for the pictures and texts Accessible turns the
        // missing answer into "".
        EXPECT_EQ(reader.DefaultAction(id), c.role == ROLE_SYSTEM_PUSHBUTTON ? "Press" : "");
    }
    BSTR shortcut = nullptr;
    EXPECT_EQ(reader->get_accKeyboardShortcut(Child(Id(main, main.installButton)), &shortcut), S_OK);
    EXPECT_EQ(shortcut ? winapi::Narrow(shortcut) : "", "Alt+I");
    ::SysFreeString(shortcut);
    VARIANT none;
    // Child ids run from 1 to the child count, so with 11 children 12 is the first one refused.
    EXPECT_EQ(reader->get_accRole(Child(12), &none), E_INVALIDARG);
}

TEST_F(AccessibilityTest, EachButtonIsDescribedByTheInfoTextItsPointingShows) {
    // Nothing in this test shows the trial screen, so its activation handler is called directly.
    tb.OnActivated();
    struct Screen {
        ui::Form* form;
        ui::Label* info;
        std::vector<ui::PictureButton*> buttons;
    };
    // Lists the buttons that have an info text. Trial button 3 is left out because its slot is
    // empty, and the exit button because its description is empty.
    const Screen screens[] = {
        {&main,
         &main.infoText,
         {&main.installButton, &main.registerButton, &main.trialsButton, &main.serviceButton, &main.shopButton}},
        {&ss, &ss.infoText, {&ss.catalogueButton, &ss.newsletterButton, &ss.forumButton, &ss.updateButton}},
        {&tb, &tb.infoText, {&tb.trialButton1, &tb.trialButton2, &tb.trialButton4, &tb.trialButton5, &tb.trialButton6}},
    };
    for (const Screen& screen : screens) {
        Accessible reader(screen.form->Handle());
        ASSERT_TRUE(reader);
        for (ui::PictureButton* button : screen.buttons) {
            SCOPED_TRACE(screen.form->Name() + "." + button->Name());
            // Calls the handler for pointing, which writes the button's text into the screen's
            // info label; the reader's description must be that same text.
            button->OnPointedAt(*button);
            // Without this check two empty texts would count as a match.
            EXPECT_NE(screen.info->Caption(), "");
            EXPECT_EQ(reader.Description(Id(*screen.form, *button)), screen.info->Caption());
        }
    }
}

TEST_F(AccessibilityTest, StatesTellDisabledHiddenFocusedAndPointedAt) {
    main.Show();
    ui::Application::Instance().ProcessMessages();
    // The focus states checked below depend on the real keyboard focus, so the test stops here if
    // the window did not get it.
    ASSERT_EQ(::GetFocus(), main.Handle()) << "the shown screen has the keyboard";
    Accessible reader(main.Handle());
    ASSERT_TRUE(reader);
    const long reg = Id(main, main.registerButton), install = Id(main, main.installButton),
               test = Id(main, main.trialsButton);
    // Masking with both bits checks two things at once: the disabled button is unavailable, and it
    // is not focusable.
    EXPECT_EQ(reader.State(reg) & (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_FOCUSABLE), STATE_SYSTEM_UNAVAILABLE);
    EXPECT_EQ(reader.State(install) & (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED),
              STATE_SYSTEM_FOCUSABLE);
    // Before the first Tab the focus belongs to the screen itself, not to one of its children.
    EXPECT_NE(reader.State(CHILDID_SELF) & STATE_SYSTEM_FOCUSED, 0);

    ::SendMessageW(main.Handle(), WM_KEYDOWN, VK_TAB, 1);
    ::SendMessageW(main.Handle(), WM_KEYDOWN, VK_TAB, 1);
    // Two Tabs lead to the trials button, as the disabled register button is no stop. Reaching a
    // button by keyboard also marks it as pointed at, hence both bits.
    EXPECT_EQ(reader.State(test) & (STATE_SYSTEM_FOCUSED | STATE_SYSTEM_HOTTRACKED),
              STATE_SYSTEM_FOCUSED | STATE_SYSTEM_HOTTRACKED);
    EXPECT_EQ(reader.State(install) & STATE_SYSTEM_FOCUSED, 0);
    VARIANT focus;
    EXPECT_EQ(reader->get_accFocus(&focus), S_OK);
    // The focus is told as a child id, which must agree with the state bits read above.
    EXPECT_EQ(Accessible::IdOf(focus), test);

    main.serviceButton.SetVisible(false);
    EXPECT_NE(reader.State(Id(main, main.serviceButton)) & STATE_SYSTEM_INVISIBLE, 0);
    // Disabling the form has to reach its children: the trials button was available until now and
    // is not changed itself.
    main.SetEnabled(false);
    EXPECT_NE(reader.State(test) & STATE_SYSTEM_UNAVAILABLE, 0) << "a waiting screen takes nothing";
    // The press is refused with a code while the screen is disabled, not kept for later.
    EXPECT_EQ(reader->accDoDefaultAction(Child(test)), E_FAIL);
    main.SetEnabled(true);
}

TEST_F(AccessibilityTest, ServiceScreenAfterItsLayoutPassAndTrialScreenWithEmptySlots) {
    ss.LayOut();  // CatalogBtnEnable=0: Catalog hidden, the others move up
    Accessible service(ss.Handle());
    ASSERT_TRUE(service);
    // Ids stay stable because hiding a control does not renumber the others; a reader may still
    // hold an id from before.
    EXPECT_EQ(service.ChildCount(), 10) << "hidden controls stay children, with their own ids";
    EXPECT_NE(service.State(Id(ss, ss.catalogueButton)) & STATE_SYSTEM_INVISIBLE, 0);
    EXPECT_EQ(service.State(Id(ss, ss.newsletterButton)) & STATE_SYSTEM_INVISIBLE, 0);
    const RECT newsletter = service.Location(Id(ss, ss.newsletterButton));
    const RECT expected = OnScreen(ss, ss.newsletterButton);
    EXPECT_TRUE(::EqualRect(&newsletter, &expected));
    // Both tops are screen coordinates, so their difference is the place on the picture wherever
    // the window stands.
    EXPECT_EQ(newsletter.top - OnScreen(ss, ss.background).top, 128) << "where the layout pass put it";
    EXPECT_EQ(service.Name(Id(ss, ss.updateOption)), "UpdateOptionLb");

    tb.OnActivated();
    Accessible trial(tb.Handle());
    ASSERT_TRUE(trial);
    EXPECT_EQ(trial.ChildCount(), 11);
    // The backslash and n of the setting SWTestBtn4 become a line break in the caption, and the
    // name has a space in its place.
    EXPECT_EQ(trial.Name(Id(tb, tb.trialButton4)), "Four lines");
    EXPECT_NE(trial.State(Id(tb, tb.trialButton3)) & STATE_SYSTEM_INVISIBLE, 0);
    // Object navigation passes over the hidden slot.
    VARIANT next;
    // Trial button 3 lies between the two in the order of children, but it is hidden, so the step
    // from 2 ends at 4.
    ASSERT_EQ(trial->accNavigate(NAVDIR_NEXT, Child(Id(tb, tb.trialButton2)), &next), S_OK);
    EXPECT_EQ(Accessible::IdOf(next), Id(tb, tb.trialButton4));
    // First and last child are asked of the screen itself, hence CHILDID_SELF; they are the two
    // ends of the child order, the background and the info text.
    ASSERT_EQ(trial->accNavigate(NAVDIR_FIRSTCHILD, Child(CHILDID_SELF), &next), S_OK);
    EXPECT_EQ(Accessible::IdOf(next), Id(tb, tb.background));
    ASSERT_EQ(trial->accNavigate(NAVDIR_LASTCHILD, Child(CHILDID_SELF), &next), S_OK);
    EXPECT_EQ(Accessible::IdOf(next), Id(tb, tb.infoText));
}

TEST_F(AccessibilityTest, HitTestFindsTheTopmostControlUnderAScreenPoint) {
    main.Show();
    ui::Application::Instance().ProcessMessages();
    Accessible reader(main.Handle());
    ASSERT_TRUE(reader);
    struct Case {
        POINT client;
        const ui::Control* expected;
    };
    // Points in client coordinates. The background is expected only where no other control lies
    // above it.
    const Case cases[] = {
        {{200, 124 + 26}, &main.installButton},
        {{200, 464 + 26}, &main.exitButton},
        {{500, 300}, &main.bubble},
        {{30, 60}, &main.caption},  // over its shadow, CaptionLb2
        {{790, 10}, &main.background},
    };
    for (const Case& c : cases) {
        // accHitTest takes screen coordinates, so each point is moved by the window's place first.
        POINT p = c.client;
        ::ClientToScreen(main.Handle(), &p);
        VARIANT hit;
        ASSERT_EQ(reader->accHitTest(p.x, p.y, &hit), S_OK);
        EXPECT_EQ(Accessible::IdOf(hit), Id(main, *c.expected)) << c.expected->Name();
    }
    // Five pixels left of and above the client area there is nothing to hit. S_FALSE is a success
    // code with no child, so only the code is compared.
    POINT outside{-5, -5};
    ::ClientToScreen(main.Handle(), &outside);
    VARIANT hit;
    EXPECT_EQ(reader->accHitTest(outside.x, outside.y, &hit), S_FALSE);
}

TEST_F(AccessibilityTest, DefaultActionOnInstallStartsTheSetup) {
    // The setup is a helper program that records how it was started, so the test can see both the
    // launch and its parameter.
    UseSettings("SetupFile=launch_recorder.exe\nSetupParameter=/reader");
    main.installButton.SetCaption("Install it");
    const std::string record = ProgramFolder() + "accessibility_test.record";
    ::DeleteFileA(record.c_str());
    // Has to be set before the press, because a started process inherits the environment as it is
    // at that moment.
    ScopedEnvironmentVariable recordTo("KESTRIX_RECORD", record);
    Accessible reader(main.Handle());
    ASSERT_TRUE(reader);
    ASSERT_EQ(reader->accDoDefaultAction(Child(Id(main, main.installButton))), S_OK);
    // The old record was deleted above, so a file here could only come from a launch inside the
    // call. The press must return at once: running the setup includes waiting for it, which would
    // hold up the reader.
    EXPECT_EQ(::GetFileAttributesA(record.c_str()), INVALID_FILE_ATTRIBUTES) << "pressed from the loop, not in the call";
    ui::Application::Instance().ProcessMessages();  // the click runs the setup and waits for it
    const std::string written = ReadWholeFile(record);
    EXPECT_NE(written.find("/reader"), std::string::npos) << written;
    // The screen must accept input again once the setup has ended.
    EXPECT_TRUE(main.Enabled());
    ::DeleteFileA(record.c_str());
    // A text has nothing to press, and the answer says so with a code of its own, unlike the
    // E_FAIL of a disabled screen.
    EXPECT_EQ(reader->accDoDefaultAction(Child(Id(main, main.infoText))), DISP_E_MEMBERNOTFOUND);
}

// Collects the focus events of this process while messages are pumped.
struct FocusEvents {
    // Static because a WinEvent hook is a plain function with no pointer to pass an object along.
    // The list is therefore shared, and the test empties it before the first Tab and after each
    // one.
    static inline std::vector<std::pair<HWND, long>> seen;
    static void CALLBACK Hook(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
        // Focus events can concern other parts of a window as well; only those for the client area
        // carry the child ids compared here.
        if (event == EVENT_OBJECT_FOCUS && object == OBJID_CLIENT) seen.emplace_back(window, child);
    }
};

TEST_F(AccessibilityTest, EachTabRaisesAFocusEventForTheFocusedChild) {
    tb.OnActivated();
    FocusEvents::seen.clear();
    // An out-of-context hook gets its events through the message loop of the thread that set it,
    // so none arrive until messages are processed. The process id keeps out other programs' focus
    // changes.
    const HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, &FocusEvents::Hook,
                                                 ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    // The empty slot 3 is passed over, and after the back button the focus wraps round to the
    // first button.
    const std::vector<const ui::Control*> order{&tb.trialButton1, &tb.trialButton2, &tb.trialButton4, &tb.trialButton5,
                                                &tb.trialButton6, &tb.backButton, &tb.trialButton1};
    for (const ui::Control* expected : order) {
        ::SendMessageW(tb.Handle(), WM_KEYDOWN, VK_TAB, 1);
        // The event may arrive a little after the key, so this pumps until one is there, for 50
        // rounds of 10 ms, about half a second, at most.
        for (int i = 0; i < 50 && FocusEvents::seen.empty(); ++i) {
            ui::Application::Instance().ProcessMessages();
            ::Sleep(10);
        }
        // Requires exactly one event: none would leave the reader silent, and a second would make
        // it speak twice. It also guards the access to the first element below.
        ASSERT_EQ(FocusEvents::seen.size(), 1u) << "after the Tab to " << expected->Name();
        EXPECT_EQ(FocusEvents::seen[0].first, tb.Handle());
        EXPECT_EQ(FocusEvents::seen[0].second, Id(tb, *expected)) << expected->Name();
        FocusEvents::seen.clear();
    }
    ::UnhookWinEvent(hook);
}

TEST_F(AccessibilityTest, AnObjectKeptAfterItsScreenIsGoneAnswersThatItIsDisconnected) {
    Settings otherSettings;
    // A menu of its own, so its screens can be destroyed while those of the fixture stay.
    auto other = std::make_unique<Menu>(otherSettings);
    Accessible reader(other->Main().Handle());
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader.ChildCount(), 11);
    // Destroys the window while the reader still holds its reference. The accessible object lives
    // on by that reference count, but the controls it spoke for are gone.
    other.reset();
    long count = -1;
    // Each call must notice the lost screen before it looks at a control, and answer with this
    // code instead of reaching into freed memory.
    EXPECT_EQ(reader->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    BSTR name = nullptr;
    EXPECT_EQ(reader->get_accName(Child(1), &name), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(reader->accDoDefaultAction(Child(1)), CO_E_OBJNOTCONNECTED);
}

// A control kind that answers the reader's questions for itself, as a switch would.
class SoundSwitch : public ui::Control {
public:
    using Control::Control;
    // Read anew at each question, so a change shows in the next answer without further notice.
    bool on = false;
    void Paint(HDC) const override {}
    std::string AccessibleName() const override { return on ? "Sound on" : "Sound off"; }
    long AccessibleRole() const override { return ROLE_SYSTEM_CHECKBUTTON; }
    // Adds to the state of the base class instead of replacing it, so that hidden and unavailable
    // are still told: a switch that is on in a disabled form is both checked and unavailable.
    long AccessibleState() const override { return Control::AccessibleState() | (on ? STATE_SYSTEM_CHECKED : 0); }
};

// A control kind that answers nothing itself: a reader hears a picture by its hint.
class PlainControl : public ui::Control {
public:
    using Control::Control;
    void Paint(HDC) const override {}
};

TEST(AccessibleControlKindTest, EachKindIsHeardByItsOwnAnswersOrAsAPicture) {
    // Declared first and so destroyed last, after the reader has released its object.
    const winapi::ScopedCom com;
    ui::Form form("ReaderFrm", 800, 600);
    auto& plain = form.Add<PlainControl>("Plain", RECT{0, 0, 50, 50});
    plain.SetHint("Sea view");
    auto& sound = form.Add<SoundSwitch>("Sound", RECT{0, 60, 50, 110});
    const Accessible reader(form.Handle());
    ASSERT_TRUE(reader);
    // The form has no controls but the two added above.
    ASSERT_EQ(reader.ChildCount(), 2);

    struct Case {
        const char* what;
        std::function<void()> change;
        ui::Control* control;
        long role;
        const char* name;
        long state;
    };
    // The changes add up, as nothing is undone between cases: the switch turned on in the fourth
    // is still on in the fifth, which expects it checked on the disabled form.
    const Case cases[] = {
        {"a plain control", [] {}, &plain, ROLE_SYSTEM_GRAPHIC, "Sea view", 0},
        {"a plain control hidden", [&] { plain.SetVisible(false); }, &plain, ROLE_SYSTEM_GRAPHIC, "Sea view",
         STATE_SYSTEM_INVISIBLE},
        {"the switch off", [] {}, &sound, ROLE_SYSTEM_CHECKBUTTON, "Sound off", 0},
        {"the switch on", [&] { sound.on = true; }, &sound, ROLE_SYSTEM_CHECKBUTTON, "Sound on", STATE_SYSTEM_CHECKED},
        {"the switch on a disabled form", [&] { form.SetEnabled(false); }, &sound, ROLE_SYSTEM_CHECKBUTTON, "Sound on",
         STATE_SYSTEM_CHECKED | STATE_SYSTEM_UNAVAILABLE},
    };
    for (const Case& c : cases) {
        c.change();
        const long id = Id(form, *c.control);
        EXPECT_EQ(reader.Role(id), c.role) << c.what;
        EXPECT_EQ(reader.Name(id), c.name) << c.what;
        // Compares the whole state, not a masked part, so an unexpected extra bit fails too.
        EXPECT_EQ(reader.State(id), c.state) << c.what;
    }
}

// A control kind whose every answer to a reader fails, in the way the test asks for.
class FailingControl : public ui::Control {
public:
    using Control::Control;
    // Does nothing at first, so the control answers normally until a test puts a throwing function
    // here.
    std::function<void()> fail = [] {};
    void Paint(HDC) const override {}
    // The comma runs fail() first; if it throws, the value after it is never returned. The other
    // answers below work the same way.
    std::string AccessibleName() const override { return fail(), std::string(); }
    long AccessibleRole() const override { return fail(), ROLE_SYSTEM_GRAPHIC; }
    long AccessibleState() const override { return fail(), 0; }
    bool TakesFocus() const override { return fail(), true; }
    wchar_t Accelerator() const override { return fail(), L'F'; }
};

TEST(AccessibleControlKindTest, AControlThatThrowsGivesTheReaderAFailureCodeNotTheException) {
    const winapi::ScopedCom com;
    ui::Form form("ReaderFrm", 800, 600);
    auto& broken = form.Add<FailingControl>("Broken", RECT{0, 0, 50, 50});
    // The description comes from a function stored in the control, not from an override, so it has
    // to be made to fail separately.
    broken.Description = [&] { return broken.fail(), std::string("never"); };
    const Accessible reader(form.Handle());
    ASSERT_TRUE(reader);
    // Taken while fail still does nothing, so finding the id is not part of what is tested.
    const VARIANT id = Child(Id(form, broken));

    // Each question hands back nothing but the code: an out-value is left empty.
    const auto variant = [&](HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*)) {
        VARIANT v;
        // Marked as a number beforehand, so a getter that leaves the VARIANT untouched is caught:
        // it must come back as VT_EMPTY.
        v.vt = VT_I4;
        // Calls the getter on the raw interface, because the reader's own Role and State drop the
        // code that matters here.
        const HRESULT code = (reader.operator->()->*get)(id, &v);
        EXPECT_EQ(v.vt, VT_EMPTY);
        return code;
    };
    const auto text = [&](HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
        BSTR t = reinterpret_cast<BSTR>(&broken);  // not a string: must be overwritten
        const HRESULT code = (reader.operator->()->*get)(id, &t);
        EXPECT_EQ(t, nullptr);
        return code;
    };
    struct Question {
        const char* what;
        std::function<HRESULT()> ask;
    };
    // Select and press hand back no value, so for them the code is all there is to check. With two
    // failures for each of the eight questions, 16 calls are made.
    const Question questions[] = {
        {"role", [&] { return variant(&IAccessible::get_accRole); }},
        {"state", [&] { return variant(&IAccessible::get_accState); }},
        {"name", [&] { return text(&IAccessible::get_accName); }},
        {"description", [&] { return text(&IAccessible::get_accDescription); }},
        {"keyboard shortcut", [&] { return text(&IAccessible::get_accKeyboardShortcut); }},
        {"default action", [&] { return text(&IAccessible::get_accDefaultAction); }},
        {"select", [&] { return reader->accSelect(SELFLAG_TAKEFOCUS, id); }},
        {"press", [&] { return reader->accDoDefaultAction(id); }},
    };
    struct Failure {
        const char* what;
        std::function<void()> raise;
        HRESULT code;
    };
    // bad_alloc is a standard exception like runtime_error, yet it must keep its own code, so a
    // single answer for every exception would fail the second row.
    const Failure failures[] = {
        {"an error", [] { throw std::runtime_error("broken"); }, E_FAIL},
        {"out of memory", [] { throw std::bad_alloc(); }, E_OUTOFMEMORY},
    };
    for (const Failure& failure : failures) {
        broken.fail = failure.raise;
        for (const Question& question : questions) {
            SCOPED_TRACE(std::string(question.what) + " after " + failure.what);
            HRESULT code = S_OK;
            // Exceptions must not cross a COM call. If one did, code would still be S_OK and the
            // comparison below would fail as well.
            EXPECT_NO_THROW(code = question.ask());
            EXPECT_EQ(code, failure.code);
        }
    }
    // Lets the control answer again, to show that the failures left no lasting mark on the
    // accessible object.
    broken.fail = [] {};
    EXPECT_EQ(reader.Role(Id(form, broken)), ROLE_SYSTEM_GRAPHIC) << "the object still answers once the control does";
}

}  // namespace
}  // namespace kestrix
