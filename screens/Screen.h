// A screen of the menu: a form built from its rows of core/ScreenDescription.h,
// whose controls the settings file's section of the screen's name ("MainFrm",
// "SSFrm", "TBFrm") addresses through one table.
#pragma once
#include <memory>
#include <span>
#include <vector>

#include "core/ScreenDescription.h"
#include "screens/ScreenBuilder.h"
#include "startup/Translation.h"
#include "ui/Form.h"

namespace kestrix {

class Screen : public ui::Form {
public:
    // The screen's controls, made from its description; background is the
    // compiled-in picture its background image shows.
    Screen(const design::Screen& description, std::shared_ptr<const ui::Picture> background)
        : ui::Form(std::string(description.name), design::kScreenWidth, design::kScreenHeight),
          description_(description) {
        BuildControls(*this, description, std::move(background));
        for (ui::Component* control : Components()) addressables_.push_back({control->Name(), control});
    }

    const design::Screen& Description() const { return description_; }
    // The controls under the names the settings file gives them, in design order.
    std::span<const AddressedControl> Addressables() const { return addressables_; }

private:
    const design::Screen& description_;
    std::vector<AddressedControl> addressables_;
};

}  // namespace kestrix
