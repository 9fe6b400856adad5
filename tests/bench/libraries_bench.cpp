// What each library the menu imports beyond a plain window program's costs to load
// and start, at its first load in a fresh process after a plain window program's. The menu's imports are all
// loaded before its main runs; these figures tell what loading one of them only
// when it is first needed (delay-loading, or LoadLibrary) would take off the
// start-up, and what it would merely move.
//
// This program imports no more than the empty window program does; it loads the
// libraries itself, one after the other (a library's own dependencies count with
// the first library that needs them), in child processes of its own, and prints
// the medians.
//
//   libraries_bench [runs]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// What a plain window program has (this program itself imports only kernel32 and
// msvcrt), then the menu's further imports: first what its first paint needs
// (pictures), then what only clicks and hovers use. The imaging component is no
// import: COM loads it at the first picture our own JPEG decoder does not take
// (a bitmap, a progressive JPEG), which on the sample disc is none before the
// first paint.
const char* const kLibraries[] = {
    "user32.dll",   // with gdi32 and advapi32: what the empty window program has
    "gdi32.dll",
    "advapi32.dll",
    "ole32.dll",           // COM: the picture decoders, the shell's launches
    "windowscodecs.dll",   // picture decoding: bitmaps and the JPEGs ours does not take
    "shlwapi.dll",         // SHCreateMemStream for decoding from memory
    "shell32.dll",  // ShellExecute(Ex): the launches
    "winmm.dll",    // the hover sound
};

double NowMs() {
    LARGE_INTEGER count, frequency;
    ::QueryPerformanceCounter(&count);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

int Child() {
    for (const char* library : kLibraries) {
        const double start = NowMs();
        const HMODULE module = ::LoadLibraryA(library);
        const double took = NowMs() - start;
        if (!module) {
            std::fprintf(stderr, "libraries_bench: cannot load %s\n", library);
            return 1;
        }
        std::printf("%s %.3f\n", library, took);
    }
    return 0;
}

// Runs this program again as a child and returns what it printed.
std::string RunChild() {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return {};
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    char path[MAX_PATH];
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string commandLine = std::string("\"") + path + "\" child";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process{};
    const BOOL started = ::CreateProcessA(path, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                          &startup, &process);
    ::CloseHandle(writeEnd);
    std::string output;
    if (started) {
        char buffer[512];
        DWORD read = 0;
        while (::ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0) output.append(buffer, read);
        ::WaitForSingleObject(process.hProcess, INFINITE);
        ::CloseHandle(process.hProcess);
        ::CloseHandle(process.hThread);
    }
    ::CloseHandle(readEnd);
    return output;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "child") return Child();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    std::map<std::string, std::vector<double>> times;
    for (int i = 0; i < runs; ++i) {
        const std::string output = RunChild();
        char name[64];
        double ms = 0;
        for (const char* line = output.c_str(); *line;) {
            if (std::sscanf(line, "%63s %lf", name, &ms) == 2) times[name].push_back(ms);
            const char* next = std::strchr(line, '\n');
            if (!next) break;
            line = next + 1;
        }
    }
    std::printf("first load of each library, in turn, in a fresh process (median of %d):\n", runs);
    double total = 0;
    for (const char* library : kLibraries) {
        if (std::strcmp(library, "ole32.dll") == 0) {
            std::printf("  %-14s %8.2f ms   (a plain window program's; the menu adds:)\n", "together", total);
            total = 0;
        }
        std::vector<double>& ms = times[library];
        if (ms.empty()) {
            std::printf("  %-14s not measured\n", library);
            continue;
        }
        std::sort(ms.begin(), ms.end());
        const double median = ms[ms.size() / 2];
        total += median;
        std::printf("  %-14s %8.2f ms\n", library, median);
    }
    std::printf("  %-14s %8.2f ms   (the menu's further libraries)\n", "together", total);
    return 0;
}
