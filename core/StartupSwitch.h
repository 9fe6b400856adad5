// The two start-up switches (ShowUpdate, ShowUpdateOption), read as the system's
// profile reader reads them before the settings are loaded: the first [Misc]
// section and the first entry of the key count, one pair of equal quotation marks
// around the whole value is dropped, and a missing file, section or key reads "0".
// The menu and the disc checker both read them here.
#pragma once
#include <string>
#include <string_view>

#include "core/MemIniFile.h"
#include "core/SettingsCatalog.h"

namespace kestrix {

std::string ReadStartupSwitch(const MemIniFile* file, const catalog::MiscKey& key);

// value without one pair of equal quotation marks (" or ') around all of it.
std::string_view WithoutEnclosingQuotes(std::string_view value);

}  // namespace kestrix
