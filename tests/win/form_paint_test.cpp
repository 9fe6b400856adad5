// A form's paint leaves undrawn what an opaque picture covers, and still gives
// exactly the picture of every control drawn in stacking order over the face colour.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "ui/Form.h"
#include "ui/Image.h"
#include "winapi/Scoped.h"
#include "PictureTesting.h"

namespace kestrix::ui {
namespace {

using namespace picture_testing;

// A control that fills its rectangle with one colour and counts its paints.
class Patch final : public Control {
public:
    Patch(Form& owner, std::string name, RECT bounds, COLORREF colour)
        : Control(owner, std::move(name), bounds), colour_(colour) {}
    void Paint(HDC dc) const override {
        ++paints;
        const winapi::UniqueBrush brush(::CreateSolidBrush(colour_));
        ::FillRect(dc, &Bounds(), brush.Get());
    }
    mutable int paints = 0;

private:
    COLORREF colour_;
};

constexpr int kWidth = 120, kHeight = 80;

// What painting every visible control in stacking order over the face colour gives,
// with nothing left out.
void PaintEveryLayer(HDC dc, const std::vector<Control*>& bottomToTop) {
    const RECT all{0, 0, kWidth, kHeight};
    const winapi::UniqueBrush face(::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE)));
    ::FillRect(dc, &all, face.Get());
    ::SetBkMode(dc, TRANSPARENT);
    for (const Control* control : bottomToTop)
        if (control->Visible()) control->Paint(dc);
}

// The pixels of area in which two canvases differ.
int Differences(const Canvas& a, const Canvas& b, const RECT& area) {
    int differences = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) differences += a.At(x, y) != b.At(x, y);
    return differences;
}

TEST(FormPaintTest, WhatAnOpaquePictureCoversIsLeftUndrawnAndTheResultIsTheSame) {
    TempFolder temp;
    const std::shared_ptr<const Picture> jpeg =
        Picture::LoadFromFile(temp.Write("quadrants.jpg", ReadBytes(SourcePath("tests/data/quadrants.jpg"))));
    const std::shared_ptr<const Picture> keyed = Picture::LoadFromFile(temp.Write("keyed.bmp", ThreeRowBitmap(false)));
    ASSERT_TRUE(jpeg->Opaque());
    ASSERT_FALSE(keyed->Opaque());

    Form form("PaintFrm", kWidth, kHeight);
    Patch& hidden = form.Add<Patch>("Hidden", RECT{70, 10, 90, 30}, RGB(1, 2, 3));   // wholly under Over
    Patch& partly = form.Add<Patch>("Partly", RECT{20, 50, 60, 70}, kBlue);         // under Over on its right
    Image& under = form.Add<Image>("Under", RECT{0, 0, 64, 48});
    Image& over = form.Add<Image>("Over", RECT{40, 8, 104, 56});
    Image& keyedOnTop = form.Add<Image>("Keyed", RECT{50, 20, 54, 23});  // lets Over show through
    Patch& onTop = form.Add<Patch>("OnTop", RECT{90, 40, 110, 60}, ui::kRed);
    Image& hiddenPicture = form.Add<Image>("Invisible", RECT{0, 0, kWidth, kHeight});
    under.SetPicture(jpeg);
    over.SetPicture(jpeg);
    keyedOnTop.SetPicture(keyed);
    hiddenPicture.SetPicture(jpeg);
    hiddenPicture.SetVisible(false);  // an invisible picture covers nothing
    const std::vector<Control*> order{&hidden, &partly, &under, &over, &keyedOnTop, &onTop, &hiddenPicture};
    form.SetStackingOrder(order);

    Canvas everyLayer(kWidth, kHeight);
    PaintEveryLayer(everyLayer.Dc(), order);
    hidden.paints = partly.paints = onTop.paints = 0;
    // The whole form, and parts of it as a paint in bands asks for them.
    for (const RECT area : {RECT{0, 0, kWidth, kHeight}, RECT{30, 0, 80, 40}, RECT{0, 52, kWidth, kHeight}}) {
        Canvas painted(kWidth, kHeight, RGB(0, 0, 0));
        form.PaintTo(painted.Dc(), area);
        EXPECT_EQ(Differences(painted, everyLayer, area), 0) << "area " << area.left << "," << area.top << " to "
                                                             << area.right << "," << area.bottom;
    }
    EXPECT_EQ(hidden.paints, 0) << "a control wholly under an opaque picture is not drawn";
    EXPECT_EQ(partly.paints, 2) << "a control partly under one is drawn where it shows";
    EXPECT_EQ(onTop.paints, 2) << "a control above an opaque picture is drawn";
}

