// bb_lock_held.exe <name>
// Tells whether a named mutex exists in the session, such as the menu's single-
// instance lock: the Wine server releases a process's handles a moment after the
// process has ended. Exit code 0 when the mutex exists, 1 when not, 2 for a wrong call.
#include <windows.h>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    HANDLE mutex = ::OpenMutexA(SYNCHRONIZE, FALSE, argv[1]);
    if (!mutex) return 1;
    ::CloseHandle(mutex);
    return 0;
}
