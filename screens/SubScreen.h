// What the service and the trial programs screen share: each takes the main
// screen's place as it opens and gives it back with Back (also with Escape and the
// system's close); pointing at Back gives the main screen's Install feedback; the
// background, the caption and the bubble move the screen with the pointer; and the
// screen rests with a picture of its own.
#pragma once
#include <optional>
#include <vector>

#include "screens/ButtonTable.h"
#include "screens/Navigator.h"
#include "screens/Screen.h"
#include "startup/Settings.h"

namespace kestrix {

class SubScreen : public Screen {
public:
    // Each activation: the main screen's place and the resting picture (the info text stays).
    virtual void OnActivated();
    void OnPointedAtBack();
    void OnBackClicked();
    // The feedback of pointing at one of the screen's buttons (not Back).
    void OnPointedAt(const ui::PictureButton& button) { buttons_->ShowPointedAt(button); }
    // Every button's leave but Back's: the info text cleared, the resting picture back.
    void ShowRestingPicture() { buttons_->ShowResting(); }

protected:
    // The controls every sub-screen has; each screen adds them in its own design order.
    struct SharedParts {
        ui::Image& background;
        ui::Label& caption;
        ui::Image& bubble;
        ui::Label& infoText;
        ui::PictureButton& backButton;
    };

    SubScreen(const design::Screen& description, Navigator& navigator, const Settings& settings,
              std::shared_ptr<const ui::Picture> background);
    // Wires the shared controls, and the screen's other buttons from their rows.
    void Wire(const SharedParts& parts, std::vector<ButtonRow> buttons);
    // The row of the screen's button of that name, with what pressing it does.
    ButtonRow Row(std::string_view name, std::function<void()> onClick, std::function<void()> alsoWhenPointedAt = nullptr) {
        return DescribedRow(settings_, *this, design::ControlNamed(Description(), name), std::move(onClick),
                            std::move(alsoWhenPointedAt));
    }

    Navigator& navigator_;
    const Settings& settings_;

private:
    std::optional<SharedParts> parts_;
    std::optional<ButtonTable> buttons_;
};

}  // namespace kestrix
