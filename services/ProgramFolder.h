// Where the running program lies: the disc's root, or wherever the menu was copied.
#pragma once
#include <string>

namespace kestrix {

// The folder of the running executable, always with a trailing backslash.
std::string ProgramFolder();

}  // namespace kestrix
