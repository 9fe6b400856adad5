// The settings file Kestrix.ini beside the program: loaded into memory once at
// start-up, then answered from memory only.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/MemIniFile.h"
#include "core/SettingsCatalog.h"

namespace kestrix {

// ProgramFolder + fileName decoded (DecodeSettingsText: ANSI, UTF-8 with or without
// mark, UTF-16) and parsed, or nothing when no such file exists. A file that exists
// but cannot be read raises FileOpenError.
std::optional<MemIniFile> LoadIniFile(const std::string& fileName);

// A start-up switch (ShowUpdate, ShowUpdateOption) of [Misc], read as the system's
// profile reader reads it: the first [Misc] section and the first entry of the key
// count, one pair of quotation marks around the value is dropped, and a missing file,
// section or key reads "0".
std::string ReadStartupSwitch(const MemIniFile* file, const catalog::MiscKey& key);

// The in-memory settings every screen reads its texts, links and switches from.
class Settings {
public:
    // Until a file is used, every lookup answers with its key.
    Settings() = default;
    explicit Settings(std::optional<MemIniFile> file) : file_(std::move(file)) {}

    void Use(std::optional<MemIniFile> file) { file_ = std::move(file); }
    // Null when there was no settings file.
    const MemIniFile* File() const { return file_ ? &*file_ : nullptr; }

    // The [Misc] value of key with "\n" turned into line breaks; the empty text for
    // a missing key; the key itself when there is no settings file. Keys come from
    // the catalogue (catalog::key), so every key looked up is one it documents.
    std::string GetMiscText(const catalog::MiscKey& key) const;
    // The same for slot n (1 to 6) of a family: GetMiscText(key::SWTestBtn, 3) reads SWTestBtn3.
    std::string GetMiscText(const catalog::MiscKey& family, int slot) const;
    // text with its path placeholders resolved for this product ([Misc] AppName).
    std::string Expand(std::string_view text) const;

private:
    std::string MiscText(std::string_view key) const;

    std::optional<MemIniFile> file_;
};

}  // namespace kestrix
