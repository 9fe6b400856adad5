#include "core/DiscCheckText.h"

#include <algorithm>

#include "core/SettingsCatalog.h"
#include "core/Spelling.h"
#include "core/StartupSwitch.h"
#include "core/TextWidth.h"

namespace kestrix::check::detail {

namespace {
constexpr std::size_t kShownValueLength = 60;
}

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

// A value as a message shows it: in backticks, cut when long.
std::string Show(std::string_view value) {
    std::string shown(value.substr(0, kShownValueLength));
    if (value.size() > kShownValueLength) {
        // Never cut inside a UTF-8 sequence.
        while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) shown.pop_back();
        if (!shown.empty() && static_cast<unsigned char>(shown.back()) >= 0xC0) shown.pop_back();
        shown += "\xE2\x80\xA6";
    }
    return "`" + shown + "`";
}

std::string WindowsPath(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '/', '\\');
    return out;
}

// "C:\x", "C:x", "\\server\share": paths that do not lie below the menu's folder.
bool IsAbsolute(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')))
        return true;
    return path.starts_with("\\\\") || path.starts_with("//");
}

// "https:", "mailto:", "ms-settings:": a scheme of two letters or more.
bool IsAddress(std::string_view link) {
    const std::size_t colon = link.find(':');
    if (colon == std::string_view::npos || colon < 2) return false;
    if (!((link[0] >= 'A' && link[0] <= 'Z') || (link[0] >= 'a' && link[0] <= 'z'))) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = link[i];
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}


Tokens FindTokens(std::string_view value) {
    static constexpr std::string_view kKnown[] = {"{cf}",          "{app}",     "{win}",    "{sys}",
                                                  "{commappdata}", "{commapp}", "{commdoc}"};
    Tokens tokens;
    for (std::size_t open = value.find('{'); open != std::string_view::npos; open = value.find('{', open + 1)) {
        const std::size_t close = value.find('}', open);
        if (close == std::string_view::npos) break;
        const std::string_view token = value.substr(open, close - open + 1);
        bool known = false;
        for (std::string_view placeholder : kKnown) {
            if (token.find(placeholder) != std::string_view::npos) {
                tokens.placeholders.emplace_back(placeholder);
                known = true;
                break;
            }
        }
        if (!known) tokens.unknown.emplace_back(token);
        open = close;
    }
    return tokens;
}

std::string NearestPlaceholder(std::string_view token) {
    std::vector<std::string> names;
    for (const auto& p : catalog::Placeholders()) names.emplace_back(p.name);
    return Nearest(token, names);
}

bool QuotedWhole(std::string_view value) { return WithoutEnclosingQuotes(value).size() != value.size(); }

// Finds "\n" where a path or parameters would break.
bool HasLineBreakMark(std::string_view value) { return value.find("\\n") != std::string_view::npos; }

// A single "&" before a blank or at the end: no accelerator was meant.
bool StrayAmpersand(std::string_view caption) {
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (i + 1 < caption.size() && caption[i + 1] == '&') {
            ++i;
            continue;
        }
        if (i + 1 == caption.size() || caption[i + 1] == ' ') return true;
    }
    return false;
}

// Liberation Sans (Arial's metrics): the cell height of a font of the given
// character height, as GDI reports it (ascent 1854 and descent 434 of 2048 units).
int CellHeight(int characterPixels) {
    const auto part = [characterPixels](int units) { return (characterPixels * units * 2 + 2048) / 4096; };
    return part(1854) + part(434);
}

// Room that a text certainly needs more than: measured widths may be a little
// narrower than the estimate (text::kTolerance).
int Generous(int room) { return static_cast<int>(room * (1 + text::kTolerance)) + 1; }

int PointsToPixels(int points) {
    const long long product = static_cast<long long>(points) * 96;
    return static_cast<int>((product >= 0 ? product + 36 : product - 36) / 72);
}

std::string SlotKey(std::string_view family, int n) {
    std::string key(family);
    if (n) key += std::to_string(n);
    return key;
}

}  // namespace kestrix::check::detail
