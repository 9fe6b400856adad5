// Launching programs, documents and addresses through the Windows shell: hand a
// target over and go on, or start it and wait for its end.
#pragma once
#include <windows.h>

#include <functional>
#include <optional>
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

// One launch as a screen asks for it: the verb, the file and its parameters with
// their placeholders resolved, the working folder and the window's show state.
// Parameters or a folder left out reach the shell as null pointers.
struct LaunchRequest {
    std::string verb = "open";
    std::string file;
    std::optional<std::string> parameters;
    std::optional<std::string> folder;
    int show = SW_SHOWNORMAL;
};

// Where every launch of the screens goes. The menu hands its screens the shell's;
// an author's preview hands them one that shows what would be started instead.
class Launcher {
public:
    // Hands request over and goes on (ShellOpen).
    virtual void Open(HWND owner, const LaunchRequest& request) = 0;
    // Starts request and returns when it has ended, running processMessages
    // meanwhile (ExecAndWait).
    virtual void StartAndWait(const LaunchRequest& request, const MessagePump& processMessages) = 0;

protected:
    ~Launcher() = default;
};

// The launcher of the menu: the Windows shell, through the two calls above.
class ShellLauncher final : public Launcher {
public:
    void Open(HWND owner, const LaunchRequest& request) override;
    void StartAndWait(const LaunchRequest& request, const MessagePump& processMessages) override;
};

}  // namespace kestrix
