// Small text rules the disc checker shares between its parts: how a value is shown
// in a finding, paths and addresses, placeholders, quotation marks, sizes of text.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kestrix::check::detail {

inline constexpr char kMisc[] = "Misc";

bool IsBlank(char c);
std::string Lower(std::string_view s);

// A value as a message shows it: in backticks, cut when long.
std::string Show(std::string_view value);

std::string WindowsPath(std::string_view path);

// "C:\x", "C:x", "\\server\share": paths that do not lie below the menu's folder.
bool IsAbsolute(std::string_view path);

// "https:", "mailto:", "ms-settings:": a scheme of two letters or more.
bool IsAddress(std::string_view link);

struct Tokens {
    std::vector<std::string> placeholders;  // the known ones, in order
    std::vector<std::string> unknown;       // "{...}" tokens that are none
};

// The "{...}" tokens of a value, as the placeholder expansion finds them.
Tokens FindTokens(std::string_view value);
std::string NearestPlaceholder(std::string_view token);

// One pair of quotation marks around the whole value, which the profile reader
// drops (core/StartupSwitch.h) and the menu's settings keep.
bool QuotedWhole(std::string_view value);

// Finds "\n" where a path or parameters would break.
bool HasLineBreakMark(std::string_view value);

// A single "&" before a blank or at the end: no accelerator was meant.
bool StrayAmpersand(std::string_view caption);

// Liberation Sans (Arial's metrics): the cell height of a font of the given
// character height, as GDI reports it (ascent 1854 and descent 434 of 2048 units).
int CellHeight(int characterPixels);

// Room that a text certainly needs more than: measured widths may be a little
// narrower than the estimate (text::kTolerance).
int Generous(int room);

int PointsToPixels(int points);

// "SWTestBtn" and 3: "SWTestBtn3"; a key that is no family with 0: its name.
std::string SlotKey(std::string_view family, int n);

}  // namespace kestrix::check::detail
