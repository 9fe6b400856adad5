// The application object: title, message loop, process-messages, the screen
// cursor and the default error box for exceptions that leave an event handler.
#pragma once
#include <windows.h>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "core/Messages.h"
#include "ui/Theme.h"
#include "ui/Window.h"

namespace kestrix::ui {

class Form;

enum class Cursor { Default, HourGlass };

class Application {
public:
    static Application& Instance();

    HINSTANCE Module() const { return module_; }

    // The task bar entry and the caption of error boxes.
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);

    // The first form registered becomes the main form; closing it ends the loop.
    void RegisterForm(Form& form);
    void UnregisterForm(Form& form);
    Form* MainForm() const { return mainForm_; }
    // The form the user sees now (one at a time), or null.
    Form* ShownForm() const;
    // The form that was activated last; a form's OnTakeOver runs when it takes over.
    Form* ActiveForm() const { return activeForm_; }
    void SetActiveForm(Form* form) { activeForm_ = form; }

    // Shows the task bar entry and the main form, and dispatches messages until
    // Terminate.
    void Run();
    // Work that can wait until the program is idle: Run does one task each time it
    // finds no message waiting (so the system has put every paint on the screen),
    // in the order given, each as an event handler.
    void WhenIdle(std::function<void()> task);
    // Runs the first waiting idle task now, as Run does when the queue is empty;
    // false when none waits.
    bool RunIdleTask();
    // Handles every queued message, then returns.
    void ProcessMessages();
    // Requests the end of the message loop; takes effect when control is back in Run.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The application-wide cursor; Default lets each window choose its own.
    void SetCursor(Cursor cursor);
    Cursor CurrentCursor() const { return cursor_; }

    // The colours every form draws in (ui/Theme.h).
    const Theme& CurrentTheme() const { return theme_; }
    Theme& CurrentTheme() { return theme_; }
    // The system's colours or settings changed (a contrast theme turned on or off,
    // its colours changed): the theme asks again, and every form is drawn anew.
    void ThemeChanged();

    // Texts read from right to left (the language file's language is written so):
    // each control draws its text in that reading order, right-aligned within its
    // place, and the error boxes read so; the screens' layout stays as designed.
    bool RightToLeft() const { return rightToLeft_; }
    void SetRightToLeft(bool rightToLeft);
    // The error box's style: a stop sign and OK, read from the right while texts are.
    // (Wine 8 draws its boxes left to right whatever the style says.)
    UINT ErrorBoxStyle() const;

    // The disc's own patterns for the messages of the error boxes; without them
    // (empty, as at the start) the boxes speak German.
    void UseMessagePatterns(messages::Patterns patterns) { patterns_ = std::move(patterns); }

    // Runs an event handler; an exception that leaves it is shown in an error box
    // titled with the application title, and the program goes on.
    void Dispatch(const std::function<void()>& handler);
    void ShowException(const std::exception& error);
    // Shows an exception that reached a window procedure. While such a box is up,
    // further ones are not shown: a paint that fails every time would otherwise
    // stack a box on a box with every repaint the first one causes.
    void ShowEscapedError(const std::exception_ptr& error) noexcept;

    // The top-level window that owns the forms and carries the title: the
    // program's one entry in the task bar. It has no size; activating it from the
    // task bar brings the shown form to the front.
    HWND Handle() const { return window_.Handle(); }

private:
    // The task bar entry's window.
    class TaskBarWindow : public Window {
    public:
        explicit TaskBarWindow(Application& app);

    protected:
        LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    private:
        Application& app_;
    };

    Application();
    bool ProcessMessage();  // false when the queue is empty
    void ShowErrorBox(const std::string& message);
    void BringShownFormForward();

    HINSTANCE module_;
    std::string title_;
    messages::Patterns patterns_;
    Form* mainForm_ = nullptr;
    Form* activeForm_ = nullptr;
    std::vector<Form*> forms_;
    std::vector<std::function<void()>> idleTasks_;
    Theme theme_;
    bool rightToLeft_ = false;
    bool terminated_ = false;
    bool showingEscapedError_ = false;
    Cursor cursor_ = Cursor::Default;
    TaskBarWindow window_;
};

}  // namespace kestrix::ui
