// The user-visible message patterns, in UTF-8 like every text inside the program
// (umlauts written as their UTF-8 bytes, so that no compiler setting can change them).
// The menu speaks German in its error boxes, whatever the system's language.
#pragma once
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kestrix::messages {

inline constexpr const char* kInvalidInteger = "'%s' ist kein g\xC3\xBCltiger Integerwert";
inline constexpr const char* kRegGetDataFailed = "Fehler beim Holen der Daten f\xC3\xBCr '%s'";
inline constexpr const char* kRegInvalidDataType = "Ung\xC3\xBCltiger Datentyp f\xC3\xBCr '%s'";
inline constexpr const char* kFileOpenError = "Datei %s kann nicht ge\xC3\xB6" "ffnet werden. %s";
inline constexpr const char* kUnknownPictureExt = "Unbekannte Bilddateierweiterung (.%s)";
inline constexpr const char* kJpegError = "JPEG-Fehler #%d";
inline constexpr const char* kInvalidBitmap = "Bitmap ist ung\xC3\xBCltig";
inline constexpr const char* kInvalidIcon = "Symbol ist ung\xC3\xBCltig";
inline constexpr const char* kInvalidMetafile = "Metadatei ist ung\xC3\xBCltig";
inline constexpr const char* kResourceNotFound = "Ressource %s nicht gefunden";
inline constexpr const char* kInvalidDriveId = "Not a valid drive ID";
inline constexpr const char* kInOutError = "E/A-Fehler %d";
inline constexpr const char* kPictureDecoderStartFailed = "Der Bilddecoder konnte nicht gestartet werden";
inline constexpr const char* kOutOfMemory = "Zu wenig Arbeitsspeicher";
inline constexpr const char* kUnknownError = "Unbekannter Fehler";
// The system gave no text of its own for an error number.
inline constexpr const char* kSystemError = "Fehler %d";

// Replaces the %s and %d markers of a pattern, left to right, by the given texts.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);

// The message of an error: its own text, or ours where the library's is English.
std::string ErrorText(const std::exception& error);

// The text an error box shows: the message with a full stop appended when it lacks one.
std::string WithFullStop(std::string_view message);

}  // namespace kestrix::messages
