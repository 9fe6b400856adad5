/*
 * Turns a system error number into a message text, which also serves as the second argument of the
 * file-open error.
 */
#include "winapi/SystemError.h"

#include "core/Errors.h"
#include "core/Messages.h"
#include "winapi/Text.h"

namespace kestrix::winapi {

messages::MessageText SystemReason(DWORD error) {
    wchar_t* text = nullptr;
    // The system allocates the buffer and stores its address in text, hence the cast and the
    // LocalFree.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    if (!length) return messages::MessageText(messages::kSystemError, {std::to_string(error)});
    std::string reason = Narrow(std::wstring_view(text, length));
    ::LocalFree(text);
    // Without the cast, UTF-8 bytes from 0x80 up could compare as negative and be stripped like
    // blanks.
    while (!reason.empty() && (static_cast<unsigned char>(reason.back()) <= ' ' || reason.back() == '.'))
        reason.pop_back();
    return reason;
}

void ThrowFileOpenError(const std::string& path, DWORD error) {
    throw FileOpenError(messages::kFileOpenError, {path, SystemReason(error)});
}

}  // namespace kestrix::winapi
