// guard_page.exe: touches a page guarded with PAGE_GUARD once. Windows (and Wine in a
// 64-bit process) raises STATUS_GUARD_PAGE_VIOLATION, the way every thread's stack
// grows. Exit code 0 when that exception came, 1 with another exception (printed),
// 2 with none.
#include <windows.h>

#include <cstdio>

namespace {

LONG CALLBACK ReportException(EXCEPTION_POINTERS* pointers) {
    const DWORD code = pointers->ExceptionRecord->ExceptionCode;
    std::printf("exception %08lx\n", code);
    std::fflush(stdout);
    ::ExitProcess(code == STATUS_GUARD_PAGE_VIOLATION ? 0 : 1);
}

}  // namespace

int main() {
    auto* page = static_cast<volatile char*>(
        ::VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE | PAGE_GUARD));
    if (!page) return 3;
    ::AddVectoredExceptionHandler(1, ReportException);
    page[0] = 1;
    std::puts("no exception");
    return 2;
}
