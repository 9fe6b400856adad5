/*
 * Answers a screen reader's questions about one form through IAccessible, with the form as the
 * object and its controls as numbered simple elements. A method first checks and clears what it
 * hands back, then runs its work through ForChild or ForForm, which turn exceptions into error
 * codes and refuse with CO_E_OBJNOTCONNECTED once form_ is null. ForChild also resolves the child
 * id and passes a null control for the form itself. Focus and press requests are handed to the
 * form through RequestAction. The object's life follows its reference count.
 */
#include "ui/AccessibleScreen.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "ui/Application.h"
#include "ui/Form.h"
#include "winapi/AccessibilityLibraries.h"
#include "winapi/Text.h"

namespace kestrix::ui {
namespace {

// Runs the work of a method the reader calls: no exception may leave it towards the
// reader, whose frames could not unwind it. Out of memory and every other failure
// become the codes the reader understands.
template <typename Work>
HRESULT Guarded(Work&& work) noexcept {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

// An empty VARIANT, as VariantInit makes it.
void ClearVariant(VARIANT* v) {
    // Sets the type without freeing anything: an output VARIANT arrives uninitialized, and
    // VariantClear could take its garbage for a string or object to release.
    v->vt = VT_EMPTY;
}

// A text for the reader; none (S_FALSE) when it is empty.
HRESULT ReturnText(const std::string& text, BSTR* out) {
    // Several callers clear their output only if it is not null and leave the E_POINTER answer to
    // this check.
    if (!out) return E_POINTER;
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    *out = winapi::AccessibilityLibraries::Get().AllocString(winapi::Wide(text));
    // The string belongs to the reader from here on, which frees it as COM asks.
    return *out ? S_OK : E_OUTOFMEMORY;
}

// Also carries roles and states, which are handed back as VT_I4 numbers just like child ids.
void SetChild(VARIANT* out, long childId) {
    out->vt = VT_I4;
    out->lVal = childId;
}

long StateOfForm(const Form& form) {
    long state = STATE_SYSTEM_FOCUSABLE;
    if (!form.Visible()) state |= STATE_SYSTEM_INVISIBLE;
    if (!form.Enabled()) state |= STATE_SYSTEM_UNAVAILABLE;
    if (::GetFocus() == form.Handle()) state |= STATE_SYSTEM_FOCUSED;
    return state;
}

// The visible child after (step 1) or before (step -1) the child at index from, or 0.
long VisibleSibling(const std::vector<Control*>& controls, long from, int step) {
    // The start is an index from 0, the result a child id from 1. With three controls of which the
    // second is hidden, from 0 and step 1 pass over index 1 and return id 3. A start of -1 or of
    // the list's size lets the first step land on an end of the list.
    for (long i = from + step; i >= 0 && i < static_cast<long>(controls.size()); i += step)
        if (controls[static_cast<std::size_t>(i)]->Visible()) return i + 1;
    return 0;
}

}  // namespace

// Child ids count the form's controls from 1, in design order. Found without
// allocating, so that the questions that only name a child cannot fail.
long AccessibleChildId(const Form& form, const Control& control) {
    const std::vector<Control*>& controls = form.Controls();
    const auto found = std::find(controls.begin(), controls.end(), &control);
    // For a control that is not on the form the result is 0, the same number as CHILDID_SELF.
    return found == controls.end() ? 0 : static_cast<long>(found - controls.begin()) + 1;
}

// The inverse of AccessibleChildId: with three controls, id 1 gives index 0, id 3 gives index 2,
// and ids 0 and 4 give null.
Control* AccessibleChild(const Form& form, long childId) {
    const std::vector<Control*>& controls = form.Controls();
    if (childId < 1 || childId > static_cast<long>(controls.size())) return nullptr;
    return controls[static_cast<std::size_t>(childId - 1)];
}

// Success with a null control means the form itself, so work run through ForChild has to handle
// null.
HRESULT AccessibleScreen::Resolve(const VARIANT& child, Control*& control) const {
    control = nullptr;
    if (!form_) return CO_E_OBJNOTCONNECTED;
    if (child.vt != VT_I4) return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF) return S_OK;
    control = AccessibleChild(*form_, child.lVal);
    return control ? S_OK : E_INVALIDARG;
}

// Runs the work only when the id resolves; otherwise the reader gets the error of Resolve. After
// that form_ is known to be set, which is why the work may use it without a check.
template <typename Work>
HRESULT AccessibleScreen::ForChild(const VARIANT& child, Work&& work) const noexcept {
    return Guarded([&]() -> HRESULT {
        Control* control = nullptr;
        const HRESULT resolved = Resolve(child, control);
        return FAILED(resolved) ? resolved : work(control);
    });
}

// For questions that carry no child id; the work gets the form by reference.
template <typename Work>
HRESULT AccessibleScreen::ForForm(Work&& work) const noexcept {
    return Guarded([&]() -> HRESULT { return form_ ? work(*form_) : CO_E_OBJNOTCONNECTED; });
}

STDMETHODIMP AccessibleScreen::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    // All three interfaces are answered with the same pointer, so the object keeps one COM
    // identity. The reference added here belongs to the caller.
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) AccessibleScreen::AddRef() {
    return ++references_;
}

