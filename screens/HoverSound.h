// The sound a button makes when it is pointed at.
#pragma once
#include <windows.h>

#include <atomic>

#include "winapi/Scoped.h"

namespace kestrix {

// The hover sound compiled into module, played in the background; silent where the
// system has no sound output. A thread of the system's pool asks the system for its
// sound devices and starts the sound, so that a hover never waits for either: the
// question alone can take longer than drawing the hover. The pool's work and the
// system's sound library are made at the first request; when the pool lets its
// thread go again is the system's choice (Wine's keeps it).
class HoverSound {
public:
    explicit HoverSound(HMODULE module);
    // Waits for a request being taken up; one not yet taken up is dropped.
    ~HoverSound() = default;
    HoverSound(const HoverSound&) = delete;
    HoverSound& operator=(const HoverSound&) = delete;

    // Asks for the sound once more: the devices are asked for anew (a device may
    // come or go while the menu is open) and the sound plays if there is one.
    // Requests made before the last one is taken up are taken as one.
    void Play();
    // How many requests have been taken up, and on which thread the last (tests).
    long Taken() const { return taken_; }
    DWORD PlayerThread() const { return playerThread_; }

private:
    static void CALLBACK TakeUp(PTP_CALLBACK_INSTANCE, void* self, PTP_WORK);
    static BOOL CALLBACK LoadLibraryOnce(INIT_ONCE*, void* self, void**);
    void AskAndPlay();

    using DeviceCount = UINT(WINAPI*)();
    using PlaySoundFunction = BOOL(WINAPI*)(LPCWSTR, HMODULE, DWORD);
    HMODULE module_;
    INIT_ONCE libraryLoaded_ = INIT_ONCE_STATIC_INIT;
    DeviceCount deviceCount_ = nullptr;
    PlaySoundFunction playSound_ = nullptr;
    std::atomic<bool> pending_{false};
    std::atomic<long> taken_{0};
    std::atomic<DWORD> playerThread_{0};
    // Last, so that it goes first: its callbacks use the members above.
    winapi::UniqueThreadpoolWork work_;
};

}  // namespace kestrix
