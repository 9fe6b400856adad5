// The disc checker: reads a disc as the menu would and tells its author, one
// finding per line, what a customer would otherwise be the first to see.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DiscFiles.h"

namespace kestrix::check {

enum class Level { Error, Warning, Note };
const char* LevelName(Level level);  // "error", "warning", "note"

struct Finding {
    std::string file;  // relative to the disc's root, "/"-separated: "Kestrix.ini", "pictures/shop.jpg"
    int line = 0;      // 1-based; 0 where no line applies
    Level level = Level::Error;
    std::string message;  // UTF-8
};

struct Report {
    std::vector<Finding> findings;  // by file, then line, in the order found
    bool ran = true;  // false: no settings file to check (or none readable)
    int Count(Level level) const;
};

struct CheckOptions {
    bool verbose = false;  // language files: each text left untranslated, not only their number
};

inline constexpr char kSettingsFile[] = "Kestrix.ini";
inline constexpr char kProgramFile[] = "Kestrix.exe";
inline constexpr char kAutorunFile[] = "autorun.inf";

// Checks the disc whose root holds the menu, its settings file, its language files
// (Kestrix.TAG.ini) and autorun.inf.
Report CheckDisc(const DiscFiles& disc, const CheckOptions& options = {});

// Checks only the settings text, with the given disc for the files it names:
// what CheckDisc does after reading Kestrix.ini (the fuzz target's entry).
Report CheckSettingsText(std::string_view bytes, const DiscFiles& disc);

// The value the menu reads for key in section of the disc's settings file, by the
// rules of its in-memory copy ([Misc] values without the "\n" conversion); nothing
// when there is no such file or key.
std::optional<std::string> ReadSetting(const DiscFiles& disc, std::string_view section, std::string_view key);

// "FILE:LINE: LEVEL: MESSAGE", with prefix (the disc folder as given, with its
// separator) before the file.
std::string FormatFinding(const Finding& finding, std::string_view prefix);
// The findings as a JSON array of objects {file, line, level, message}.
std::string FindingsToJson(const std::vector<Finding>& findings, std::string_view prefix);

}  // namespace kestrix::check
