// sleeper.exe <ms> [exit_code]
// Sleeps for <ms> milliseconds, then ends with exit_code (default 0). Stands in for a
// setup, registration program or update checker that runs for a while.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::Sleep(argc > 1 ? static_cast<DWORD>(std::strtoul(argv[1], nullptr, 10)) : 0);
    return argc > 2 ? std::atoi(argv[2]) : 0;
}
