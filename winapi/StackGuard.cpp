// The stack canary of every function the compiler protects (-fstack-protector-strong),
// set once before WinMain, and what happens when one is found overwritten.
//
// GCC's support library would set the canary from the system's cryptographic
// provider, which under Wine loads a TLS library at every start (about 11 ms and
// 450 kB of the menu's start-up). A canary only has to be unknown to whoever shaped
// an overflow before the program ran: like Windows' own compilers, we mix the clock,
// the performance counter, the process and thread ids and a stack address (placed
// by ASLR).
#include <windows.h>

#include <cstdint>

extern "C" {

// Read by every protected function's prologue and epilogue.
void* __stack_chk_guard = reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x2B992DDFu));

// A protected function found its canary overwritten: the stack is not to be trusted,
// so nothing of this process runs any more (no handler, no unwinding).
[[noreturn]] void __stack_chk_fail() {
    ::TerminateProcess(::GetCurrentProcess(), STATUS_STACK_BUFFER_OVERRUN);
    for (;;) {
    }
}

}  // extern "C"

namespace {

// Runs among the first constructors, before WinMain: no protected function of ours
// is on the stack yet to find the canary changed under it.
__attribute__((constructor(101), no_stack_protector)) void SetStackGuard() {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    LARGE_INTEGER counter{};
    ::QueryPerformanceCounter(&counter);
    std::uint64_t mix = (std::uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime) ^
                        static_cast<std::uint64_t>(counter.QuadPart) ^
                        (std::uint64_t{::GetCurrentProcessId()} << 32) ^ ::GetCurrentThreadId() ^
                        reinterpret_cast<std::uintptr_t>(&now) ^ ::GetTickCount64();
    // Spread every input bit over the whole value (the finaliser of SplitMix64).
    mix = (mix ^ (mix >> 30)) * 0xBF58476D1CE4E5B9u;
    mix = (mix ^ (mix >> 27)) * 0x94D049BB133111EBu;
    mix ^= mix >> 31;
    // A zero lowest byte stops a runaway string copy at the canary.
    const auto guard = static_cast<std::uintptr_t>(mix) & ~std::uintptr_t{0xFF};
    if (guard != 0) __stack_chk_guard = reinterpret_cast<void*>(guard);
}

}  // namespace