STDMETHODIMP_(ULONG) AccessibleScreen::Release() {
    // The count is copied first because the member is gone after delete; nothing may touch the
    // object from then on.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

STDMETHODIMP AccessibleScreen::GetTypeInfoCount(UINT* count) {
    // Zero says that there is no type information, in line with GetTypeInfo and the by-name calls
    // below. Readers call the IAccessible methods directly.
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP AccessibleScreen::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP AccessibleScreen::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

STDMETHODIMP AccessibleScreen::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
}

// Every method's work runs behind the barrier (ForChild, ForForm); only checking and
// clearing what it hands back comes first, which cannot throw.
STDMETHODIMP AccessibleScreen::get_accParent(IDispatch** parent) {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    return ForForm([&](const Form& form) {
        // The window around the client area, as the system describes it.
        return winapi::AccessibilityLibraries::Get().ObjectFromWindow(
            form.Handle(), static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch), reinterpret_cast<void**>(parent));
    });
}

STDMETHODIMP AccessibleScreen::get_accChildCount(long* count) {
    if (!count) return E_POINTER;
    // Hidden controls count too, because child ids are positions in the full list. They are told
    // apart by their state, and accNavigate passes over them.
    return ForForm([&](const Form& form) {
        *count = static_cast<long>(form.Controls().size());
        return S_OK;
    });
}

STDMETHODIMP AccessibleScreen::get_accChild(VARIANT child, IDispatch** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Every child is a simple element: the reader asks this object about it by its id.
    return ForChild(child, [](const Control* control) { return control ? S_FALSE : E_INVALIDARG; });
}

STDMETHODIMP AccessibleScreen::get_accName(VARIANT child, BSTR* name) {
    if (name) *name = nullptr;
    // The form's own name is the application's title. An unknown child id is reported before a
    // null output pointer is.
    return ForChild(child, [&](const Control* control) {
        return ReturnText(control ? control->AccessibleName() : Application::Instance().Title(), name);
    });
}

STDMETHODIMP AccessibleScreen::get_accValue(VARIANT child, BSTR* value) {
    if (value) *value = nullptr;
    // No element has a value, but the child id is still checked first, so a wrong one gives
    // E_INVALIDARG instead.
    return ForChild(child, [](const Control*) { return DISP_E_MEMBERNOTFOUND; });
}

STDMETHODIMP AccessibleScreen::get_accDescription(VARIANT child, BSTR* description) {
    if (description) *description = nullptr;
    // Description is a function that may be unset; the form, an unset function and an empty text
    // all end in S_FALSE.
    return ForChild(child, [&](const Control* control) {
        return ReturnText(control && control->Description ? control->Description() : std::string(), description);
    });
}

STDMETHODIMP AccessibleScreen::get_accRole(VARIANT child, VARIANT* role) {
    if (!role) return E_POINTER;
    ClearVariant(role);
    return ForChild(child, [&](const Control* control) {
        SetChild(role, control ? control->AccessibleRole() : ROLE_SYSTEM_CLIENT);
        return S_OK;
    });
}

STDMETHODIMP AccessibleScreen::get_accState(VARIANT child, VARIANT* state) {
    if (!state) return E_POINTER;
    ClearVariant(state);
    return ForChild(child, [&](const Control* control) {
        // The form's state is put together here from its window, a control reports its own.
        SetChild(state, control ? control->AccessibleState() : StateOfForm(*form_));
        return S_OK;
    });
}

STDMETHODIMP AccessibleScreen::get_accHelp(VARIANT child, BSTR* help) {
    if (help) *help = nullptr;
    return ForChild(child, [](const Control*) { return DISP_E_MEMBERNOTFOUND; });
}

STDMETHODIMP AccessibleScreen::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return ForChild(child, [](const Control*) { return DISP_E_MEMBERNOTFOUND; });
}

STDMETHODIMP AccessibleScreen::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    if (shortcut) *shortcut = nullptr;
    return ForChild(child, [&](const Control* control) {
        // A key of 0 means no accelerator and gives S_FALSE. A key L'N' gives "Alt+N"; its case is
        // passed on as the control reports it.
        const wchar_t key = control ? control->Accelerator() : 0;
        return ReturnText(key ? "Alt+" + winapi::Narrow(std::wstring(1, key)) : std::string(), shortcut);
    });
}

STDMETHODIMP AccessibleScreen::get_accFocus(VARIANT* focus) {
    if (!focus) return E_POINTER;
    ClearVariant(focus);
    return ForForm([&](const Form& form) {
        // GetFocus sees only windows of the calling thread's queue, so focus in another program
        // also ends here, with an empty answer.
        if (::GetFocus() != form.Handle()) return S_FALSE;
        const Control* focused = form.FocusedControl();
        // The window has the focus and the form knows which control it means. If there is none, or
        // it is hidden, the form itself is named as focused.
        SetChild(focus, focused && focused->Visible() ? AccessibleChildId(form, *focused) : CHILDID_SELF);
        return S_OK;
    });
}

