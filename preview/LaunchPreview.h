// The preview's launcher: tells the author what a button would start (verb, file
// and parameters after placeholders, folder, whether the menu waits, whether the
// file is on the disc) instead of starting it; told to, it starts it as well.
#pragma once
#include <functional>
#include <string>

#include "services/Launching.h"

namespace kestrix::preview {

class LaunchPreview final : public Launcher {
public:
    // show receives each launch's description; discFolder has its trailing backslash.
    LaunchPreview(std::string discFolder, std::function<void(const std::string&)> show);

    void Open(HWND owner, const LaunchRequest& request) override;
    void StartAndWait(const LaunchRequest& request, const MessagePump& processMessages) override;

    // Launches go to the shell too (after their description) while this is on.
    void SetRunForReal(bool run) { runForReal_ = run; }
    bool RunsForReal() const { return runForReal_; }

    // What one launch would do, told in lines separated by CR LF.
    std::string Describe(const LaunchRequest& request, bool waits) const;

private:
    std::string WhereTheFileIs(const LaunchRequest& request) const;

    std::string discFolder_;
    std::function<void(const std::string&)> show_;
    ShellLauncher shell_;
    bool runForReal_ = false;
};

}  // namespace kestrix::preview
