// ask_accessible.exe TITLE
// Asks for the accessible object of the visible top-level window whose text is TITLE,
// as any screen reader (or any other program on the desktop) may, and for its name.
// Exit code 0 when the window answered, 1 when it did not, 2 when there is no such
// window or a wrong call.
#include <windows.h>
#include <oleacc.h>
#include <shellapi.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    int count = 0;
    LPWSTR* args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!args || count != 2) return 2;
    const HWND window = ::FindWindowW(nullptr, args[1]);
    if (!window || !::IsWindowVisible(window)) return 2;
    ::CoInitialize(nullptr);
    IAccessible* object = nullptr;
    int answered = 1;
    if (SUCCEEDED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                               reinterpret_cast<void**>(&object)))) {
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        if (SUCCEEDED(object->get_accName(self, &name))) answered = 0;
        if (name) ::SysFreeString(name);
        object->Release();
    }
    ::CoUninitialize();
    return answered;
}
