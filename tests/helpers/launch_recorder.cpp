// launch_recorder.exe [anything]
// Records how it was started into the file named by the environment variable
// KESTRIX_RECORD: line 1 the whole command line, line 2 the current directory, line 3
// the show command it was given ("-" for none), then one line per argument after the
// program name. The file appears complete at once (written beside it, then renamed),
// so a test may poll for it. Exit code 0, or 1 when KESTRIX_RECORD is not set or the
// file cannot be written.
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    char target[MAX_PATH];
    if (!::GetEnvironmentVariableA("KESTRIX_RECORD", target, sizeof target)) return 1;
    char directory[MAX_PATH] = {};
    ::GetCurrentDirectoryA(sizeof directory, directory);
    STARTUPINFOA startup{};
    ::GetStartupInfoA(&startup);
    const std::string show =
        startup.dwFlags & STARTF_USESHOWWINDOW ? std::to_string(startup.wShowWindow) : "-";

    const std::string partial = std::string(target) + ".partial";
    FILE* out = std::fopen(partial.c_str(), "wb");
    if (!out) return 1;
    std::fprintf(out, "%s\n%s\n%s\n", ::GetCommandLineA(), directory, show.c_str());
    for (int i = 1; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
    std::fclose(out);
    return ::MoveFileExA(partial.c_str(), target, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
