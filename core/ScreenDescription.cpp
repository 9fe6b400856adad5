/*
 * Lookups over the constant screen tables, by linear scan: the pointers and references handed out
 * point into those tables, so they stay valid for the whole run and nobody frees them.
 */
#include "core/ScreenDescription.h"

#include <stdexcept>
#include <string>

#include "core/TextRules.h"

namespace kestrix::design {

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Image: return "image";
    case Kind::PictureButton: return "picture button";
    case Kind::Label: return "label";
    case Kind::Timer: return "timer";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

std::span<const Screen> Screens() { return kScreens; }

const Screen* FindScreen(std::string_view name) {
    for (const Screen& screen : kScreens)
        if (SameTextAscii(screen.name, name)) return &screen;
    return nullptr;
}

const Control* FindControl(const Screen& screen, std::string_view name) {
    for (const Control& control : screen.controls)
        if (SameTextAscii(control.name, name)) return &control;
    return nullptr;
}

const Control& ControlNamed(const Screen& screen, std::string_view name) {
    if (const Control* control = FindControl(screen, name)) return *control;
    throw std::logic_error("the " + std::string(screen.title) + " has no control " + std::string(name));
}

// n must be 1 to kTrialSlots: rows without a slot hold 0, so 0 would match the background row
// instead of throwing.
const Control& TrialSlot(int n) {
    for (const Control& control : kTrialScreen.controls)
        if (control.slot == n) return control;
    throw std::logic_error("no trial slot " + std::to_string(n));
}

// Files are not merged: support.jpg comes once for the main screen's SupportBtn and again as the
// service screen's resting picture. Trial slots count too, though they carry only a key such as
// SWTestBMP 3 and no file.
std::vector<PictureShowing> PictureShowings() {
    std::vector<PictureShowing> showings;
    for (const Screen& screen : kScreens) {
        showings.push_back({{screen.restingPicture, {}}, &screen, nullptr});
        for (const Control& control : screen.controls)
            if (!control.picture.Empty()) showings.push_back({control.picture, &screen, &control});
    }
    return showings;
}

}  // namespace kestrix::design
