// One copy of the menu at a time, by a named mutex.
#pragma once

namespace kestrix {

// True when another copy already holds the mutex `name`; otherwise this copy now
// holds it until the process ends (the system removes the name with the process).
bool AnotherCopyRuns(const char* name);

}  // namespace kestrix
