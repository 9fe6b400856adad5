// The settings file: loading it into memory once, the text lookup of section
// [Misc], and the translation of the screens' texts.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "core/MemIniFile.h"

namespace kestrix {

namespace ui { class Form; class Component; }

// The in-memory settings, loaded once at start-up; null when there was no file.
extern std::unique_ptr<const MemIniFile> SettingsIni;

// ProgramFolder + name, or null when no such file exists. A file that exists but
// cannot be read raises EFOpenError.
std::unique_ptr<const MemIniFile> LoadIniFile(const std::string& fileName);

// The [Misc] value of key with "\n" turned into line breaks; the empty text for a
// missing key; the key itself when there is no settings file.
std::string GetMiscText(std::string_view key);

// Applies the screen's own section ("MainFrm", ...) to its caption and to the
// Caption and Hint texts of its components.
void TranslateForms(ui::Form* const* forms, int count, const MemIniFile& settings);

// Sets the named text property when the text is not empty and the component has it.
void SetStrPropByName(ui::Component& component, std::string_view property, std::string_view text);

}  // namespace kestrix
