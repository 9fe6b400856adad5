// Whether the disc is still in its drive.
#pragma once

namespace kestrix {

// True when the drive holds readable media; a backslash (network path) is always
// true. Any other character than a letter or a backslash raises ConversionError.
bool DiskInDrive(char letter);

}  // namespace kestrix
