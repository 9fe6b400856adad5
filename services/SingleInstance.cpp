#include "services/SingleInstance.h"

#include <windows.h>

#include "winapi/Text.h"

namespace kestrix {

bool AnotherCopyRuns(const char* name) {
    // The handle is never closed: holding the mutex is what marks this copy.
    ::CreateMutexW(nullptr, TRUE, winapi::Wide(name).c_str());
    const DWORD error = ::GetLastError();
    // A copy started with other rights than the first cannot open the first one's
    // mutex at all: access denied means the first copy runs all the same.
    return error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED;
}

}  // namespace kestrix
