/*
 * Resolves path placeholders by handing ExpandConstantsWith or ExpandConstantWith a callable,
 * PlaceholderValues, that answers for one placeholder at a time. The answers come from environment
 * variables, the registry reader or the Windows system folder call. Nothing is cached here, so a
 * changed install path shows at the next expansion.
 */
#include "services/PathPlaceholders.h"

#include <windows.h>

#include <cwchar>

#include "core/ExpandConstants.h"
#include "services/RegistryReader.h"
#include "winapi/Text.h"

namespace kestrix {
namespace {

constexpr const char* kShellFolders = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// An unset variable gives the empty text.
std::string EnvironmentVariable(const wchar_t* name) {
    std::wstring value;
    // The first call counts the terminating NUL, a successful second call does not: "C:\Windows"
    // gives 11, then 10, so a length below size means the text fitted.
    for (DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0); size > 0;) {
        value.resize(size);  // room for the terminating NUL
        const DWORD length = ::GetEnvironmentVariableW(name, value.data(), size);
        if (length < size) {
            value.resize(length);
            return winapi::Narrow(value);
        }
        size = length;  // the variable grew between the two calls
    }
    return {};
}

// The string default selects a text read and is the result when the key or value is missing; data
// of a non-text type raises RegistryError.
std::string MachineString(const std::string& key, const char* name) {
    return ReadRegValue(kLocalMachine, key, name, RegValue::String("")).AsString();
}

// The values of the placeholders, for one product.
struct PlaceholderValues {
    // A view only, so the caller's text must outlive this object.
    std::string_view appName;

    std::string operator()(std::string_view placeholder) const {
        if (placeholder == "{cf}") return EnvironmentVariable(L"CommonProgramFiles");
        if (placeholder == "{app}") return MachineString(ProductKey(appName), "InstallPath");
        if (placeholder == "{win}") return EnvironmentVariable(L"WinDir");
        if (placeholder == "{sys}") return GetSystemDir();
        if (placeholder == "{commappdata}") return MachineString(kShellFolders, "Common AppData");
        if (placeholder == "{commapp}") return MachineString(kShellFolders, "Common Programs");
        if (placeholder == "{commdoc}") return MachineString(kShellFolders, "Common Documents");
        // An unknown token comes back unchanged; the comparisons are case-sensitive, so "{APP}"
        // ends up here too.
        return std::string(placeholder);
    }
};

}  // namespace

std::string ExpandConstants(std::string_view text, std::string_view appName) {
    return ExpandConstantsWith(text, PlaceholderValues{appName});
}

std::string ExpandConstant(std::string_view token, std::string_view appName) {
    return ExpandConstantWith(token, PlaceholderValues{appName});
}

std::string GetSystemDir() {
    // Zeroed so that a failed call yields the empty text.
    wchar_t folder[260] = {};
    ::GetSystemDirectoryW(folder, 260);
    return winapi::Narrow(std::wstring_view(folder, ::wcsnlen(folder, 260)));
}

}  // namespace kestrix
