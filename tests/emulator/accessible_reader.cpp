// accessible_reader.exe [keep]: a window titled ReaderRepro that answers a screen
// reader's WM_GETOBJECT with an IAccessible of its own through LresultFromObject, as
// the menu's screens do. It closes itself 1.5 s after the first question, then ends
// COM (CoUninitialize) and exits with code 0. With "keep" the object is never deleted,
// which rules out its lifetime as a cause.
#include <windows.h>
#include <oleacc.h>

#include <cstring>

// Shows a window that hands out one reference-counted accessible object and pumps messages until
// it is destroyed. Proc creates the object on the first client-area question, gives it to later
// questions too, and drops the window's reference on WM_DESTROY. That message also ends the loop,
// so the window's reference is gone before COM is shut down. Without a question no timer is set,
// and the window stays until something else closes it.
bool keepObjects = false;

class Screen final : public IAccessible {
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
        // IAccessible derives from IDispatch and IUnknown in a single chain, so one pointer serves
        // all three identifiers.
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() override {
        // The count is kept in a local because the member may not be read after delete this. With
        // keepObjects set, it can reach 0 while the object stays allocated until the process ends.
        const ULONG left = --references_;
        if (!left && !keepObjects) delete this;
        return left;
    }
    STDMETHODIMP GetTypeInfoCount(UINT* n) override { *n = 0; return S_OK; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP get_accParent(IDispatch** p) override { *p = nullptr; return S_FALSE; }
    STDMETHODIMP get_accChildCount(long* n) override { *n = 0; return S_OK; }
    STDMETHODIMP get_accChild(VARIANT, IDispatch** p) override { *p = nullptr; return E_INVALIDARG; }
    // The caller owns the returned BSTR and frees it, so each call allocates a new one.
    STDMETHODIMP get_accName(VARIANT, BSTR* name) override { *name = SysAllocString(L"Reader"); return S_OK; }
    STDMETHODIMP get_accValue(VARIANT, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_accDescription(VARIANT, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_accRole(VARIANT, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP get_accState(VARIANT, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP get_accHelp(VARIANT, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_accHelpTopic(BSTR*, VARIANT, long*) override { return E_NOTIMPL; }
    STDMETHODIMP get_accKeyboardShortcut(VARIANT, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_accFocus(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP get_accSelection(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP get_accDefaultAction(VARIANT, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP accSelect(long, VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP accLocation(long*, long*, long*, long*, VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP accNavigate(long, VARIANT, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP accHitTest(long, long, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP accDoDefaultAction(VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Private, so that outside code can end an object only through Release.
    ~Screen() = default;
    ULONG references_ = 1;
};

Screen* screen = nullptr;  // the window's one reference

LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    // The cast compares the low 32 bits as signed: an lp of 0x00000000FFFFFFFC in a 64-bit process
    // becomes -4, which is OBJID_CLIENT.
    if (m == WM_GETOBJECT && static_cast<LONG>(lp) == OBJID_CLIENT) {
        if (!screen) screen = new Screen;
        // Setting timer 1 again restarts it, so with repeated questions the 1.5 s count from the
        // latest one.
        SetTimer(w, 1, 1500, nullptr);  // closes itself once the reader is done
        return LresultFromObject(__uuidof(IAccessible), wp, screen);
    }
    // DestroyWindow sends WM_DESTROY before it returns, so the branch below runs in a nested call.
    if (m == WM_TIMER) DestroyWindow(w);
    if (m == WM_DESTROY) {
        if (screen) screen->Release();
        screen = nullptr;
        PostQuitMessage(0);
    }
    return DefWindowProcW(w, m, wp, lp);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR arguments, int) {
    // The whole argument text must equal "keep"; quotes or a trailing space would not match.
    keepObjects = std::strcmp(arguments, "keep") == 0;
    // In a single-threaded apartment, calls from other processes arrive through the message loop
    // below, on this thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.lpszClassName = L"ReaderRepro";
    RegisterClassW(&wc);
    CreateWindowW(L"ReaderRepro", L"ReaderRepro", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, instance, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    CoUninitialize();
    return 0;
}
