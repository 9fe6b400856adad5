// The languages the user wants Windows to speak, as the start-up needs them to pick
// the disc's language file.
#pragma once
#include <string>
#include <vector>

namespace kestrix {

// The user's preferred display languages, most preferred first, named as Windows
// names them ("de-DE", "zh-Hans-CN"): GetUserPreferredUILanguages where the system
// has it, else the user's one display language (GetUserDefaultUILanguage) as
// language-REGION. Empty when the system tells neither.
std::vector<std::string> PreferredUiLanguages();

}  // namespace kestrix
