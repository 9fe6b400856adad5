#include "services/Launching.h"

#include <shellapi.h>

#include "winapi/Scoped.h"

namespace kestrix {

void ExecAndWait(const std::string& verb, const std::string& file, const std::string& parameters,
                 const std::string& directory, WORD show, const MessagePump& processMessages) {
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;  // the shell shows its own errors: no NO_UI flag
    info.lpVerb = verb.c_str();
    info.lpFile = file.c_str();
    info.lpParameters = parameters.c_str();
    info.lpDirectory = directory.c_str();
    info.nShow = show;
    ::ShellExecuteExA(&info);
    const winapi::UniqueHandle process(info.hProcess);
    // The wait comes first: a program that ends within one slice costs no message
    // processing. Without a process the wait fails at once and ends the loop.
    while (::WaitForSingleObject(process.Get(), 100) == WAIT_TIMEOUT) processMessages();
}

void ShellOpen(HWND owner, const char* file, const char* parameters, const char* directory, int show) {
    ::ShellExecuteA(owner, "open", file, parameters, directory, show);
}

}  // namespace kestrix
