// Path placeholders in configured commands: {cf} {app} {win} {sys} {commappdata}
// {commapp} {commdoc}, resolved from the environment, the system and the registry
// at each call.
#pragma once
#include <string>
#include <string_view>

namespace kestrix {

// The text with every placeholder replaced; {app} is the installation path of the
// product appName (see ProductKey).
std::string ExpandConstants(std::string_view text, std::string_view appName);
// The value of one placeholder token, without a trailing backslash.
std::string ExpandConstant(std::string_view token, std::string_view appName);
// The Windows system folder.
std::string GetSystemDir();

}  // namespace kestrix
