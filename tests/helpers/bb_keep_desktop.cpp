// bb_keep_desktop.exe <ms>
// Keeps the session's desktop open for <ms> milliseconds (or until its process is
// ended), as a user's shell does. Wine closes the desktop, and ends explorer.exe
// with it, about a second after the last program using it has ended; the next
// program then waits seconds for a new one, and a start racing that end waits
// longer still. Exit code 0.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::GetDesktopWindow();  // joins the desktop, which stays open while this process runs
    ::Sleep(argc > 1 ? static_cast<DWORD>(std::strtoul(argv[1], nullptr, 10)) : INFINITE);
    return 0;
}
