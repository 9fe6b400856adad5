// What a screen reader sees of a form: the form's client area as one accessible
// object (Microsoft Active Accessibility) whose children are the controls drawn on
// it. Our controls have no windows, so the system knows nothing of them; the form
// answers WM_GETOBJECT with this object. Reference counted as COM objects are: a
// reader may hold it after the form is gone, so the form disconnects it first and
// from then on it answers that its object is no longer there.
#pragma once
#include <windows.h>
#include <oleacc.h>

namespace kestrix::ui {

class Control;
class Form;

// The form's controls (in design order) are its accessible children 1, 2, ...; 0 for
// a control that is not the form's.
long AccessibleChildId(const Form& form, const Control& control);
// The control of child id, or null.
Control* AccessibleChild(const Form& form, long childId);

class AccessibleScreen final : public IAccessible {
public:
    explicit AccessibleScreen(Form& form) : form_(&form) {}
    AccessibleScreen(const AccessibleScreen&) = delete;
    AccessibleScreen& operator=(const AccessibleScreen&) = delete;

    // The form goes: every later question is answered with CO_E_OBJNOTCONNECTED.
    void Disconnect() { form_ = nullptr; }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IDispatch: not offered (readers use the IAccessible methods themselves).
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;

    // IAccessible
    STDMETHODIMP get_accParent(IDispatch** parent) override;
    STDMETHODIMP get_accChildCount(long* count) override;
    STDMETHODIMP get_accChild(VARIANT child, IDispatch** object) override;
    STDMETHODIMP get_accName(VARIANT child, BSTR* name) override;
    STDMETHODIMP get_accValue(VARIANT child, BSTR* value) override;
    STDMETHODIMP get_accDescription(VARIANT child, BSTR* description) override;
    STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) override;
    STDMETHODIMP get_accState(VARIANT child, VARIANT* state) override;
    STDMETHODIMP get_accHelp(VARIANT child, BSTR* help) override;
    STDMETHODIMP get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    STDMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    STDMETHODIMP get_accFocus(VARIANT* focus) override;
    STDMETHODIMP get_accSelection(VARIANT* selection) override;
    STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* action) override;
    STDMETHODIMP accSelect(long flags, VARIANT child) override;
    STDMETHODIMP accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    STDMETHODIMP accNavigate(long direction, VARIANT start, VARIANT* end) override;
    STDMETHODIMP accHitTest(long left, long top, VARIANT* child) override;
    STDMETHODIMP accDoDefaultAction(VARIANT child) override;
    STDMETHODIMP put_accName(VARIANT child, BSTR name) override;
    STDMETHODIMP put_accValue(VARIANT child, BSTR value) override;

private:
    ~AccessibleScreen() = default;

    // Checks the reader's child: S_OK with control null for the form itself, S_OK with
    // the control for a child, an error for a disconnected object or an unknown child.
    HRESULT Resolve(const VARIANT& child, Control*& control) const;
    // Every question about a child: the child resolved, then work(control) behind the
    // exception barrier; the resolving error, E_OUTOFMEMORY or E_FAIL instead.
    template <typename Work>
    HRESULT ForChild(const VARIANT& child, Work&& work) const noexcept;
    // Every question about the form as a whole: work(form) behind the barrier, or
    // CO_E_OBJNOTCONNECTED once the form is gone.
    template <typename Work>
    HRESULT ForForm(Work&& work) const noexcept;

    ULONG references_ = 1;
    Form* form_;
};

}  // namespace kestrix::ui
