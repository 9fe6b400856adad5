// A timer component: raises OnTick every interval from its creation on. It ticks
// on its form's window, so its events run wherever the form's messages are handled
// (also inside a wait for a started program).
#pragma once
#include <windows.h>

#include <string>

#include "ui/Control.h"

namespace kestrix::ui {

class Timer : public Component {
public:
    Timer(Form& owner, std::string name, UINT intervalMs);
    ~Timer() override;

    NotifyHandler OnTick;

    // Called by the form for each tick.
    void Tick();

private:
    Form& owner_;
    UINT_PTR id_;
};

}  // namespace kestrix::ui
