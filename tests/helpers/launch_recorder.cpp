// launch_recorder.exe [anything]
// Records how it was started into the file named by the environment variable
// KESTRIX_RECORD: line 1 the whole command line, line 2 the current directory, line 3
// the show command it was given ("-" for none), then one line per argument after the
// program name. Texts are written in UTF-8, exactly as the system handed them over in
// UTF-16. The file appears complete at once (written beside it, then renamed), so a
// test may poll for it. Exit code 0, or 1 when KESTRIX_RECORD is not set or the file
// cannot be written.
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string out(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.pop_back();  // the terminating NUL
    return out;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    wchar_t target[MAX_PATH];
    if (!::GetEnvironmentVariableW(L"KESTRIX_RECORD", target, MAX_PATH)) return 1;
    wchar_t directory[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, directory);
    STARTUPINFOW startup{};
    ::GetStartupInfoW(&startup);
    const std::string show =
        startup.dwFlags & STARTF_USESHOWWINDOW ? std::to_string(startup.wShowWindow) : "-";

    std::string record = Utf8(::GetCommandLineW()) + "\n" + Utf8(directory) + "\n" + show + "\n";
    int count = 0;
    if (LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i) record += Utf8(arguments[i]) + "\n";
        ::LocalFree(arguments);
    }

    const std::wstring partial = std::wstring(target) + L".partial";
    HANDLE out = ::CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    const bool ok = ::WriteFile(out, record.data(), static_cast<DWORD>(record.size()), &written, nullptr) &&
                    written == record.size();
    ::CloseHandle(out);
    if (!ok) return 1;
    return ::MoveFileExW(partial.c_str(), target, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
