// The proof sheet of a disc folder, drawn off screen: a row per screen (main,
// service and support, trial programs), each the screen at rest and then with each
// visible button pointed at, every panel labelled; with more than one language a
// row per language of the screens at rest instead. Saved as PNG by the system's
// imaging component.
//
// Layout: panels of 600 x 450 (the screens at three quarters) over a label band of
// 28 pixels, 4 pixels apart on every side, 8 panels a row, empty places grey.
#pragma once
#include <string>
#include <vector>

namespace kestrix::preview {

// Draws the sheet of the disc in folder (with its trailing backslash) for languages
// (tags; none: Windows' own choice) into out. Throws what loading the disc throws,
// and an error naming out when it cannot be written.
void DrawProofSheet(const std::string& folder, const std::vector<std::string>& languages, const std::string& out);

}  // namespace kestrix::preview
