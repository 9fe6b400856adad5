#include "winapi/SystemError.h"

#include "core/Errors.h"
#include "core/Messages.h"
#include "winapi/Text.h"

namespace kestrix::winapi {

std::string SystemReason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::string reason = length ? Narrow(std::wstring_view(text, length))
                                : messages::Format(messages::kSystemError, {std::to_string(error)});
    if (text) ::LocalFree(text);
    while (!reason.empty() && (static_cast<unsigned char>(reason.back()) <= ' ' || reason.back() == '.'))
        reason.pop_back();
    return reason;
}

void ThrowFileOpenError(const std::string& path, DWORD error) {
    throw FileOpenError(messages::Format(messages::kFileOpenError, {path, SystemReason(error)}));
}

}  // namespace kestrix::winapi
