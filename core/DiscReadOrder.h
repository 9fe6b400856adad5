// The files of a disc in the order the menu reads them: at its start the program,
// Kestrix.ini, the language files (one of which it reads) and the main screen's
// resting picture; then the pictures it reads ahead, in their reading order. A
// disc laid out in this order is read at its start without a seek between files.
#pragma once
#include <string>
#include <vector>

#include "core/DiscFiles.h"

namespace kestrix {

// The files the disc holds among them, each once, by their paths on the disc
// ("/"-separated, as the disc spells them).
std::vector<std::string> ReadOrder(const DiscFiles& disc);

}  // namespace kestrix
