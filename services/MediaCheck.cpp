#include "services/MediaCheck.h"

#include <windows.h>

#include "core/Errors.h"
#include "core/Messages.h"

namespace kestrix {
namespace {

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
    const wchar_t root[] = {static_cast<wchar_t>(upperLetter), L':', L'\\', L'\0'};
    ULARGE_INTEGER total{};
    if (!::GetDiskFreeSpaceExW(root, nullptr, &total, nullptr)) return -1;
    return static_cast<long long>(total.QuadPart);
}

}  // namespace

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
