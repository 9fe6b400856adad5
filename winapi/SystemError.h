// Turning the system's error codes into the texts users see.
#pragma once
#include <windows.h>
#include <string>

#include "core/Messages.h"

namespace kestrix::winapi {

// The system's text for error, without its line break and closing full stop
// (the error box adds its own); "Fehler %d" where the system has none.
messages::MessageText SystemReason(DWORD error);

// Raises FileOpenError "Datei %s kann nicht geöffnet werden. %s" for path.
[[noreturn]] void ThrowFileOpenError(const std::string& path, DWORD error);

}  // namespace kestrix::winapi
