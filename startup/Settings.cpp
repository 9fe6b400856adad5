#include "startup/Settings.h"

#include <windows.h>

#include "core/TextRules.h"
#include "services/PathPlaceholders.h"
#include "services/ProgramFolder.h"
#include "winapi/Scoped.h"
#include "winapi/SystemError.h"

namespace kestrix {
namespace {

std::string ReadWholeFile(const std::string& path) {
    winapi::UniqueHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) winapi::ThrowFileOpenError(path, ::GetLastError());
    std::string text;
    char buffer[64 * 1024];
    DWORD read = 0;
    for (;;) {
        if (!::ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr))
            winapi::ThrowFileOpenError(path, ::GetLastError());
        if (read == 0) break;
        text.append(buffer, read);
    }
    return text;
}

}  // namespace

std::optional<MemIniFile> LoadIniFile(const std::string& fileName) {
    const std::string path = ProgramFolder() + fileName;
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
    return MemIniFile::Parse(ReadWholeFile(path));
}

std::string Settings::GetMiscText(std::string_view key) const {
    if (!file_) return std::string(key);
    return ConvertLineBreaks(file_->ReadString("Misc", key, ""));
}

std::string Settings::Expand(std::string_view text) const {
    return ExpandConstants(text, GetMiscText("AppName"));
}

}  // namespace kestrix
