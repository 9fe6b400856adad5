// The settings file Kestrix.ini beside the program: loaded into memory once at
// start-up, then answered from memory only.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/MemIniFile.h"

namespace kestrix {

// ProgramFolder + fileName parsed, or nothing when no such file exists. A file
// that exists but cannot be read raises EFOpenError.
std::optional<MemIniFile> LoadIniFile(const std::string& fileName);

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
    // a missing key; the key itself when there is no settings file.
    std::string GetMiscText(std::string_view key) const;
    // text with its path placeholders resolved for this product ([Misc] AppName).
    std::string Expand(std::string_view text) const;

private:
    std::optional<MemIniFile> file_;
};

}  // namespace kestrix
