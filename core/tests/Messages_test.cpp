#include "core/Messages.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace kestrix::messages {
namespace {

TEST(Format, FillsMarkersLeftToRight) {
    EXPECT_EQ(Format(kInvalidInteger, {"12pt"}), "'12pt' ist kein gültiger Integerwert");
    EXPECT_EQ(Format(kFileOpenError, {"M:\\pics\\a.jpg", "Zugriff verweigert"}),
              "Datei M:\\pics\\a.jpg kann nicht geöffnet werden. Zugriff verweigert");
    EXPECT_EQ(Format(kJpegError, {"42"}), "JPEG-Fehler #42");
    EXPECT_EQ(Format(kUnknownPictureExt, {"tif"}), "Unbekannte Bilddateierweiterung (.tif)");
    EXPECT_EQ(Format(kInvalidDriveId, {}), "Not a valid drive ID");
}

TEST(Format, EdgeCases) {
    struct Case { const char* pattern; std::initializer_list<std::string_view> args; const char* out; };
    const Case cases[] = {
        {"%s-%s", {"%s", "b"}, "%s-b"},       // inserted text is not scanned again
        {"%s/%d", {"a"}, "a/%d"},             // a marker without an argument stays
        {"%s", {"a", "b"}, "a"},              // surplus arguments are dropped
        {"100%", {"x"}, "100%"},
        {"%x%s", {"a"}, "%xa"},
        {"", {"a"}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.pattern, c.args), c.out) << c.pattern;
}

TEST(WithFullStop, AppendsOneWhenMissing) {
    struct Case { const char* message; const char* shown; };
    const Case cases[] = {
        {"'x' ist kein gültiger Integerwert", "'x' ist kein gültiger Integerwert."},
        {"Unbekannte Bilddateierweiterung (.tif)", "Unbekannte Bilddateierweiterung (.tif)."},
        {"ends in a blank ", "ends in a blank ."},
        {"Done.", "Done."},
        {"Dots..", "Dots.."},
        {"", "."},
    };
    for (const auto& c : cases) EXPECT_EQ(WithFullStop(c.message), c.shown) << c.message;
}

TEST(ErrorText, OurOwnTextWhereTheLibrarySpeaksEnglish) {
    EXPECT_EQ(ErrorText(std::bad_alloc()), "Zu wenig Arbeitsspeicher");
    EXPECT_EQ(ErrorText(std::runtime_error("Datei x kann nicht ge\xC3\xB6" "ffnet werden")),
              "Datei x kann nicht ge\xC3\xB6" "ffnet werden");
}

}  // namespace
}  // namespace kestrix::messages
