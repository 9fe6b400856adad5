#include "services/globals.h"

#include <shellapi.h>

#include <cstring>
#include <vector>

#include "core/Errors.h"
#include "core/ExpandConstants.h"
#include "core/Messages.h"
#include "services/SaveToReg.h"
#include "startup/IniLang.h"
#include "ui/Application.h"
#include "ui/Scoped.h"

namespace kestrix {
namespace {

constexpr std::uint32_t kLocalMachine = 0x80000002u;
constexpr const char* kShellFolders =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// An unset variable gives the empty text.
std::string EnvironmentVariable(const char* name) {
    std::string value;
    for (DWORD size = ::GetEnvironmentVariableA(name, nullptr, 0); size > 0;) {
        value.resize(size);  // room for the terminating NUL
        const DWORD length = ::GetEnvironmentVariableA(name, value.data(), size);
        if (length < size) {
            value.resize(length);
            return value;
        }
        size = length;  // the variable grew between the two calls
    }
    return {};
}

std::string MachineString(const std::string& key, const char* name) {
    return ReadRegValue(kLocalMachine, key, name, RegValue::String("")).AsString();
}

std::string PlaceholderValueOf(std::string_view placeholder) {
    if (placeholder == "{cf}") return EnvironmentVariable("CommonProgramFiles");
    if (placeholder == "{app}")
        return MachineString("Software\\VELTRANO\\" + GetMiscText("AppName"), "InstallPath");
    if (placeholder == "{win}") return EnvironmentVariable("WinDir");
    if (placeholder == "{sys}") return GetSystemDir();
    if (placeholder == "{commappdata}") return MachineString(kShellFolders, "Common AppData");
    if (placeholder == "{commapp}") return MachineString(kShellFolders, "Common Programs");
    if (placeholder == "{commdoc}") return MachineString(kShellFolders, "Common Documents");
    return std::string(placeholder);
}

// Puts the process's error mode back when the scope ends, also on an exception.
class ErrorModeScope {
public:
    explicit ErrorModeScope(UINT mode) : previous_(::SetErrorMode(mode)) {}
    ~ErrorModeScope() { ::SetErrorMode(previous_); }
    ErrorModeScope(const ErrorModeScope&) = delete;
    ErrorModeScope& operator=(const ErrorModeScope&) = delete;

private:
    UINT previous_;
};

// The total size in bytes of the drive's root folder, or -1 when the query fails.
long long DiskSize(char upperLetter) {
    const char root[] = {upperLetter, ':', '\\', '\0'};
    ULARGE_INTEGER total{};
    if (!::GetDiskFreeSpaceExA(root, nullptr, &total, nullptr)) return -1;
    return static_cast<long long>(total.QuadPart);
}

}  // namespace

std::string ProgramFolder() {
    std::vector<char> path(MAX_PATH);
    DWORD length = 0;
    // A path that does not fit is cut off and reported with the full buffer length.
    while ((length = ::GetModuleFileNameA(nullptr, path.data(), path.size())) == path.size())
        path.resize(path.size() * 2);
    const std::string file(path.data(), length);
    const auto slash = file.find_last_of("\\:");
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

std::string ExpandConstants(std::string_view text) {
    return ExpandConstantsWith(text, PlaceholderValueOf);
}

std::string ExpandConstant(std::string_view token) {
    return ExpandConstantWith(token, PlaceholderValueOf);
}

std::string GetSystemDir() {
    char folder[260] = {};
    ::GetSystemDirectoryA(folder, sizeof folder);
    return std::string(folder, ::strnlen(folder, sizeof folder));
}

void ExecAndWait(const std::string& verb, const std::string& file, const std::string& parameters,
                 const std::string& directory, WORD show) {
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;  // the shell shows its own errors: no NO_UI flag
    info.lpVerb = verb.c_str();
    info.lpFile = file.c_str();
    info.lpParameters = parameters.c_str();
    info.lpDirectory = directory.c_str();
    info.nShow = show;
    ::ShellExecuteExA(&info);
    const ui::UniqueHandle process(info.hProcess);
    // The wait comes first: a program that ends within one slice costs no message
    // processing. Without a process the wait fails at once and ends the loop.
    while (::WaitForSingleObject(process.Get(), 100) == WAIT_TIMEOUT)
        ui::Application::Instance().ProcessMessages();
}

void ShellOpen(HWND owner, const char* file, const char* parameters, const char* directory,
               int show) {
    ::ShellExecuteA(owner, "open", file, parameters, directory, show);
}

bool DiskInDrive(char letter) {
    if (letter == '\\') return true;
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') throw EConvertError(messages::kInvalidDriveId);
    long long size = 0;
    {
        // An empty drive must fail quietly instead of asking the user.
        const ErrorModeScope quiet(SEM_FAILCRITICALERRORS);
        size = DiskSize(letter);
    }
    return size != -1;
}

}  // namespace kestrix
