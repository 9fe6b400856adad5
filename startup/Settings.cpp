/*
 * Loads ini files as decoded text and answers lookups from up to two layers in memory, the
 * settings file and a language file. Lookups of [Misc] values meet in MiscText, which picks the
 * layer, resolves links and converts line breaks. Use replaces both layers together, so a language
 * file is held only along with a settings file.
 */
#include "startup/Settings.h"

#include <windows.h>

#include "core/SettingsLayers.h"
#include "core/TextEncoding.h"
#include "core/TextRules.h"
#include "services/PathPlaceholders.h"
#include "services/ProgramFolder.h"
#include "winapi/Scoped.h"
#include "winapi/SystemError.h"
#include "winapi/Text.h"

namespace kestrix {
namespace {

std::string ReadWholeFile(const std::string& path) {
    winapi::UniqueHandle file(::CreateFileW(winapi::Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) winapi::ThrowFileOpenError(path, ::GetLastError());
    std::string text;
    char buffer[64 * 1024];
    DWORD read = 0;
    for (;;) {
        if (!::ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr))
            winapi::ThrowFileOpenError(path, ::GetLastError());
        // ReadFile may return fewer bytes than asked for, so only a read of zero bytes ends the
        // loop.
        if (read == 0) break;
        text.append(buffer, read);
    }
    return text;
}

}  // namespace

std::optional<MemIniFile> LoadIniFile(const std::string& fileName) {
    return LoadIniFile(ProgramFolder(), fileName);
}

std::optional<MemIniFile> LoadIniFile(const std::string& folder, const std::string& fileName) {
    const std::string path = folder + fileName;
    const DWORD attributes = ::GetFileAttributesW(winapi::Wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
    // Files written in the ANSI code page read as they always did; UTF-8 and UTF-16,
    // as today's editors save them, read as what they say.
    return MemIniFile::Parse(DecodeSettingsText(ReadWholeFile(path), winapi::AnsiToUtf8));
}

Settings::Settings() : folder_(ProgramFolder()) {}

Settings::Settings(std::optional<MemIniFile> file) : folder_(ProgramFolder()), file_(std::move(file)) {}

Settings::Settings(std::string discFolder, std::optional<MemIniFile> file, std::optional<MemIniFile> language)
    : folder_(std::move(discFolder)) {
    // Paths are built by plain concatenation, so a missing separator is added: D:\Disc becomes
    // D:\Disc\. The empty test must come first, because back() on an empty string is undefined.
    if (folder_.empty() || (folder_.back() != '\\' && folder_.back() != '/')) folder_ += '\\';
    Use(std::move(file), std::move(language));
}

std::string Settings::GetMiscText(const catalog::MiscKey& key) const {
    return MiscText(key, key.name);
}

std::string Settings::GetMiscText(const catalog::MiscKey& family, int slot) const {
    // The slot number goes into the key only; the family's own entry is still passed, so its kind
    // also decides how the slot's value is treated.
    return MiscText(family, std::string(family.name) + std::to_string(slot));
}

std::string Settings::MiscText(const catalog::MiscKey& entry, std::string_view name) const {
    if (!file_) return std::string(name);
    const MiscChoice choice = ChooseMiscValue(*file_, Language(), entry, name);
    if (!choice.value) return {};
    // Only a link that came from the language file is resolved against the disc's folder; one from
    // the settings file is returned as written, apart from line breaks.
    if (choice.fromLanguage && entry.kind == catalog::Kind::Link)
        return ConvertLineBreaks(LinkToOpen(folder_, *choice.value));
    return ConvertLineBreaks(*choice.value);
}

std::string Settings::MessagePattern(const messages::Message& message) const {
    // The qualifier is needed because the member function hides the free function of the same
    // name.
    return kestrix::MessagePattern(File(), Language(), message);
}

messages::Patterns Settings::MessagePatterns() const {
    // The lambda holds this and looks the pattern up at each call, so a later Use also affects
    // patterns already handed out.
    return [this](const messages::Message& message) { return MessagePattern(message); };
}

std::string Settings::Expand(std::string_view text) const {
    // Without a settings file the product name passed on is the key's own name.
    return ExpandConstants(text, GetMiscText(catalog::key::AppName));
}

}  // namespace kestrix
