// A screen's buttons wired from one table: for each button, the info text and the
// picture that pointing at it shows, and what pressing it does.
//
// Pointing at a button (or reaching it with the keyboard) plays the hover sound,
// shows its info text, loads its picture into the bubble and turns its caption red,
// in that order: a picture that fails to load leaves the caption as it was. A
// button with an info text brings the screen's resting look back when it is left,
// and screen readers describe it by that text.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/ScreenDescription.h"
#include "core/SettingsCatalog.h"
#include "startup/Settings.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/PictureButton.h"

namespace kestrix {

class HoverSound;

// A [Misc] key, or slot n of a key family (InfoTXT3).
struct MiscKeyRef {
    const catalog::MiscKey* key = nullptr;  // null: no key
    int slot = 0;                           // 0: not a family
};

struct ButtonRow {
    ui::PictureButton& button;
    MiscKeyRef infoText;                   // shown while pointed at; none: nothing shown or restored
    std::function<std::string()> picture;  // its path at the moment of pointing, "" for none; null: none
    std::function<void()> onClick;
    std::function<void()> alsoWhenPointedAt = nullptr;  // a screen's own step after the feedback
};

class ButtonTable {
public:
    // infoLabel and bubble show the feedback; restingPicture lies in the picture folder.
    ButtonTable(HoverSound& sound, const Settings& settings, ui::Label& infoLabel, ui::Image& bubble,
                std::string restingPicture);
    ButtonTable(const ButtonTable&) = delete;
    ButtonTable& operator=(const ButtonTable&) = delete;

    // Wires each row's button: pointing, leaving, pressing and its description.
    void Wire(std::vector<ButtonRow> rows);
    // The feedback of pointing at button, one of the table's.
    void ShowPointedAt(const ui::PictureButton& button);
    // The resting look: no info text, the resting picture in the bubble.
    void ShowResting();
    // Only the resting picture, the info text left as it is.
    void LoadRestingPicture();

private:
    void ShowPointedAt(const ButtonRow& row);
    std::string InfoTextOf(const ButtonRow& row) const;

    HoverSound& sound_;
    const Settings& settings_;
    ui::Label& infoLabel_;
    ui::Image& bubble_;
    std::string restingPicture_;
    std::vector<ButtonRow> rows_;
};

// The row of the screen's button of that name: its info text and picture as the
// screen's description gives them, and what pressing it does.
ButtonRow DescribedRow(const Settings& settings, const ui::Form& screen, const design::Control& row,
                       std::function<void()> onClick, std::function<void()> alsoWhenPointedAt = nullptr);

}  // namespace kestrix
