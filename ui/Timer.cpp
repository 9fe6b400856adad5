/*
 * Starts a timer on the owning form and stops it on destruction, so the form must outlive it.
 */
#include "ui/Timer.h"

#include "ui/Form.h"

namespace kestrix::ui {

Timer::Timer(Form& owner, std::string name, UINT intervalMs)
    : Component(std::move(name)), owner_(owner), id_(owner.StartTimer(*this, intervalMs)) {}

Timer::~Timer() {
    owner_.StopTimer(id_);
}

void Timer::Tick() {
    if (OnTick) OnTick(*this);
}

}  // namespace kestrix::ui
