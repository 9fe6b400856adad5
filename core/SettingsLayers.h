// Kestrix.ini and the language file chosen for the customer (Kestrix.TAG.ini), read
// as one: which of the two answers a [Misc] key, and which pattern a message of the
// menu is shown in. The menu and the disc checker read by these rules.
#pragma once
#include <string>
#include <string_view>

#include "core/MemIniFile.h"
#include "core/Messages.h"
#include "core/SettingsCatalog.h"

namespace kestrix {

// The section of a disc's own messages: identifier=pattern.
inline constexpr char kMessagesSection[] = "Messages";

// The [Misc] value of name (the key, or a family's member such as "SWTestBtn3";
// entry: its catalogue entry): the language file's when it gives the key (an empty
// value too), the key may differ per language (catalog::PerLanguage) and the value
// passes LanguageMayGive, else Kestrix.ini's; null when neither gives it.
struct MiscChoice {
    const std::string* value = nullptr;
    bool fromLanguage = false;  // the language file's
};
MiscChoice ChooseMiscValue(const MemIniFile& settings, const MemIniFile* language, const catalog::MiscKey& entry,
                           std::string_view name);
const std::string* FindMiscValue(const MemIniFile& settings, const MemIniFile* language,
                                 const catalog::MiscKey& entry, std::string_view name);

// True for what a language file may have a button open: a web address (http:,
// https:, mailto:) or a file inside the disc's own folder (a relative path without
// ".."). Anything else (a program elsewhere, another drive, another kind of
// address) only Kestrix.ini may name.
bool LanguageMayOpen(std::string_view link);

// Whether the language file's value of name may be used: a link (any Link key) must
// pass LanguageMayOpen; ArtNr only where the support link it completes (the Support
// forum button opens SupportLnk + ArtNr) is a web address; every other value may.
bool LanguageMayGive(const MemIniFile& settings, const MemIniFile& language, const catalog::MiscKey& entry,
                     std::string_view value);

// A language file's link as the menu hands it to the shell: a web address as
// written, a file by its full path in programFolder (which ends in a backslash), so
// that neither the current folder nor the system's search for programs puts another
// file in its place.
std::string LinkToOpen(std::string_view programFolder, std::string_view link);

// The pattern a message is shown in: the language file's [Messages] entry, else
// Kestrix.ini's, else the German one. An empty entry counts as none; an entry whose
// placeholders differ from the German pattern's gives the German pattern. The
// settings' "\n" is not converted: a message box breaks its lines itself.
std::string MessagePattern(const MemIniFile* settings, const MemIniFile* language, const messages::Message& message);

}  // namespace kestrix
