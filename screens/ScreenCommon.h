// What the three screens share: the button and label fonts, the glyphs, the
// picture folders, the background and dragging a screen by its background.
#pragma once
#include <string>

#include "ui/ExplorerButton.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace kestrix {

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;
inline constexpr int kButtonLeft = 40;
inline constexpr int kButtonWidth = 300;
inline constexpr int kButtonHeight = 52;

enum class GlyphSymbol { Install, Reg, Disc, Info, Cart, Cross, Back };

// Arial bold italic, 21 px character height, ANSI character set.
ui::Font ButtonFont();
// Arial bold 13 px, the info labels.
ui::Font InfoFont();

// A picture button at left 40 with the design's size, font and glyphs.
ui::ExplorerButton& AddButton(ui::Form& form, const char* name, int top, const char* caption, GlyphSymbol symbol);

// The background picture compiled into the program, filling the screen; the
// sub-screens show the main screen's copy.
ui::Image& AddBackground(ui::Form& form, const char* name);
// The bubble area at 386, 115, 414 x 404.
ui::Image& AddBubble(ui::Form& form);
// The info label at 408, 520, 385 x 65: centred, word-wrapped, "&" shown as typed.
ui::Label& AddInfoLabel(ui::Form& form);
// A sub-screen's caption label at 64, 48, sized to its text.
ui::Label& AddSubScreenCaption(ui::Form& form);

// ProgramFolder + [Misc] BrowserStdImagePath, and the trial pictures' folder.
std::string PictureFolder();
std::string TrialPictureFolder();

// Starts moving the screen with the pointer when the left button went down.
void DragScreen(ui::Form& form, ui::MouseButton button);

}  // namespace kestrix

namespace kestrix {

// Pointer-enter feedback of a button: sound, info text, bubble picture, red caption.
// The picture step runs only when picturePath is not empty; a failed load ends the
// feedback there.
void ShowHoverFeedback(ui::Label& infoLb, ui::Image& bubble, ui::ExplorerButton& button, const char* infoKey,
                       const std::string& picturePath);
// A sub-screen's Back button: its hover gives the main screen's Install feedback and
// turns its own caption red; its click puts the main screen at the sub-screen's
// place, shows it and closes the sub-screen.
void ShowBackButtonFeedback(ui::ExplorerButton& backBtn);
void ReturnToMainScreen(ui::Form& subScreen);
// A sub-screen becoming active takes the main screen's place.
void TakeMainScreenPlace(ui::Form& subScreen);

// Pointer-leave feedback: the info text cleared and the screen's resting picture back.
void ShowRestingFeedback(ui::Label& infoLb, ui::Image& bubble, const char* restingPicture);

}  // namespace kestrix
