// The path placeholder algorithm, free of any system access: the values of the
// placeholders are supplied by the caller.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace kestrix {

// The placeholders in the order in which a token is tested.
inline constexpr std::string_view kPlaceholders[] = {
    "{cf}", "{app}", "{win}", "{sys}", "{commappdata}", "{commapp}", "{commdoc}"};

// Gives the value of one placeholder (one of kPlaceholders).
using PlaceholderValue = std::function<std::string(std::string_view placeholder)>;

// Resolves one token ("{" ... "}"): runs the seven tests in order, each on the value
// left by the tests before it, replacing the whole value when it contains the
// placeholder; then drops one trailing backslash. Asks valueOf only for placeholders
// that fire. A token without a placeholder comes back unchanged.
std::string ExpandConstantWith(std::string_view token, const PlaceholderValue& valueOf);

// Replaces every token of text by its value, left to right. Inserted values are not
// scanned again, so the routine ends for every input. A token that holds no
// placeholder is kept as written and the scan goes on behind it; a "{" without a
// closing "}" leaves the rest of the text unchanged.
std::string ExpandConstantsWith(std::string_view text, const PlaceholderValue& valueOf);

}  // namespace kestrix
