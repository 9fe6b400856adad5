// The sound a button makes when it is pointed at.
#pragma once

namespace kestrix {

// The hover sound compiled into the program, played in the background; silent
// where the system has no sound output.
void PlayHoverSound();

}  // namespace kestrix
