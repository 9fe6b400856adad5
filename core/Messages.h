// The user-visible message patterns, as 8-bit ANSI (Windows-1252) text.
// They keep the German wording of the runtime they stand in for.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace kestrix::messages {

inline constexpr const char* kInvalidInteger = "'%s' ist kein g\xFCltiger Integerwert";
inline constexpr const char* kRegGetDataFailed = "Fehler beim Holen der Daten f\xFCr '%s'";
inline constexpr const char* kRegInvalidDataType = "Ung\xFCltiger Datentyp f\xFCr '%s'";
inline constexpr const char* kFileOpenError = "Datei %s kann nicht ge\xF6\x66\x66net werden. %s";
inline constexpr const char* kUnknownPictureExt = "Unbekannte Bilddateierweiterung (.%s)";
inline constexpr const char* kJpegError = "JPEG-Fehler #%d";
inline constexpr const char* kInvalidBitmap = "Bitmap ist ung\xFCltig";
inline constexpr const char* kInvalidIcon = "Symbol ist ung\xFCltig";
inline constexpr const char* kInvalidMetafile = "Metadatei ist ung\xFCltig";
inline constexpr const char* kResourceNotFound = "Ressource %s nicht gefunden";
inline constexpr const char* kInvalidDriveId = "Not a valid drive ID";

// Replaces the %s and %d markers of a pattern, left to right, by the given texts.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);

// The text an error box shows: the message with a full stop appended when it lacks one.
std::string WithFullStop(std::string_view message);

}  // namespace kestrix::messages
