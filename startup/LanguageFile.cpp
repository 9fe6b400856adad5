/*
 * Finds the language files in a folder, lets language::ChooseFile match their names against the
 * preferred languages, and parses the chosen one through LoadIniFile. No preference, no match and
 * an unreadable file all give the same empty result, so callers need only one fallback.
 * LoadLanguageFile goes the same way and drops the tag.
 */
#include "startup/LanguageFile.h"

#include <windows.h>

#include "core/Errors.h"
#include "core/LanguageFiles.h"
#include "services/ProgramFolder.h"
#include "startup/Settings.h"
#include "winapi/Scoped.h"
#include "winapi/Text.h"

namespace kestrix {

std::vector<std::string> LanguageFileNames() {
    return LanguageFileNames(ProgramFolder());
}

std::vector<std::string> LanguageFileNames(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    const winapi::UniqueFind search(
        ::FindFirstFileW(winapi::Wide(folder + language::FileName("*")).c_str(), &found));
    // FindFirstFileW has already filled found with the first match, so the body runs before
    // FindNextFileW is called; a search that finds nothing leaves the list empty.
    for (bool more = search.Valid(); more; more = ::FindNextFileW(search.Get(), &found)) {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        names.push_back(winapi::Narrow(found.cFileName));
    }
    return names;
}

std::optional<ChosenLanguage> LoadChosenLanguage(std::span<const std::string> preferred) {
    return LoadChosenLanguage(ProgramFolder(), preferred);
}

std::optional<ChosenLanguage> LoadChosenLanguage(const std::string& folder, std::span<const std::string> preferred) {
    // Returns before the folder is searched.
    if (preferred.empty()) return std::nullopt;
    const std::optional<std::string> name = language::ChooseFile(preferred, LanguageFileNames(folder));
    if (!name) return std::nullopt;
    try {
        std::optional<MemIniFile> texts = LoadIniFile(folder, *name);
        // The file can disappear between the listing and this load.
        if (!texts) return std::nullopt;
        return ChosenLanguage{language::TagOfFileName(*name).value_or(""), std::move(*texts)};
    } catch (const FileOpenError&) {
        return std::nullopt;
    }
}

std::optional<MemIniFile> LoadLanguageFile(std::span<const std::string> preferred) {
    std::optional<ChosenLanguage> chosen = LoadChosenLanguage(preferred);
    if (!chosen) return std::nullopt;
    return std::move(chosen->texts);
}

}  // namespace kestrix
