// The language file the menu reads beside Kestrix.ini: Kestrix.TAG.ini for the first
// of the customer's preferred languages that the disc has one for (the choice:
// core/LanguageFiles.h).
#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/MemIniFile.h"

namespace kestrix {

// The names of the language files beside the program, as the folder spells them
// (one directory query).
std::vector<std::string> LanguageFileNames();
// The same beside the settings file in folder (with its trailing backslash).
std::vector<std::string> LanguageFileNames(const std::string& folder);

// The language file for preferred (the user's languages, most preferred first),
// read as Kestrix.ini is; nothing when the folder holds none for them. A file that
// cannot be read is passed over: the menu then speaks Kestrix.ini's language, and
// the disc checker reports the file.
std::optional<MemIniFile> LoadLanguageFile(std::span<const std::string> preferred);

// The same file with the language tag of its name ("he" of Kestrix.he.ini).
struct ChosenLanguage {
    std::string tag;
    MemIniFile texts;
};
std::optional<ChosenLanguage> LoadChosenLanguage(std::span<const std::string> preferred);
// The same for the disc in folder (with its trailing backslash).
std::optional<ChosenLanguage> LoadChosenLanguage(const std::string& folder, std::span<const std::string> preferred);

}  // namespace kestrix
