// The places and sizes of the screens' design (pixels at 96 dots per inch) that
// the disc checker measures an author's pictures and texts against: the screens
// lay themselves out with these same numbers (screens/ScreenParts.cpp).
#pragma once

namespace kestrix::design {

struct Area {
    int left, top, width, height;
};

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

// The buttons' column.
inline constexpr int kButtonLeft = 40;
inline constexpr int kButtonWidth = 300;

// Inside a picture button: its glyph from the left edge, the glyph's width (also
// where a button has none), and the gap between the glyph and the caption.
inline constexpr int kGlyphIndent = 3;
inline constexpr int kGlyphWidth = 52;
inline constexpr int kCaptionGap = 2;

// The bubble area of every screen; pictures are scaled to fit it keeping their
// aspect ratio and drawn at its top-left corner.
inline constexpr Area kBubbleArea{386, 115, 414, 404};

// A picture button's height, and its caption's font: Arial bold italic, 21 pixels
// character height (16 points).
inline constexpr int kButtonHeight = 52;
inline constexpr int kButtonFontPixels = 21;

// The info label under the bubble area (centred, word-wrapped), and its font:
// Arial bold, 13 pixels character height.
inline constexpr Area kInfoLabelArea{408, 520, 385, 65};
inline constexpr int kInfoFontPixels = 13;

}  // namespace kestrix::design
