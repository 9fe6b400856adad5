/*
 * Turns a list of rows into event handlers on a screen's buttons and carries out the feedback when
 * they fire. DescribedRow builds a row from a control's description, Wire stores the rows and
 * attaches the handlers, and these come back to the stored row when an event arrives. Texts and
 * picture paths are looked up at that moment, not when the row is built, so they follow the
 * settings.
 */
#include "screens/ButtonTable.h"

#include "screens/HoverSound.h"
#include "screens/ScreenBuilder.h"
#include "screens/ScreenParts.h"

namespace kestrix {

ButtonTable::ButtonTable(HoverSound& sound, const Settings& settings, ui::Label& infoLabel, ui::Image& bubble,
                         std::string restingPicture)
    : sound_(sound),
      settings_(settings),
      infoLabel_(infoLabel),
      bubble_(bubble),
      restingPicture_(std::move(restingPicture)) {}

void ButtonTable::Wire(std::vector<ButtonRow> rows) {
    // The handlers below hold references to elements of rows_, so the rows must be in their final
    // place before the loop, and the vector must not grow or be replaced while an old handler can
    // still run.
    rows_ = std::move(rows);
    for (const ButtonRow& row : rows_) {
        row.button.OnPointedAt = [this, &row](ui::Component&) { ShowPointedAt(row); };
        row.button.OnClick = [&row](ui::Component&) { row.onClick(); };
        // Skips just the leave handler and the description; pointing and pressing are already
        // wired.
        if (!row.infoText.key) continue;
        row.button.OnLeft = [this](ui::Component&) { ShowResting(); };
        row.button.Description = [this, &row] { return InfoTextOf(row); };
    }
}

void ButtonTable::ShowPointedAt(const ui::PictureButton& button) {
    // Finds the row by the button's address. A button outside the table gets no feedback at all.
    for (const ButtonRow& row : rows_)
        if (&row.button == &button) return ShowPointedAt(row);
}

void ButtonTable::ShowPointedAt(const ButtonRow& row) {
    sound_.Play();
    if (row.infoText.key) infoLabel_.SetCaption(InfoTextOf(row));
    // Calling an empty std::function would throw, so a row without a picture function is given the
    // empty path and leaves the bubble alone.
    const std::string picture = row.picture ? row.picture() : std::string();
    if (!picture.empty()) bubble_.LoadFromFile(picture);
    row.button.SetFontColor(ui::kRed);
    if (row.alsoWhenPointedAt) row.alsoWhenPointedAt();
}

void ButtonTable::ShowResting() {
    infoLabel_.SetCaption("");
    LoadRestingPicture();
}

void ButtonTable::LoadRestingPicture() {
    bubble_.LoadFromFile(PictureFolder(settings_) + "\\" + restingPicture_);
}

std::string ButtonTable::InfoTextOf(const ButtonRow& row) const {
    const MiscKeyRef& ref = row.infoText;
    // Dereferences the key, so callers check it for null first. Slot 3 is passed on as 3; slot 0
    // asks for the key alone.
    return ref.slot ? settings_.GetMiscText(*ref.key, ref.slot) : settings_.GetMiscText(*ref.key);
}

namespace {

// The picture's path at the moment of pointing: a file of the picture folder, or
// the file a key names in the trial picture folder ("" when it names none: the
// bubble keeps what it shows).
std::function<std::string()> PathOf(const Settings& settings, const design::PictureRef& picture) {
    // The lambda owns a copy of the file name but refers to the settings, which must outlive the
    // row.
    if (!picture.file.empty())
        return [&settings, file = std::string(picture.file)] { return PictureFolder(settings) + "\\" + file; };
    if (picture.namedBy.Empty()) return nullptr;
    const catalog::MiscKey* key = catalog::MiscKeyNamed(picture.namedBy.name);
    const int slot = picture.namedBy.slot;
    return [&settings, key, slot] {
        const std::string file = settings.GetMiscText(*key, slot);
        return file.empty() ? std::string() : TrialPictureFolder(settings) + "\\" + file;
    };
}

}  // namespace

ButtonRow DescribedRow(const Settings& settings, const ui::Form& screen, const design::Control& row,
                       std::function<void()> onClick, std::function<void()> alsoWhenPointedAt) {
    // An empty info name becomes a null key, which Wire and ShowPointedAt take as no info text.
    const MiscKeyRef info{row.info.Empty() ? nullptr : catalog::MiscKeyNamed(row.info.name), row.info.slot};
    return {ButtonNamed(screen, row.name), info, PathOf(settings, row.picture), std::move(onClick),
            std::move(alsoWhenPointedAt)};
}

}  // namespace kestrix
