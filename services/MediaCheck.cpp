#include "services/MediaCheck.h"

#include <windows.h>

#include "core/Errors.h"
#include "core/Messages.h"
#include "winapi/Procedure.h"

namespace kestrix {
namespace {

// Sets this thread's error mode and puts the previous one back when the scope ends,
// also on an exception. The thread's mode, not the process's: the check runs five
// times a second, and nothing else of the program should see its mode change.
// Systems without thread error modes (before Windows 7) get the process's.
class ErrorModeScope {
public:
    explicit ErrorModeScope(UINT mode) {
        if (const auto setThreadMode = ThreadErrorModeSetter()) {
            threadMode_ = setThreadMode(mode, &previous_);
            if (threadMode_) return;
        }
        previous_ = ::SetErrorMode(mode);
    }
    ~ErrorModeScope() {
        if (threadMode_)
            ThreadErrorModeSetter()(previous_, nullptr);
        else
            ::SetErrorMode(previous_);
    }
    ErrorModeScope(const ErrorModeScope&) = delete;
    ErrorModeScope& operator=(const ErrorModeScope&) = delete;

private:
    using SetThreadErrorModeFunction = BOOL(WINAPI*)(DWORD, LPDWORD);
    static SetThreadErrorModeFunction ThreadErrorModeSetter() {
        static const auto setter =
            winapi::Procedure<SetThreadErrorModeFunction>(::GetModuleHandleW(L"kernel32.dll"), "SetThreadErrorMode");
        return setter;
    }

    DWORD previous_ = 0;
    bool threadMode_ = false;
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
    if (letter < 'A' || letter > 'Z') throw ConversionError(messages::kInvalidDriveId, {});
    long long size = 0;
    {
        // An empty drive must fail quietly instead of asking the user.
        const ErrorModeScope quiet(SEM_FAILCRITICALERRORS);
        size = DiskSize(letter);
    }
    return size != -1;
}

}  // namespace kestrix
