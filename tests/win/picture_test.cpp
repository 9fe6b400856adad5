// Picture loading and drawing on real files in a temporary folder: every kind of
// picture, broken and hostile files, and the glyphs' transparency.
#include <gtest/gtest.h>
#include <windows.h>

#include "PictureTesting.h"

namespace kestrix::ui::picture_testing {
namespace {

class PictureTest : public testing::Test {
protected:
    TempFolder temp;
    // Read anew for each test, as gtest builds a new fixture object for each. The tests derive
    // their damaged files from copies and leave these bytes alone.
    const Bytes jpeg = ReadBytes(SourcePath("tests/data/quadrants.jpg"));
};

TEST_F(PictureTest, BrokenFilesRaiseTheRuntimesMessages) {
    ASSERT_GT(jpeg.size(), 300u) << "test picture missing; KESTRIX_SOURCE set?";
    // 0xDA is JPEG's start-of-scan marker. A cut there leaves the headers without image data; a
    // cut halfway from there to the end leaves part of the compressed data. With the marker at 600
    // in a file of 1000 bytes, the second cut is at 800.
    const std::size_t scan = MarkerOffset(jpeg, 0xDA);
    ::CreateDirectoryA((temp / "folder.jpg").c_str(), nullptr);
    const std::string jpegError = "JPEG-Fehler #";
    // The file name's extension picks the loader, not the content: a good JPEG named .png is
    // refused. It is also judged before the file is opened, so missing.Gif gives the extension's
    // message and not an open error. A dot in a folder's name does not count as an extension.
    const struct {
        std::string name;
        std::optional<Bytes> content;  // nothing: the file is not written
        Kind kind;
        // WithFrame takes the frame marker, the bits per sample, the height and the width, in that
        // order. The size limits work separately: 1 by 16385 is few pixels but too wide, while
        // 5200 by 5200 has shorter sides but 27,040,000 pixels. Both give number 41.
        std::string message;
    } cases[] = {
        {"missing.jpg", std::nullopt, Kind::Open, OpenError(temp / "missing.jpg", ERROR_FILE_NOT_FOUND)},
        {"no-folder\\x.jpg", std::nullopt, Kind::Open, OpenError(temp / "no-folder\\x.jpg", ERROR_PATH_NOT_FOUND)},
        {"folder.jpg", std::nullopt, Kind::Open, OpenError(temp / "folder.jpg", ERROR_ACCESS_DENIED)},
        {"picture.png", jpeg, Kind::Graphic, "Unbekannte Bilddateierweiterung (.png)"},
        {"missing.Gif", std::nullopt, Kind::Graphic, "Unbekannte Bilddateierweiterung (.Gif)"},
        {"no-extension", jpeg, Kind::Graphic, "Unbekannte Bilddateierweiterung (.)"},
        {"dotted.jpg\\inside", std::nullopt, Kind::Graphic, "Unbekannte Bilddateierweiterung (.)"},
        {"empty.jpg", Bytes{}, Kind::Jpeg, jpegError + "42"},
        {"text.jpg", Text("This is not a picture.\r\n"), Kind::Jpeg, jpegError + "53"},
        {"header-cut.jpg", Prefix(jpeg, 40), Kind::Jpeg, jpegError + "51"},
        {"no-scan.jpg", Prefix(jpeg, scan), Kind::Jpeg, jpegError + "51"},
        {"scan-cut.jpg", Prefix(jpeg, (scan + jpeg.size()) / 2), Kind::Jpeg, jpegError + "43"},
        {"bad-table.jpg", WithBrokenHuffmanTable(jpeg), Kind::Jpeg, jpegError + "47"},
        {"huge.jpg", WithFrame(jpeg, 0xC0, 8, 30000, 30000), Kind::Jpeg, jpegError + "41"},
        {"too-wide.jpg", WithFrame(jpeg, 0xC0, 8, 1, 16385), Kind::Jpeg, jpegError + "41"},
        {"too-many-pixels.jpg", WithFrame(jpeg, 0xC0, 8, 5200, 5200), Kind::Jpeg, jpegError + "41"},
        {"no-width.jpg", WithFrame(jpeg, 0xC0, 8, 48, 0), Kind::Jpeg, jpegError + "32"},
        {"twelve-bit.jpg", WithFrame(jpeg, 0xC0, 12, 48, 64), Kind::Jpeg, jpegError + "15"},
        {"lossless.jpg", WithFrame(jpeg, 0xC3, 8, 48, 64), Kind::Jpeg, jpegError + "60"},
        {"empty.bmp", Bytes{}, Kind::Graphic, "Bitmap ist ungültig"},
        {"text.bmp", Text("BM but nothing else"), Kind::Graphic, "Bitmap ist ungültig"},
        {"lying.bmp", WithBitmapSize(ThreeRowBitmap(false), 1000, 1000), Kind::Graphic, "Bitmap ist ungültig"},
        {"huge.bmp", WithBitmapSize(ThreeRowBitmap(false), 30000, 30000), Kind::Graphic, "Bitmap ist ungültig"},
        {"cut.bmp", Prefix(ThreeRowBitmap(false), 60), Kind::Graphic, "Bitmap ist ungültig"},
        {"text.ico", Text("not an icon at all"), Kind::Graphic, "Symbol ist ungültig"},
        {"plain.wmf", PlaceableMetafile(false), Kind::Graphic, "Metadatei ist ungültig"},
        {"text.emf", Text("not a metafile"), Kind::Graphic, "Metadatei ist ungültig"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows without content rely on the path as it is: absent, or for folder.jpg the directory
        // created above.
        if (c.content) temp.Write(c.name, *c.content);
        const auto error = LoadError(temp / c.name);
        ASSERT_TRUE(error.has_value()) << "loaded";
        EXPECT_EQ(error->first, c.kind);
        EXPECT_EQ(error->second, c.message);
        // Adding the full stop must not double one that is already there, as Windows' own error
        // texts often end with one.
        EXPECT_EQ(messages::WithFullStop(error->second).find(".."), std::string::npos);
    }
}

// Whatever the cut, a file either loads or raises its kind's error.
TEST_F(PictureTest, EveryPrefixOfAFileLoadsOrRaisesItsKindsError) {
    const struct { std::string name; Bytes bytes; Kind kind; } files[] = {
        {"prefix.jpg", jpeg, Kind::Jpeg},
        {"prefix.bmp", ThreeRowBitmap(false), Kind::Graphic},
        {"prefix.ico", ReadBytes(SourcePath("tests/data/dot.ico")), Kind::Graphic},
        {"prefix.wmf", PlaceableMetafile(), Kind::Graphic},
        {"prefix.emf", EnhancedMetafile(temp), Kind::Graphic},
    };
    for (const auto& f : files) {
        // Without bytes the loop below would not run once and would prove nothing about cuts.
        ASSERT_FALSE(f.bytes.empty()) << f.name;
        int loaded = 0;
        // Tries each length from 0 to 32, then steps that grow with the length: 2 bytes from 32, 3
        // from 64. Large files thus need few more cuts than small ones, while the headers are cut
        // densely. The whole file is left out here and loaded after the loop.
        for (std::size_t length = 0; length < f.bytes.size(); length += 1 + length / 32) {
            const std::string path = temp.Write(f.name, Prefix(f.bytes, length));
            const auto error = LoadError(path);
            // A cut that loads is counted, and the check after the loop expects the count to be 0.
            if (!error) { ++loaded; continue; }
            EXPECT_EQ(error->first, f.kind) << f.name << " cut at " << length << ": " << error->second;
        }
        EXPECT_FALSE(LoadError(temp.Write(f.name, f.bytes))) << f.name << " whole";
        EXPECT_EQ(loaded, 0) << f.name << ": a cut file decoded";
    }
}

struct Expected {
    int x, y;
    std::optional<COLORREF> colour;  // nothing: the ground shows through
};

void ExpectPixels(const Canvas& canvas, const std::vector<Expected>& pixels, int tolerance) {
    for (const auto& p : pixels) {
        const COLORREF want = p.colour.value_or(kGround);
        // The tolerance applies to drawn colours. Where the ground should show through it is 0, so
        // even a faint trace of drawing there fails.
        EXPECT_TRUE(ColourNear(canvas.At(p.x, p.y), want, p.colour ? tolerance : 0)) << "at " << p.x << "," << p.y;
    }
}

TEST_F(PictureTest, EveryKindLoadsWithItsSizeAndDraws) {
    const Bytes bitmap = ThreeRowBitmap(false);
    // Bitmaps: magenta, the bottom-left colour, is left out wherever it is.
    const std::vector<Expected> bitmapPixels = {{0, 0, kBlue}, {1, 0, {}}, {2, 0, RGB(255, 255, 255)}, {3, 0, kRed},
                                                {2, 1, {}}, {0, 2, {}}, {1, 2, kBlue}};
    // The quadrants meet at 32,24 in a picture of 64 by 48. The samples keep well away from there,
    // because JPEG compression smears colours near an edge.
    const std::vector<Expected> quadrants = {{8, 6, kRed}, {56, 6, kBlue}, {8, 42, kGreen}, {56, 42, kYellow}};
    const std::vector<Expected> halves = {{10, 24, kBlue}, {86, 24, kRed}};
    // The bottom-up and the top-down bitmap share one list of pixels, so a loader that mixed up
    // the row order would fail on one of them. JPEG is lossy and gets a tolerance of 12; bitmaps
    // and metafiles must match exactly.
    const struct {
        std::string name;
        Bytes bytes;
        int width, height;
        std::vector<Expected> pixels;
        int tolerance;
    } cases[] = {
        {"quadrants.jpg", jpeg, 64, 48, quadrants, 12},
        {"QUADRANTS.JPG", jpeg, 64, 48, quadrants, 12},
        {"quadrants.Jpeg", jpeg, 64, 48, quadrants, 12},
        {"progressive.jpeg", ReadBytes(SourcePath("tests/data/quadrants-progressive.jpg")), 64, 48, quadrants, 12},
        {"bottom-up.bmp", bitmap, 4, 3, bitmapPixels, 0},
        {"top-down.BMP", ThreeRowBitmap(true), 4, 3, bitmapPixels, 0},
        {"dot.ico", ReadBytes(SourcePath("tests/data/dot.ico")), 32, 32,
         {{16, 16, RGB(0xD0, 0x10, 0x20)}, {0, 0, {}}, {31, 31, {}}}, 2},
        {"halves.wmf", PlaceableMetafile(), 96, 48, halves, 0},
        {"halves.EMF", EnhancedMetafile(temp), 96, 48, halves, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = Picture::LoadFromFile(temp.Write(c.name, c.bytes));
        ASSERT_EQ(picture->Width(), c.width);
        ASSERT_EQ(picture->Height(), c.height);
        Canvas canvas(c.width, c.height);
        // The rectangle has the picture's own size, so no scaling affects the colours.
        picture->Draw(canvas.Dc(), {0, 0, c.width, c.height});
        ExpectPixels(canvas, c.pixels, c.tolerance);
    }
}

TEST_F(PictureTest, JpegIsDrawnOpaqueAndOnlyInsideItsRectangle) {
    const auto picture = Picture::LoadFromFile(temp.Write("q.jpg", jpeg));
    Canvas canvas(100, 80);
    // 64 by 48, the picture's own size, moved to 10,5. Right and bottom are exclusive: the last
    // column drawn is 73 and the last row 52.
    picture->Draw(canvas.Dc(), {10, 5, 74, 53});
    for (int y = 5; y < 53; ++y)
        for (int x = 10; x < 74; ++x)
            ASSERT_NE(canvas.At(x, y), kGround) << x << "," << y;
    // The first four points lie one pixel outside each edge and must still show the ground. The
    // other two are the picture's own pixels 2,2 and 61,45.
    ExpectPixels(canvas, {{9, 20, {}}, {74, 20, {}}, {40, 4, {}}, {40, 53, {}}, {12, 7, kRed}, {71, 50, kYellow}}, 12);
}

TEST_F(PictureTest, ScaledDrawingKeepsLayoutAndTransparency) {
    const auto jpegPicture = Picture::LoadFromFile(temp.Write("q.jpg", jpeg));
    Canvas small(32, 24);
    jpegPicture->Draw(small.Dc(), {0, 0, 32, 24});
    // The sample points of the full-size test, halved: 8,6 becomes 4,3. The tolerance is wider
    // than there because shrinking can mix neighbouring pixels.
    ExpectPixels(small, {{4, 3, kRed}, {28, 3, kBlue}, {4, 21, kGreen}, {28, 21, kYellow}}, 16);

    const auto bitmap = Picture::LoadFromFile(temp.Write("b.bmp", ThreeRowBitmap(false)));
    Canvas large(8, 6);
    bitmap->Draw(large.Dc(), {0, 0, 8, 6});
    // At double size a source pixel x,y covers 2x to 2x+1 and 2y to 2y+1. So 5,1 shows the white
    // pixel 2,0, and 2,0 and 3,1 both show the left-out pixel 1,0. Tolerance 0 means that scaling
    // must not blend magenta into its neighbours.
    ExpectPixels(large, {{1, 1, kBlue}, {2, 0, {}}, {3, 1, {}}, {5, 1, RGB(255, 255, 255)}, {0, 5, {}}, {3, 4, kBlue}}, 0);
}

TEST_F(PictureTest, EveryLoadReadsTheFileAgainAndLetsItGo) {
    const std::string path = temp.Write("changing.jpg", jpeg);
    const auto first = Picture::LoadFromFile(path);
    EXPECT_TRUE(::DeleteFileA(path.c_str())) << "the file stays open after loading";
    // The same path now holds a picture without a width. Error 32 shows that the file was read
    // again and not served from the earlier load.
    temp.Write("changing.jpg", WithFrame(jpeg, 0xC0, 8, 48, 0));
    EXPECT_EQ(LoadError(path)->second, "JPEG-Fehler #32");
    ::DeleteFileA(path.c_str());
    EXPECT_EQ(LoadError(path)->first, Kind::Open);
    EXPECT_EQ(first->Width(), 64) << "a loaded picture keeps its pixels";
}

// ---- glyphs

winapi::UniqueBitmap TwoColourBitmap(COLORREF corner, COLORREF rest) {
    HDC screen = ::GetDC(nullptr);
    winapi::UniqueBitmap bitmap(::CreateCompatibleBitmap(screen, 4, 4));
    ::ReleaseDC(nullptr, screen);
    winapi::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    winapi::ScopedSelect select(dc.Get(), bitmap.Get());
    // The corner colour falls on 0,0 and 3,0 in the first row, 2,1 in the second, 1,2 in the third
    // and 0,3 and 3,3 in the last, so it also occurs inside the bitmap and not just at the corner.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) ::SetPixel(dc.Get(), x, y, (x + y) % 3 == 0 ? corner : rest);
    // The bitmap passes to the caller, and the selection ends before the DC goes. The caller thus
    // gets a bitmap that is selected nowhere, as GDI needs before it can be selected into another
    // DC.
    return bitmap;
}

TEST(GlyphTest, TheTopLeftColourIsLeftOut) {
    // Release gives up the wrapper's ownership, so the temporary does not delete the bitmap the
    // glyph now works with.
    const Glyph glyph(TwoColourBitmap(kBlue, RGB(255, 255, 255)).Release());
    EXPECT_EQ(glyph.Width(), 4);
    Canvas canvas(8, 8);
    // A canvas point minus 2,3 is the glyph's own pixel: 4,4 is 2,1, whose sum 3 makes it blue and
    // left out, and 3,3 is 1,0 and white. The points 1,3 and 6,3 lie just beside the glyph.
    glyph.Draw(canvas.Dc(), 2, 3);
    // Blue where (x + y) % 3 == 0, drawn at 2,3.
    ExpectPixels(canvas, {{2, 3, {}}, {4, 4, {}}, {5, 3, {}}, {5, 6, {}}, {3, 3, RGB(255, 255, 255)},
                          {3, 4, RGB(255, 255, 255)}, {5, 5, RGB(255, 255, 255)}, {1, 3, {}}, {6, 3, {}}},
                 0);
}

TEST(GlyphTest, AnEmptyGlyphDrawsNothing) {
    const Glyph glyph;
    EXPECT_TRUE(glyph.Empty());
    Canvas canvas(4, 4);
    // The call itself is part of the test: drawing without a bitmap must be harmless.
    glyph.Draw(canvas.Dc(), 0, 0);
    EXPECT_EQ(canvas.At(1, 1), kGround);
}

}  // namespace
}  // namespace kestrix::ui::picture_testing
