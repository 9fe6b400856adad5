// bb_hold_until.exe <release_path> [<ready_path>]
// Stands in for a program that the menu waits for and that ends when the test says
// so: creates the empty file <ready_path> (when given) to say it runs, then runs
// until the file <release_path> exists. Exit code 0; 1 when <ready_path> cannot be
// made; 3 when no release comes within 60 s.
#include <windows.h>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    if (argc > 2) {
        HANDLE ready = ::CreateFileA(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (ready == INVALID_HANDLE_VALUE) return 1;
        ::CloseHandle(ready);
    }
    for (int waited = 0; waited < 60000; waited += 50) {
        if (::GetFileAttributesA(argv[1]) != INVALID_FILE_ATTRIBUTES) return 0;
        ::Sleep(50);
    }
    return 3;
}
