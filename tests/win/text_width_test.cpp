// The core's text widths, which the disc checker uses to tell that a caption ends
// in "..." or an info text is cut off, against what Windows itself measures in the
// fonts of the buttons, the captions and the info boxes: within the tolerance the
// checker allows before it warns. Latin text only: this Wine has no East Asian font
// to link to Arial, and draws ideographs as missing-glyph boxes (core/TextWidth.cpp).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/TextEncoding.h"
#include "core/TextWidth.h"
#include "ui/Control.h"
#include "winapi/Scoped.h"

namespace kestrix {
namespace {

struct Measured {
    int width;
    int lineHeight;
};

// Width and line height as the screens' labels and buttons draw the text.
Measured Measure(const std::string& utf8, int pixels, bool italic) {
    ui::Font font;
    font.height = -pixels;
    font.bold = true;
    font.italic = italic;
    winapi::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    winapi::UniqueFont handle(font.Create());
    winapi::ScopedSelect select(dc.Get(), handle.Get());
    const std::u16string wide = Utf8ToUtf16(utf8);
    SIZE size{};
    ::GetTextExtentPoint32W(dc.Get(), reinterpret_cast<const wchar_t*>(wide.data()), static_cast<int>(wide.size()),
                            &size);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc.Get(), &metrics);
    return {size.cx, metrics.tmHeight};
}

TEST(TextWidth, MatchesWhatWindowsMeasures) {
    const char* texts[] = {
        "Install Kestrix",
        "Service and support",
        "Kestrix Draw: sketches and diagrams in minutes.",
        "WWWWWWWWWW iiiiiiiiii MMMMM ..... ,,,,,",
        "0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
        "\xC3\x9C" "berblick \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F \xE2\x80\x93 \xE2\x82\xAC 5 \xE2\x80\x9Eja\xE2\x80\x9C \xE2\x80\xA6",
    };
    for (const int pixels : {13, 21, 27}) {
        for (const bool italic : {false, true}) {
            for (const char* text : texts) {
                SCOPED_TRACE(std::to_string(pixels) + (italic ? " px bold italic: " : " px bold: ") + text);
                const Measured measured = Measure(text, pixels, italic);
                // Windows' hinting moves single advances by a pixel; the checker
                // leaves room for that before it warns.
                EXPECT_NEAR(text::Width(text, pixels), measured.width, measured.width * text::kTolerance + 1);
                EXPECT_EQ(text::LineHeight(pixels), measured.lineHeight);
            }
        }
    }
}

}  // namespace
}  // namespace kestrix
