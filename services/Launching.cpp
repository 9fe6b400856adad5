#include "services/Launching.h"

#include <shellapi.h>

#include "winapi/Scoped.h"
#include "winapi/Text.h"

namespace kestrix {
namespace {

// A null text stays a null pointer; any other is handed over in UTF-16.
class OptionalWide {
public:
    explicit OptionalWide(const char* text) : present_(text != nullptr) {
        if (present_) text_ = winapi::Wide(text);
    }
    const wchar_t* Get() const { return present_ ? text_.c_str() : nullptr; }

private:
    bool present_;
    std::wstring text_;
};

}  // namespace

void ExecAndWait(const std::string& verb, const std::string& file, const std::string& parameters,
                 const std::string& directory, WORD show, const MessagePump& processMessages) {
    const std::wstring wideVerb = winapi::Wide(verb), wideFile = winapi::Wide(file),
                       wideParameters = winapi::Wide(parameters), wideDirectory = winapi::Wide(directory);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;  // the shell shows its own errors: no NO_UI flag
    info.lpVerb = wideVerb.c_str();
    info.lpFile = wideFile.c_str();
    info.lpParameters = wideParameters.c_str();
    info.lpDirectory = wideDirectory.c_str();
    info.nShow = show;
    ::ShellExecuteExW(&info);
    const winapi::UniqueHandle process(info.hProcess);
    // The wait comes first: a program that ends within one slice costs no message
    // processing. Without a process the wait fails at once and ends the loop.
    while (::WaitForSingleObject(process.Get(), 100) == WAIT_TIMEOUT) processMessages();
}

void ShellOpen(HWND owner, const char* file, const char* parameters, const char* directory, int show) {
    const OptionalWide wideFile(file), wideParameters(parameters), wideDirectory(directory);
    ::ShellExecuteW(owner, L"open", wideFile.Get(), wideParameters.Get(), wideDirectory.Get(), show);
}

void ShellLauncher::Open(HWND owner, const LaunchRequest& request) {
    const auto pointer = [](const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; };
    const OptionalWide verb(request.verb.c_str()), file(request.file.c_str()), parameters(pointer(request.parameters)),
        folder(pointer(request.folder));
    ::ShellExecuteW(owner, verb.Get(), file.Get(), parameters.Get(), folder.Get(), request.show);
}

void ShellLauncher::StartAndWait(const LaunchRequest& request, const MessagePump& processMessages) {
    ExecAndWait(request.verb, request.file, request.parameters.value_or(""), request.folder.value_or(""),
                static_cast<WORD>(request.show), processMessages);
}

}  // namespace kestrix
