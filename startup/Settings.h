// The settings file Kestrix.ini beside the program, and the language file chosen for
// the customer (startup/LanguageFile.h): loaded into memory once at start-up, then
// answered from memory only.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/MemIniFile.h"
#include "core/Messages.h"
#include "core/SettingsCatalog.h"
#include "core/StartupSwitch.h"

namespace kestrix {

// folder + fileName decoded (DecodeSettingsText: ANSI, UTF-8 with or without
// mark, UTF-16) and parsed, or nothing when no such file exists. A file that exists
// but cannot be read raises FileOpenError. Without a folder: the program's.
std::optional<MemIniFile> LoadIniFile(const std::string& folder, const std::string& fileName);
std::optional<MemIniFile> LoadIniFile(const std::string& fileName);

// The in-memory settings every screen reads its texts, links and switches from.
class Settings {
public:
    // Until a file is used, every lookup answers with its key. The disc's folder is
    // the program's (ProgramFolder) unless given.
    Settings();
    explicit Settings(std::optional<MemIniFile> file);
    Settings(std::string discFolder, std::optional<MemIniFile> file, std::optional<MemIniFile> language);

    // The folder the disc's files are found in, with a trailing backslash: setup,
    // pictures and the watch's checks are relative to it.
    const std::string& Folder() const { return folder_; }

    // Kestrix.ini, and the language file (used only with Kestrix.ini).
    void Use(std::optional<MemIniFile> file, std::optional<MemIniFile> language = std::nullopt) {
        file_ = std::move(file);
        language_ = file_ ? std::move(language) : std::nullopt;
    }
    // Null when there was no settings file.
    const MemIniFile* File() const { return file_ ? &*file_ : nullptr; }
    // Null when no language file is used.
    const MemIniFile* Language() const { return language_ ? &*language_ : nullptr; }

    // The [Misc] value of key with "\n" turned into line breaks; the empty text for
    // a missing key; the key itself when there is no settings file. Keys come from
    // the catalogue (catalog::key), so every key looked up is one it documents. A
    // key that may differ per language is the language file's where it gives it
    // (core/SettingsLayers.h).
    std::string GetMiscText(const catalog::MiscKey& key) const;
    // The same for slot n (1 to 6) of a family: GetMiscText(key::SWTestBtn, 3) reads SWTestBtn3.
    std::string GetMiscText(const catalog::MiscKey& family, int slot) const;
    // text with its path placeholders resolved for this product ([Misc] AppName).
    std::string Expand(std::string_view text) const;

    // The pattern the error box shows message in: the disc's [Messages] entry for
    // it, or the German one.
    std::string MessagePattern(const messages::Message& message) const;
    // MessagePattern for the application's error boxes; valid while these settings are.
    messages::Patterns MessagePatterns() const;

private:
    std::string MiscText(const catalog::MiscKey& entry, std::string_view name) const;

    std::string folder_;
    std::optional<MemIniFile> file_;
    std::optional<MemIniFile> language_;
};

}  // namespace kestrix
