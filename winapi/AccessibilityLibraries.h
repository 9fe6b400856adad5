// The system's accessibility libraries (oleacc for answering screen readers,
// oleaut32 for the texts handed to them), loaded at a screen reader's first question
// rather than at start-up: the menu's first look never waits for them, and a menu
// nobody reads aloud never loads them. They stay loaded until the end.
#pragma once
#include <windows.h>
#include <oleacc.h>

#include <string>

namespace kestrix::winapi {

class AccessibilityLibraries {
public:
    static const AccessibilityLibraries& Get();
    AccessibilityLibraries(const AccessibilityLibraries&) = delete;
    AccessibilityLibraries& operator=(const AccessibilityLibraries&) = delete;

    // LresultFromObject; E_NOTIMPL without the library.
    LRESULT LresultFromObject(REFIID riid, WPARAM flags, IUnknown* object) const;
    // AccessibleObjectFromWindow; E_NOTIMPL without the library.
    HRESULT ObjectFromWindow(HWND window, DWORD objectId, REFIID riid, void** object) const;
    // A text the reader frees with SysFreeString; null without the library or memory.
    BSTR AllocString(const std::wstring& text) const;

private:
    AccessibilityLibraries();

    using LresultFromObjectFunction = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    using ObjectFromWindowFunction = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
    using AllocStringFunction = BSTR(WINAPI*)(const OLECHAR*);
    HMODULE oleacc_;
    HMODULE oleaut_;
    LresultFromObjectFunction lresultFromObject_ = nullptr;
    ObjectFromWindowFunction objectFromWindow_ = nullptr;
    AllocStringFunction allocString_ = nullptr;
};

}  // namespace kestrix::winapi
