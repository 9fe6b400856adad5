#include "core/ServiceLayout.h"

#include <initializer_list>

#include "core/ScreenDescription.h"

namespace kestrix {

namespace {
using design::ControlNamed;
using design::kServiceScreen;
}  // namespace

ServiceLayout LayOutServiceButtons(bool hideCatalog, bool hideNewsletter, bool hideSupport) {
    const int kRowPitch = ControlNamed(kServiceScreen, "NewsletterBtn").place.top -
                          ControlNamed(kServiceScreen, "CatalogBtn").place.top;
    ServiceLayout l{};
    l.catalogTop = ControlNamed(kServiceScreen, "CatalogBtn").place.top;
    l.newsletterTop = ControlNamed(kServiceScreen, "NewsletterBtn").place.top;
    l.supportTop = ControlNamed(kServiceScreen, "SupportBtn").place.top;
    l.updateTop = ControlNamed(kServiceScreen, "UpdateBtn").place.top;
    l.updateOptionTop = ControlNamed(kServiceScreen, "UpdateOptionLb").place.top;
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
