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
// value too) and the key may differ per language (catalog::PerLanguage), else
// Kestrix.ini's; null when neither gives it.
const std::string* FindMiscValue(const MemIniFile& settings, const MemIniFile* language,
                                 const catalog::MiscKey& entry, std::string_view name);

// The pattern a message is shown in: the language file's [Messages] entry, else
// Kestrix.ini's, else the German one. An empty entry counts as none; an entry whose
// placeholders differ from the German pattern's gives the German pattern. The
// settings' "\n" is not converted: a message box breaks its lines itself.
std::string MessagePattern(const MemIniFile* settings, const MemIniFile* language, const messages::Message& message);

}  // namespace kestrix
