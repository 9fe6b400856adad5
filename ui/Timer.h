// A timer component: raises OnTimer every interval from its creation on, through
// a hidden message-only window of its own.
#pragma once
#include <windows.h>
#include <functional>
#include <string>

#include "ui/Control.h"

namespace kestrix::ui {

class Timer : public Component {
public:
    Timer(Form& owner, std::string name, UINT intervalMs);
    ~Timer() override;

    NotifyHandler OnTimer;

private:
    static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
    HWND window_ = nullptr;
};

}  // namespace kestrix::ui
