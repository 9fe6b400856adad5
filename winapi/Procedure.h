// A function of a library looked up at run time, for what the program must not link
// directly: libraries it loads only when first needed, and functions that older
// systems lack.
#pragma once
#include <windows.h>

namespace kestrix::winapi {

// The function name of module, typed; null when the module lacks it (or is null).
template <typename Function>
Function Procedure(HMODULE module, const char* name) {
    if (!module) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace kestrix::winapi
