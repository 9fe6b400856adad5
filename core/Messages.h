// The user-visible messages: one table of identifiers and German patterns, in UTF-8
// like every text inside the program (umlauts written as their UTF-8 bytes, so that
// no compiler setting can change them). The menu speaks German in its error boxes,
// whatever the system's language, unless the disc gives a message of its own in a
// [Messages] section under the message's identifier.
#pragma once
#include <exception>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrix::messages {

struct Message {
    std::string_view id;      // the key of [Messages]: "InvalidInteger"
    std::string_view german;  // %s and %d stand for the arguments, left to right
};

inline constexpr Message kInvalidInteger{"InvalidInteger", "'%s' ist kein g\xC3\xBCltiger Integerwert"};
inline constexpr Message kRegGetDataFailed{"RegGetDataFailed", "Fehler beim Holen der Daten f\xC3\xBCr '%s'"};
inline constexpr Message kRegInvalidDataType{"RegInvalidDataType", "Ung\xC3\xBCltiger Datentyp f\xC3\xBCr '%s'"};
inline constexpr Message kFileOpenError{"FileOpenError", "Datei %s kann nicht ge\xC3\xB6" "ffnet werden. %s"};
inline constexpr Message kUnknownPictureExt{"UnknownPictureExt", "Unbekannte Bilddateierweiterung (.%s)"};
inline constexpr Message kJpegError{"JpegError", "JPEG-Fehler #%d"};
inline constexpr Message kInvalidBitmap{"InvalidBitmap", "Bitmap ist ung\xC3\xBCltig"};
inline constexpr Message kInvalidIcon{"InvalidIcon", "Symbol ist ung\xC3\xBCltig"};
inline constexpr Message kInvalidMetafile{"InvalidMetafile", "Metadatei ist ung\xC3\xBCltig"};
inline constexpr Message kResourceNotFound{"ResourceNotFound", "Ressource %s nicht gefunden"};
inline constexpr Message kInvalidDriveId{"InvalidDriveId", "Not a valid drive ID"};
inline constexpr Message kInOutError{"InOutError", "E/A-Fehler %d"};
inline constexpr Message kPictureDecoderStartFailed{"PictureDecoderStartFailed",
                                                    "Der Bilddecoder konnte nicht gestartet werden"};
inline constexpr Message kOutOfMemory{"OutOfMemory", "Zu wenig Arbeitsspeicher"};
inline constexpr Message kUnknownError{"UnknownError", "Unbekannter Fehler"};
// The system gave no text of its own for an error number.
inline constexpr Message kSystemError{"SystemError", "Fehler %d"};

// Every message, in the guide's order.
std::span<const Message* const> All();
// The message of an identifier (letter case ignored, as settings keys compare); null
// for an identifier the menu does not know.
const Message* Find(std::string_view id);

// The placeholders of a pattern in order, as Format finds them: "ss" for "%s ... %s".
std::string Placeholders(std::string_view pattern);
// True when pattern has the German pattern's placeholders, in its order.
bool FitsMessage(std::string_view pattern, const Message& message);

// Replaces the %s and %d markers of a pattern, left to right, by the given texts.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);
inline std::string Format(const Message& message, std::initializer_list<std::string_view> args) {
    return Format(message.german, args);
}

// The pattern to show a message in: the disc's own, or the German one.
using Patterns = std::function<std::string(const Message&)>;

// A message with its arguments, kept apart so that it can be shown in the disc's
// language; an argument is a text of its own (a file name) or a message itself
// (Windows' error number where Windows has no text). A text from outside the table
// stands for itself in every language.
class MessageText {
public:
    // Implicit, so that an argument list may mix texts and messages.
    MessageText(std::string text) : text_(std::move(text)) {}
    MessageText(const char* text) : text_(text) {}
    MessageText(const Message& message, std::vector<MessageText> args) : message_(&message), args_(std::move(args)) {}

    // Null for a text from outside the table.
    const Message* Identity() const { return message_; }
    // The text in the patterns given (German where patterns is empty).
    std::string In(const Patterns& patterns) const;
    std::string German() const { return In({}); }

private:
    const Message* message_ = nullptr;
    std::vector<MessageText> args_;
    std::string text_;
};

// The message of an error: its own text, or ours where the library's is English; in
// the patterns given, where the error says which message it is.
std::string ErrorText(const std::exception& error, const Patterns& patterns = {});

// The text an error box shows: the message with a full stop appended when it lacks one.
std::string WithFullStop(std::string_view message);

}  // namespace kestrix::messages
