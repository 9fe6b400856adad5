/*
 * Checks the message table and the ways a text is made from it. A message pairs an identifier with
 * a German pattern, whose %s and %d markers Format fills from left to right. Translated patterns
 * come in through a function from message to pattern, and they must carry the same markers in the
 * same order to fit. MessageText and the errors keep their message and arguments, so the same
 * object can give German first and another language later.
 */
#include "core/Messages.h"

#include <gtest/gtest.h>

#include <cctype>
#include <new>
#include <set>
#include <stdexcept>

#include "core/Errors.h"

namespace kestrix::messages {
namespace {

TEST(Format, FillsMarkersLeftToRight) {
    EXPECT_EQ(Format(kInvalidInteger, {"12pt"}), "'12pt' ist kein gültiger Integerwert");
    EXPECT_EQ(Format(kFileOpenError, {"M:\\pics\\a.jpg", "Zugriff verweigert"}),
              "Datei M:\\pics\\a.jpg kann nicht geöffnet werden. Zugriff verweigert");
    EXPECT_EQ(Format(kJpegError, {"42"}), "JPEG-Fehler #42");
    EXPECT_EQ(Format(kUnknownPictureExt, {"tif"}), "Unbekannte Bilddateierweiterung (.tif)");
    // A pattern without markers comes back as it is.
    EXPECT_EQ(Format(kInvalidDriveId, {}), "Not a valid drive ID");
}

TEST(Format, EdgeCases) {
    // The arrays behind the args lists live as long as cases, because the lists are initialized
    // directly inside it. Lists copied into a container that outlives them would dangle.
    struct Case { const char* pattern; std::initializer_list<std::string_view> args; const char* out; };
    // Only %s and %d are markers. In "%x%s" the %x is copied and uses up no argument, so "a" goes
    // to the %s.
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

// Only the last character decides: a blank at the end still gets a full stop after it, two stops
// stay two, and an empty message becomes a single stop.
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
    // The literal is split after \xB6 because a hex escape takes in all hex digits that follow,
    // and the f of "ffnet" is one.
    EXPECT_EQ(ErrorText(std::runtime_error("Datei x kann nicht ge\xC3\xB6" "ffnet werden")),
              "Datei x kann nicht ge\xC3\xB6" "ffnet werden");
}

TEST(MessageTable, EachIdentifierOnceAndFoundWithoutRegardToCase) {
    std::set<std::string> ids;
    for (const Message* message : All()) {
        // insert reports false in second when the identifier is already in the set, which reveals
        // a duplicate.
        EXPECT_TRUE(ids.insert(std::string(message->id)).second) << message->id;
        // Compares addresses: Find must return the table's own object, since other code tells
        // messages apart by pointer.
        EXPECT_EQ(Find(message->id), message);
        std::string lower(message->id);
        // The detour over unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(Find(lower), message) << lower;
    }
    EXPECT_EQ(Find("RegInvalidDataType"), &kRegInvalidDataType);
    // Near misses must not match: an identifier with a part left out, and one with a blank at its
    // end.
    for (const char* unknown : {"", "RegInvalidType", "InvalidInteger ", "Messages"})
        EXPECT_EQ(Find(unknown), nullptr) << unknown;
}

// Placeholders gives the marker letters in order, and FitsMessage accepts a pattern only if they
// agree with those of the message. kFileOpenError has "ss", so a pattern with one %s is refused,
// as is a %s in place of %d.
TEST(MessageTable, PlaceholdersAreFoundAsFormatFillsThem) {
    struct Case { const char* pattern; const char* placeholders; };
    const Case cases[] = {
        {"Datei %s kann nicht ge\xC3\xB6" "ffnet werden. %s", "ss"},
        {"JPEG-Fehler #%d", "d"},
        {"%d of %s", "ds"},
        {"100% sure", ""},
        {"%x and %S", ""},
        {"%%s", "s"},           // the first % is itself, as Format leaves it
        {"ends in %", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Placeholders(c.pattern), c.placeholders) << c.pattern;
    EXPECT_TRUE(FitsMessage("Cannot open %s: %s", kFileOpenError));
    EXPECT_FALSE(FitsMessage("Cannot open %s", kFileOpenError));
    EXPECT_FALSE(FitsMessage("I/O error %s", kInOutError)) << "%s where the German has %d";
    EXPECT_FALSE(FitsMessage("%s: wrong type", kInvalidIcon));
    EXPECT_TRUE(FitsMessage("Not enough memory", kOutOfMemory));
}

TEST(MessageText, GermanUnlessPatternsAreGiven) {
    // An argument can itself be a message. It is kept as such and not as finished text, so it can
    // still be translated later.
    const MessageText file(kFileOpenError, {"M:\\a.jpg", MessageText(kSystemError, {"5"})});
    EXPECT_EQ(file.German(), "Datei M:\\a.jpg kann nicht ge\xC3\xB6" "ffnet werden. Fehler 5");
    EXPECT_EQ(file.Identity(), &kFileOpenError);
    // The messages are recognized by address; any other falls back to its German pattern.
    const Patterns english = [](const Message& message) -> std::string {
        if (&message == &kFileOpenError) return "Cannot open %s (%s)";
        if (&message == &kSystemError) return "error %d";
        return std::string(message.german);
    };
    // The function is applied to the inner message first: "error %d" with 5 gives "error 5", which
    // then fills the second %s of the outer pattern.
    EXPECT_EQ(file.In(english), "Cannot open M:\\a.jpg (error 5)") << "the nested message too";
    const MessageText plain("as it is");
    // Text without a message behind it has no identity, and the patterns leave it alone.
    EXPECT_EQ(plain.Identity(), nullptr);
    EXPECT_EQ(plain.In(english), "as it is");
}

TEST(ErrorText, OurErrorsInTheDiscsPatterns) {
    const Patterns french = [](const Message& message) -> std::string {
        if (&message == &kRegGetDataFailed) return "Lecture impossible de '%s'";
        if (&message == &kOutOfMemory) return "M\xC3\xA9moire insuffisante";
        return std::string(message.german);
    };
    const RegistryError registry(kRegGetDataFailed, {"InstallPath"});
    EXPECT_STREQ(registry.what(), "Fehler beim Holen der Daten f\xC3\xBCr 'InstallPath'") << "what() stays German";
    EXPECT_EQ(ErrorText(registry), "Fehler beim Holen der Daten f\xC3\xBCr 'InstallPath'");
    // The text is built anew from the error's message and argument, as what() holds the finished
    // German one.
    EXPECT_EQ(ErrorText(registry, french), "Lecture impossible de 'InstallPath'");
    // bad_alloc carries no message of the table; ErrorText chooses kOutOfMemory for it and asks
    // the patterns for that.
    EXPECT_EQ(ErrorText(std::bad_alloc(), french), "M\xC3\xA9moire insuffisante");
    EXPECT_EQ(ErrorText(Exception("a text of its own"), french), "a text of its own");
    EXPECT_EQ(ErrorText(std::runtime_error("from a library"), french), "from a library");
}

}  // namespace
}  // namespace kestrix::messages
