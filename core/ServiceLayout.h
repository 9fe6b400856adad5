// Vertical positions of the service screen's entries after the layout pass.
#pragma once

namespace kestrix {

struct ServiceLayout {
    int catalogTop, newsletterTop, supportTop, updateTop, updateOptionTop;
    bool catalogVisible, newsletterVisible, supportVisible;  // false: hidden by the pass
};

// hideX is true when the entry's switch is exactly "0".
ServiceLayout LayOutServiceButtons(bool hideCatalog, bool hideNewsletter, bool hideSupport);

}  // namespace kestrix
