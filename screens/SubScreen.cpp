/*
 * Gives a sub-screen its common behaviour: taking over the main screen's position, going back,
 * dragging, and button feedback. A derived constructor must call Wire once its controls are bound,
 * because the button table and shared parts are created there and the other methods dereference
 * them. Escape, the system's close and Back all end in OnBackClicked, which leaves the change of
 * screens to the navigator.
 */
#include "screens/SubScreen.h"

#include "screens/ScreenParts.h"

namespace kestrix {

SubScreen::SubScreen(const design::Screen& description, Navigator& navigator, const Settings& settings,
                     std::shared_ptr<const ui::Picture> background)
    : Screen(description, std::move(background)), navigator_(navigator), settings_(settings) {}

void SubScreen::Wire(const SharedParts& parts, std::vector<ButtonRow> buttons) {
    // Built in place, as SharedParts holds references and cannot be assigned.
    parts_.emplace(parts);
    buttons_.emplace(navigator_.Sound(), settings_, parts.infoText, parts.bubble,
                     std::string(Description().restingPicture));
    OnTakeOver = [this] { OnActivated(); };
    OnCloseRequest = [this] { OnBackClicked(); };
    OnCancel = [this] { OnBackClicked(); };
    OnMouseDown = [this](ui::MouseButton b, ui::ShiftState, int, int) { DragScreen(*this, b); };
    // Copies the handler set just above, so a later change to the form's OnMouseDown would not
    // reach these controls.
    parts.background.OnMouseDown = OnMouseDown;
    parts.caption.OnMouseDown = OnMouseDown;
    parts.bubble.OnMouseDown = OnMouseDown;
    // Back is wired here and not through the button table, since its feedback comes from the main
    // screen.
    parts.backButton.OnPointedAt = [this](ui::Component&) { OnPointedAtBack(); };
    parts.backButton.OnClick = [this](ui::Component&) { OnBackClicked(); };
    buttons_->Wire(std::move(buttons));
}

void SubScreen::OnActivated() {
    const POINT place = navigator_.MainScreenPlace();
    SetTop(place.y);
    SetLeft(place.x);
    buttons_->LoadRestingPicture();
}

void SubScreen::OnPointedAtBack() {
    navigator_.PointAtInstall();
    parts_->backButton.SetFontColor(ui::kRed);
}

void SubScreen::OnBackClicked() {
    navigator_.ReturnToMainScreen(*this);
}

}  // namespace kestrix
