/*
 * Looks up three functions in two system libraries at the first Get and forwards calls to them; a
 * pointer left null by a missing library or function makes its method return a failure value
 * instead of calling.
 */
#include "winapi/AccessibilityLibraries.h"

#include "winapi/LibrarySearch.h"
#include "winapi/Procedure.h"

namespace kestrix::winapi {

const AccessibilityLibraries& AccessibilityLibraries::Get() {
    // Built at the first call, and only once even if several threads arrive together.
    static const AccessibilityLibraries libraries;
    return libraries;
}

AccessibilityLibraries::AccessibilityLibraries()
    : oleacc_(LoadSystemLibrary(L"oleacc.dll")), oleaut_(LoadSystemLibrary(L"oleaut32.dll")) {
    if (oleacc_) {
        lresultFromObject_ = Procedure<LresultFromObjectFunction>(oleacc_, "LresultFromObject");
        objectFromWindow_ = Procedure<ObjectFromWindowFunction>(oleacc_, "AccessibleObjectFromWindow");
    }
    if (oleaut_) allocString_ = Procedure<AllocStringFunction>(oleaut_, "SysAllocString");
}

LRESULT AccessibilityLibraries::LresultFromObject(REFIID riid, WPARAM flags, IUnknown* object) const {
    return lresultFromObject_ ? lresultFromObject_(riid, flags, object) : E_NOTIMPL;
}

HRESULT AccessibilityLibraries::ObjectFromWindow(HWND window, DWORD objectId, REFIID riid, void** object) const {
    return objectFromWindow_ ? objectFromWindow_(window, objectId, riid, object) : E_NOTIMPL;
}

BSTR AccessibilityLibraries::AllocString(const std::wstring& text) const {
    // SysAllocString copies up to the first NUL, so text after an embedded one is dropped.
    return allocString_ ? allocString_(text.c_str()) : nullptr;
}

}  // namespace kestrix::winapi
