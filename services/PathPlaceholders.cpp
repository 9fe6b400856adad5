#include "services/PathPlaceholders.h"

#include <windows.h>

#include <cstring>

#include "core/ExpandConstants.h"
#include "services/RegistryReader.h"

namespace kestrix {
namespace {

constexpr const char* kShellFolders = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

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

// The values of the placeholders, for one product.
struct PlaceholderValues {
    std::string_view appName;

    std::string operator()(std::string_view placeholder) const {
        if (placeholder == "{cf}") return EnvironmentVariable("CommonProgramFiles");
        if (placeholder == "{app}") return MachineString(ProductKey(appName), "InstallPath");
        if (placeholder == "{win}") return EnvironmentVariable("WinDir");
        if (placeholder == "{sys}") return GetSystemDir();
        if (placeholder == "{commappdata}") return MachineString(kShellFolders, "Common AppData");
        if (placeholder == "{commapp}") return MachineString(kShellFolders, "Common Programs");
        if (placeholder == "{commdoc}") return MachineString(kShellFolders, "Common Documents");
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
    char folder[260] = {};
    ::GetSystemDirectoryA(folder, sizeof folder);
    return std::string(folder, ::strnlen(folder, sizeof folder));
}

}  // namespace kestrix
