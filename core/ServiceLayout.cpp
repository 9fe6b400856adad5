#include "core/ServiceLayout.h"

#include <initializer_list>

namespace kestrix {

namespace {
constexpr int kFirstTop = 128;
constexpr int kRowPitch = 56;
constexpr int kOptionBelowUpdate = 39;
}  // namespace

ServiceLayout LayOutServiceButtons(bool hideCatalog, bool hideNewsletter, bool hideSupport) {
    ServiceLayout l{};
    l.catalogTop = kFirstTop;
    l.newsletterTop = l.catalogTop + kRowPitch;
    l.supportTop = l.newsletterTop + kRowPitch;
    l.updateTop = l.supportTop + kRowPitch;
    l.updateOptionTop = l.updateTop + kOptionBelowUpdate;
    l.catalogVisible = !hideCatalog;
    l.newsletterVisible = !hideNewsletter;
    l.supportVisible = !hideSupport;

    // Each hidden entry closes its row: everything below it moves up one row. A hidden
    // entry keeps the top it had when it was hidden.
    if (hideCatalog) {
        for (int* top : {&l.newsletterTop, &l.supportTop, &l.updateTop, &l.updateOptionTop})
            *top -= kRowPitch;
    }
    if (hideNewsletter) {
        for (int* top : {&l.supportTop, &l.updateTop, &l.updateOptionTop}) *top -= kRowPitch;
    }
    if (hideSupport) {
        for (int* top : {&l.updateTop, &l.updateOptionTop}) *top -= kRowPitch;
    }
    return l;
}

}  // namespace kestrix
