// Launching programs, documents and addresses through the Windows shell: hand a
// target over and go on, or start it and wait for its end.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

namespace kestrix {

// What keeps the program answering while it waits: handles every queued message.
using MessagePump = std::function<void()>;

// Starts file through the shell and returns when the started process has ended,
// running processMessages every 100 ms meanwhile; returns at once when the shell
// started no process. The shell shows its own errors.
void ExecAndWait(const std::string& verb, const std::string& file, const std::string& parameters,
                 const std::string& directory, WORD show, const MessagePump& processMessages);

// Hands file to the shell's "open" and goes on; the result is not examined.
// Null parameters/directory are passed as null pointers.
void ShellOpen(HWND owner, const char* file, const char* parameters, const char* directory, int show);

}  // namespace kestrix
