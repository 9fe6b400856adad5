/*
 * Lays out the service screen's buttons for all eight combinations of hidden catalogue, newsletter
 * and support entries and compares the result with a table of expected tops. The update button and
 * its option have a top in every case.
 */
#include "core/ServiceLayout.h"

#include <gtest/gtest.h>

namespace kestrix {
namespace {

TEST(LayOutServiceButtons, VisibleEntriesCloseUp) {
    struct Case {
        bool hideCatalog, hideNewsletter, hideSupport;
        int catalog, newsletter, support, update, option;  // -1: hidden, top not asked
    };
    // Visible entries stand 56 apart from 128 down, and the option lies 39 below update. With the
    // newsletter hidden, support moves up to 184, update to 240 and the option to 279.
    const Case cases[] = {
        {false, false, false, 128, 184, 240, 296, 335},
        {true, false, false, -1, 128, 184, 240, 279},
        {false, true, false, 128, -1, 184, 240, 279},
        {false, false, true, 128, 184, -1, 240, 279},
        {true, true, false, -1, -1, 128, 184, 223},
        {true, false, true, -1, 128, -1, 184, 223},
        {false, true, true, 128, -1, -1, 184, 223},
        {true, true, true, -1, -1, -1, 128, 167},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hidden: " << c.hideCatalog << c.hideNewsletter
                                        << c.hideSupport);
        const ServiceLayout l = LayOutServiceButtons(c.hideCatalog, c.hideNewsletter, c.hideSupport);
        EXPECT_EQ(l.catalogVisible, c.catalog >= 0);
        EXPECT_EQ(l.newsletterVisible, c.newsletter >= 0);
        EXPECT_EQ(l.supportVisible, c.support >= 0);
        if (c.catalog >= 0) { EXPECT_EQ(l.catalogTop, c.catalog); }
        if (c.newsletter >= 0) { EXPECT_EQ(l.newsletterTop, c.newsletter); }
        if (c.support >= 0) { EXPECT_EQ(l.supportTop, c.support); }
        EXPECT_EQ(l.updateTop, c.update);
        EXPECT_EQ(l.updateOptionTop, c.option);
    }
}

}  // namespace
}  // namespace kestrix