// An opaque patch: the form leaves undrawn what it covers.
class OpaquePatch final : public Control {
public:
    OpaquePatch(Form& owner, std::string name, RECT bounds) : Control(owner, std::move(name), bounds) {}
    void Paint(HDC dc) const override {
        ++paints;
        ::FillRect(dc, &Bounds(), static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    }
    std::optional<RECT> OpaqueArea() const override { return Bounds(); }
    mutable int paints = 0;
};

TEST(FormPaintTest, APictureWithAHoleInItIsPaintedInBandsExactlyFromAnyOrigin) {
    // The patch cuts a hole out of the middle of the picture's clipping, which the
    // picture then draws rectangle by rectangle; each band's origin is its own.
    TempFolder temp;
    const std::shared_ptr<const Picture> jpeg =
        Picture::LoadFromFile(temp.Write("quadrants.jpg", ReadBytes(SourcePath("tests/data/quadrants.jpg"))));
    Form form("BandFrm", kWidth, kHeight);
    Image& picture = form.Add<Image>("Picture", RECT{0, 0, 64, 48});
    picture.SetPicture(jpeg);
    OpaquePatch& hole = form.Add<OpaquePatch>("Hole", RECT{20, 14, 40, 30});
    const std::vector<Control*> order{&picture, &hole};
    Canvas everyLayer(kWidth, kHeight);
    PaintEveryLayer(everyLayer.Dc(), order);
    for (const RECT area : {RECT{0, 0, kWidth, kHeight}, RECT{30, 0, 80, 40}, RECT{5, 20, 60, 70}, RECT{21, 15, 39, 29}}) {
        Canvas painted(kWidth, kHeight, RGB(0, 0, 255));
        form.PaintInBands(painted.Dc(), area);
        EXPECT_EQ(Differences(painted, everyLayer, area), 0) << "area " << area.left << "," << area.top << " to "
                                                             << area.right << "," << area.bottom;
        if (area.left > 0) {
            EXPECT_EQ(painted.At(area.left - 1, area.top), RGB(0, 0, 255)) << "drawn beyond the area";
        }
    }
}

TEST(FormPaintTest, InBandsNoControlIsDrawnTwiceAndAnOpaqueOneWithNothingAboveGoesStraightToTheScreen) {
    // 800 pixels wide, a band holds 163 rows: Crossing lies across that row, Straight
    // is opaque with nothing above it, Covered is opaque under Above.
    constexpr int kFormWidth = 800, kFormHeight = 400;
    Form form("BandsFrm", kFormWidth, kFormHeight);
    Patch& crossing = form.Add<Patch>("Crossing", RECT{10, 150, 60, 180}, kBlue);
    OpaquePatch& straight = form.Add<OpaquePatch>("Straight", RECT{100, 100, 300, 300});
    OpaquePatch& covered = form.Add<OpaquePatch>("Covered", RECT{400, 50, 500, 220});
    form.Add<Patch>("Above", RECT{450, 60, 470, 80}, ui::kRed);
    const RECT all{0, 0, kFormWidth, kFormHeight};
    Canvas whole(kFormWidth, kFormHeight), banded(kFormWidth, kFormHeight, RGB(0, 0, 255));
    form.PaintTo(whole.Dc(), all);
    crossing.paints = straight.paints = covered.paints = 0;
    form.PaintInBands(banded.Dc(), all);
    EXPECT_EQ(Differences(banded, whole, all), 0);
    EXPECT_EQ(crossing.paints, 1) << "a band ends above a control it would cut";
    EXPECT_EQ(straight.paints, 1) << "drawn straight, and not again in a band";
    EXPECT_EQ(covered.paints, 2) << "under another control: in the bands it spans";
}

}  // namespace
}  // namespace kestrix::ui
