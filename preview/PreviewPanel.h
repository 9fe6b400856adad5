// The preview's own window beside the menu: the language to show, start mode and
// its install path, whether launches run for real, a reload, and three read-only
// texts: what is shown, the last launch, the checker's findings.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/Window.h"
#include "winapi/Scoped.h"

namespace kestrix::preview {

struct PanelEvents {
    std::function<void(int)> onLanguageChosen;  // the index of the entry chosen
    std::function<void()> onStartModeChanged;   // the box or the path changed
    std::function<void(bool)> onRunLaunchesChanged;
    std::function<void()> onReload;
    std::function<void()> onTick;  // every 100 ms
    std::function<void()> onClose;
};

class PreviewPanel final : public ui::Window {
public:
    static constexpr char kTitle[] = "Preview";

    explicit PreviewPanel(PanelEvents events);

    void SetLanguages(const std::vector<std::string>& entries, int chosen);
    void SetStartMode(bool on, const std::string& path);
    bool StartModeOn() const;
    std::string StartModePath() const;
    void SetRunLaunches(bool on);

    void ShowState(const std::string& text) { SetText(state_, text); }
    void ShowLaunch(const std::string& text) { SetText(launch_, text); }
    void ShowFindings(const std::string& text) { SetText(findings_, text); }
    // Shown, without taking the focus, with its top-left corner at left, top.
    void ShowAt(int left, int top);
    int Width() const;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HWND AddChild(const wchar_t* windowClass, const char* text, DWORD style, int id);
    void LayOut(int width, int height);
    void OnCommand(int id, int code);
    static void SetText(HWND control, const std::string& text);
    int Scaled(int designValue) const;  // a size at 96 dpi in the panel's pixels

    PanelEvents events_;
    HWND languages_ = nullptr, startMode_ = nullptr, startPath_ = nullptr, runLaunches_ = nullptr,
         reload_ = nullptr, state_ = nullptr, launch_ = nullptr, findings_ = nullptr;
    HWND languageLabel_ = nullptr;
    int dpi_ = 96;
    winapi::UniqueFont font_;
};

}  // namespace kestrix::preview
