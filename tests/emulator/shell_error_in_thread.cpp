// shell_error_in_thread.exe [main]: asks the shell to open a file that does not exist,
// with the shell's own error box, from a thread of its own (or, with "main", from the
// main thread); a second thread closes the box. Exit code 0 when the box came and the
// shell's call returned.
#include <windows.h>
#include <shellapi.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

std::atomic<bool> boxClosed{false};

BOOL CALLBACK TakeOwnBox(HWND window, LPARAM found) {
    DWORD pid = 0;
    char className[16] = {};
    ::GetWindowThreadProcessId(window, &pid);
    ::GetClassNameA(window, className, sizeof className);
    if (pid != ::GetCurrentProcessId() || std::strcmp(className, "#32770") != 0 || !::IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

void CloseTheBox() {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        HWND box = nullptr;
        ::EnumWindows(&TakeOwnBox, reinterpret_cast<LPARAM>(&box));
        if (box) {
            ::PostMessageA(box, WM_COMMAND, IDOK, 0);
            boxClosed = true;
            return;
        }
        ::Sleep(20);
    }
}

void OpenMissingFile() {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = L"open";
    info.lpFile = L"C:\\no_such_setup.exe";
    info.nShow = SW_SHOWNORMAL;
    const BOOL started = ::ShellExecuteExW(&info);
    std::printf("ShellExecuteExW: %d, hInstApp %d\n", started, static_cast<int>(reinterpret_cast<INT_PTR>(info.hInstApp)));
}

}  // namespace

int main(int argc, char** argv) {
    std::thread closer(CloseTheBox);
    if (argc > 1 && std::strcmp(argv[1], "main") == 0) OpenMissingFile();
    else std::thread(OpenMissingFile).join();
    closer.join();
    std::printf("box %s\n", boxClosed ? "closed" : "never seen");
    std::fflush(stdout);
    return boxClosed ? 0 : 1;
}
