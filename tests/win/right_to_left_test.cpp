// Texts read from right to left (a language file in Hebrew, Arabic, ...): a caption
// mixing Hebrew with a product name and a number reads in right-to-left order and
// keeps to its place's right edge, in labels and buttons alike; the error box is
// asked to read right to left too.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/PictureButton.h"
#include "winapi/Scoped.h"
#include "winapi/Text.h"
#include "PictureTesting.h"

namespace kestrix::ui {
namespace {

using picture_testing::Canvas;

constexpr char kHebrew[] = "\xD7\x94\xD7\xAA\xD7\xA7\xD7\xA0\xD7\xAA";  // "installing"
constexpr char kLatin[] = "Kestrix 7";
const std::string kMixed = std::string(kHebrew) + " " + kLatin;  // read: the Hebrew word first

// Right-to-left reading order while the object lives.
class RightToLeftTexts {
public:
    explicit RightToLeftTexts(bool on) { Application::Instance().SetRightToLeft(on); }
    ~RightToLeftTexts() { Application::Instance().SetRightToLeft(false); }
    RightToLeftTexts(const RightToLeftTexts&) = delete;
    RightToLeftTexts& operator=(const RightToLeftTexts&) = delete;
};

// For each column of area, the pixels that are not the ground.
std::vector<int> InkColumns(const Canvas& canvas, const RECT& area, COLORREF ground) {
    std::vector<int> columns;
    for (int x = area.left; x < area.right; ++x) {
        int ink = 0;
        for (int y = area.top; y < area.bottom; ++y) ink += canvas.At(x, y) != ground ? 1 : 0;
        columns.push_back(ink);
    }
    return columns;
}

// The columns of text drawn alone in font: its ink from the first inked column to the last.
std::vector<int> InkOf(const std::string& text, HFONT font, COLORREF colour) {
    const COLORREF ground = ::GetSysColor(COLOR_BTNFACE);
    Canvas canvas(400, 80, ground);
    const winapi::ScopedSelect select(canvas.Dc(), font);
    ::SetBkMode(canvas.Dc(), TRANSPARENT);
    ::SetTextColor(canvas.Dc(), colour);
    const std::wstring wide = winapi::Wide(text);
    RECT r{10, 10, 390, 70};
    ::DrawTextW(canvas.Dc(), wide.c_str(), static_cast<int>(wide.size()), &r, DT_SINGLELINE | DT_NOPREFIX);
    std::vector<int> columns = InkColumns(canvas, RECT{0, 0, 400, 80}, ground);
    while (!columns.empty() && columns.back() == 0) columns.pop_back();
    columns.erase(columns.begin(), std::find_if(columns.begin(), columns.end(), [](int c) { return c > 0; }));
    return columns;
}

// Where the caption shows each run, and where its ink ends, in the form's pixels.
struct Runs {
    int hebrew = -1, latin = -1, inkLeft = -1, inkRight = -1;
};

Runs RunsIn(const Form& form, const RECT& place, HFONT font) {
    const COLORREF ground = ::GetSysColor(COLOR_BTNFACE), text = ::GetSysColor(COLOR_WINDOWTEXT);
    Canvas canvas(800, 600, ground);
    form.PaintTo(canvas.Dc(), RECT{0, 0, 800, 600});
    const std::vector<int> shown = InkColumns(canvas, place, ground);
    const auto find = [&](const std::vector<int>& run) {
        const auto at = std::search(shown.begin(), shown.end(), run.begin(), run.end());
        return at == shown.end() ? -1 : static_cast<int>(place.left + (at - shown.begin()));
    };
    Runs runs{find(InkOf(kHebrew, font, text)), find(InkOf(kLatin, font, text))};
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i] > 0) {
            if (runs.inkLeft < 0) runs.inkLeft = place.left + static_cast<int>(i);
            runs.inkRight = place.left + static_cast<int>(i) + 1;
        }
    return runs;
}

Font Arial(int height, bool bold, bool italic) {
    Font font;
    font.height = -height;
    font.bold = bold;
    font.italic = italic;
    return font;
}

// A label and a button as the screens have them, each with the mixed caption.
struct MixedCaptions {
    Form form{"RtlFrm", 800, 600};
    Label& label = form.Add<Label>("InfoLb", RECT{20, 20, 420, 60}, kMixed, Arial(21, true, false), LabelStyle{});
    PictureButton& button = form.Add<PictureButton>("Btn", RECT{40, 120, 340, 172}, kMixed, Arial(21, true, true));
    // The button's caption room: right of where the glyph would be, to 1 px before its edge.
    RECT ButtonRoom() const { return RECT{button.Left() + 57, button.Top(), button.Bounds().right - 1, button.Bounds().bottom}; }
};

TEST(RightToLeftTest, AMixedCaptionReadsFromTheRightAndKeepsToItsPlacesRightEdge) {
    for (const bool rightToLeft : {true, false}) {
        const RightToLeftTexts order(rightToLeft);
        MixedCaptions captions;
        const struct {
            const char* control;
            RECT place;
            HFONT font;
        } cases[] = {{"label", captions.label.Bounds(), captions.label.CaptionFont()},
                     {"button", captions.ButtonRoom(), captions.button.CaptionFont()}};
        for (const auto& c : cases) {
            const Runs runs = RunsIn(captions.form, c.place, c.font);
            const std::string what = std::string(c.control) + (rightToLeft ? ", right to left" : ", left to right");
            ASSERT_GE(runs.hebrew, 0) << what;
            ASSERT_GE(runs.latin, 0) << what;
            if (rightToLeft) {
                EXPECT_LT(runs.latin, runs.hebrew) << what << ": the Hebrew word is read first, at the right";
                EXPECT_GE(runs.inkRight, c.place.right - 4) << what;
            } else {
                EXPECT_LT(runs.hebrew, runs.latin) << what;
                EXPECT_LE(runs.inkLeft, c.place.left + 4) << what;
            }
        }
    }
}

// Wine's boxes show no reading order (their text stays left-aligned, left to right,
// whatever the style): the style the box is asked for is what can be seen here.
TEST(RightToLeftTest, TheErrorBoxIsAskedToReadFromTheRight) {
    for (const bool rightToLeft : {true, false}) {
        const RightToLeftTexts order(rightToLeft);
        const UINT style = Application::Instance().ErrorBoxStyle();
        EXPECT_EQ(style & (MB_RTLREADING | MB_RIGHT), rightToLeft ? MB_RTLREADING | MB_RIGHT : 0u);
        EXPECT_EQ(style & ~(MB_RTLREADING | MB_RIGHT), static_cast<UINT>(MB_OK | MB_ICONSTOP));
    }
}

}  // namespace
}  // namespace kestrix::ui
