// stack_overrun.exe
// Writes past the end of a buffer on its stack, as an overflow would, with the
// program's own stack canary (winapi/StackGuard.cpp, linked in): the process must
// end at the function's return with STATUS_STACK_BUFFER_OVERRUN (0xC0000409), never
// return into the overwritten frame. Exit code 0 would mean the canary let it pass.
#include <windows.h>

#include <cstring>

namespace {

// Not inlined, so that its frame (and canary) is its own.
// The length comes at run time, so the compiler cannot cut the copy short.
__attribute__((noinline)) void Overrun(const char* source, std::size_t length) {
    char buffer[16];
    std::memcpy(buffer, source, length);
    ::OutputDebugStringA(buffer);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    static char pattern[64];
    std::memset(pattern, 'A', sizeof pattern - 1);
    volatile std::size_t length = sizeof pattern;
    Overrun(pattern, length);
    return 0;
}
