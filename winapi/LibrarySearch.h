// Where the program's libraries come from. A menu started from a stick, a shared
// folder or a Downloads folder must never load a library that lies beside it: anyone
// who can put a file there would run code as the customer. Windows looks in the
// program's own folder first for every library that is not one of its known DLLs,
// so the search is narrowed to the system folder before anything else happens, and
// every library we load ourselves is named in the system folder.
#pragma once
#include <windows.h>

#include <string>

#include "winapi/Procedure.h"

namespace kestrix::winapi {

// Narrows the library search of the whole process (also what the system loads on our
// behalf) to the system folder. The first call of the program, before any library
// is loaded; where the system lacks the call (Windows 7 without its update), the
// program's folder and the current folder are at least taken out of the search.
inline void RestrictLibrarySearch() {
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    const auto setDefault = Procedure<SetDefaultDllDirectoriesFunction>(::GetModuleHandleW(L"kernel32.dll"),
                                                                        "SetDefaultDllDirectories");
    if (!setDefault || !setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) ::SetDllDirectoryW(L"");
}

// The library name (a file name such as L"winmm.dll") from the system folder only;
// null when it is not there.
inline HMODULE LoadSystemLibrary(const wchar_t* name) {
    if (HMODULE module = ::LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return module;
    // Systems that do not understand the flag refuse it as an invalid parameter:
    // name the file in the system folder instead.
    if (::GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
    wchar_t folder[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    return ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

// Stops the process at once when its heap is found damaged, rather than running on
// with memory an attacker may have shaped.
inline void EndOnHeapCorruption() {
    ::HeapSetInformation(nullptr, HeapEnableTerminationOnCorruption, nullptr, 0);
}

}  // namespace kestrix::winapi