STDMETHODIMP AccessibleScreen::get_accSelection(VARIANT* selection) {
    if (!selection) return E_POINTER;
    ClearVariant(selection);
    // S_FALSE with an empty VARIANT says that nothing is selected.
    return ForForm([](const Form&) { return S_FALSE; });
}

STDMETHODIMP AccessibleScreen::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (action) *action = nullptr;
    return ForChild(child, [&](const Control* control) {
        // Uses the same TakesFocus test as accDoDefaultAction; the two have to agree, or the
        // reader would be offered an action that is then refused.
        return ReturnText(control && control->TakesFocus() ? "Press" : "", action);
    });
}

STDMETHODIMP AccessibleScreen::accSelect(long flags, VARIANT child) {
    return ForChild(child, [&](const Control* control) {
        // The flag has to be exactly SELFLAG_TAKEFOCUS. Combinations with other selection flags
        // are refused, as is the form itself.
        if (flags != SELFLAG_TAKEFOCUS || !control || !control->TakesFocus()) return E_INVALIDARG;
        form_->RequestAction(*control, Form::AccessibleAction::Focus);
        return S_OK;
    });
}

STDMETHODIMP AccessibleScreen::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (!left || !top || !width || !height) return E_POINTER;
    return ForChild(child, [&](const Control* control) {
        // Starts in client coordinates, which MapWindowPoints turns into screen coordinates for
        // both corners. With the client area's corner at (100, 50), bounds from x 40 to 340 become
        // 140 to 440: left 140, width 300.
        RECT r{};
        if (control)
            r = control->Bounds();
        else
            ::GetClientRect(form_->Handle(), &r);
        ::MapWindowPoints(form_->Handle(), nullptr, reinterpret_cast<POINT*>(&r), 2);
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    });
}

STDMETHODIMP AccessibleScreen::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (!end) return E_POINTER;
    ClearVariant(end);
    return ForChild(start, [&](const Control* control) {
        const std::vector<Control*>& controls = form_->Controls();
        const long count = static_cast<long>(controls.size());
        // Stays 0 for every other pairing, such as a spatial direction or "next" from the form,
        // and the reader then gets S_FALSE. A control's id less 1 is its index, where the search
        // for a sibling starts.
        long found = 0;
        if (!control && direction == NAVDIR_FIRSTCHILD) found = VisibleSibling(controls, -1, 1);
        else if (!control && direction == NAVDIR_LASTCHILD) found = VisibleSibling(controls, count, -1);
        else if (control && direction == NAVDIR_NEXT) found = VisibleSibling(controls, start.lVal - 1, 1);
        else if (control && direction == NAVDIR_PREVIOUS) found = VisibleSibling(controls, start.lVal - 1, -1);
        if (found == 0) return S_FALSE;
        SetChild(end, found);
        return S_OK;
    });
}

STDMETHODIMP AccessibleScreen::accHitTest(long left, long top, VARIANT* child) {
    if (!child) return E_POINTER;
    ClearVariant(child);
    return ForForm([&](const Form& form) {
        // The reader gives screen coordinates, while the client area and the controls are in
        // client coordinates.
        POINT p{left, top};
        ::ScreenToClient(form.Handle(), &p);
        RECT client{};
        ::GetClientRect(form.Handle(), &client);
        // PtInRect leaves out the right and bottom edges, so a point at x equal to the client
        // width is already outside.
        if (!form.Visible() || !::PtInRect(&client, p)) return S_FALSE;
        const Control* control = form.ControlAt(p);
        // A point inside the client area where the form finds no control belongs to the form
        // itself.
        SetChild(child, control ? AccessibleChildId(form, *control) : CHILDID_SELF);
        return S_OK;
    });
}

STDMETHODIMP AccessibleScreen::accDoDefaultAction(VARIANT child) {
    return ForChild(child, [&](const Control* control) {
        // The order separates two answers: an element that has no action at all gives
        // DISP_E_MEMBERNOTFOUND, while one that has it but is hidden or disabled, or sits on a
        // disabled form, gives E_FAIL.
        if (!control || !control->TakesFocus()) return DISP_E_MEMBERNOTFOUND;
        if (!control->Visible() || !control->Enabled() || !form_->Enabled()) return E_FAIL;
        form_->RequestAction(*control, Form::AccessibleAction::Press);
        return S_OK;
    });
}

STDMETHODIMP AccessibleScreen::put_accName(VARIANT, BSTR) {
    return E_NOTIMPL;
}

STDMETHODIMP AccessibleScreen::put_accValue(VARIANT, BSTR) {
    return E_NOTIMPL;
}

}  // namespace kestrix::ui
