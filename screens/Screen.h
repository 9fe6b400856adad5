// A screen of the menu: a form whose controls the settings file's section of the
// screen's name ("MainFrm", "SSFrm", "TBFrm") addresses through one table.
#pragma once
#include <initializer_list>
#include <span>
#include <vector>

#include "startup/Translation.h"
#include "ui/Form.h"

namespace kestrix {

class Screen : public ui::Form {
public:
    using ui::Form::Form;

    // The controls under the names the settings file gives them, in design order.
    std::span<const AddressedControl> Addressables() const { return addressables_; }

protected:
    // The table: each control under the name it was added with, in the order given.
    void MakeAddressable(std::initializer_list<ui::Component*> controls) {
        for (ui::Component* control : controls) addressables_.push_back({control->Name(), control});
    }

private:
    std::vector<AddressedControl> addressables_;
};

}  // namespace kestrix
