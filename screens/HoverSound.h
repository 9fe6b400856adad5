// The sound a button makes when it is pointed at.
#pragma once
#include <windows.h>

#include <memory>

#include "winapi/Scoped.h"

namespace kestrix {

// The hover sound compiled into module, played in the background; silent where the
// system has no sound output. A player thread of its own asks the system for its
// sound devices and starts the sound, so that a hover never waits for either: the
// question alone can take longer than drawing the hover. The thread starts at the
// first Play, with the system's sound library, and ends with the object.
class HoverSound {
public:
    explicit HoverSound(HMODULE module);
    ~HoverSound();
    HoverSound(const HoverSound&) = delete;
    HoverSound& operator=(const HoverSound&) = delete;

    // Asks for the sound once more: the player asks for the devices anew (a device
    // may come or go while the menu is open) and plays it if there is one. Requests
    // made while the player is still busy with the last one are taken as one.
    void Play();
    // How many requests the player has taken up, and on which thread it ran the
    // last (tests).
    long Taken() const;
    DWORD PlayerThread() const;

    struct Player;  // what the player thread shares with the object

private:
    std::shared_ptr<Player> player_;
    winapi::UniqueHandle thread_;
};

}  // namespace kestrix
