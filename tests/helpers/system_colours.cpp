// system_colours.exe NAME=RRGGBB...
// Sets system colours of the session (SetSysColors; NAME one of window, windowtext,
// highlight, highlighttext, graytext, btnface, btntext) and prints what they were,
// in the same form, so that the caller can give them back. The proof sheet shows a
// contrast theme's colours with it: under Wine they last as long as the session's
// wineserver, for every program of it. Exit code 0, or 2 for an unknown name or colour.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Element {
    const char* name;
    int index;
};

constexpr Element kElements[] = {{"window", COLOR_WINDOW},       {"windowtext", COLOR_WINDOWTEXT},
                                 {"highlight", COLOR_HIGHLIGHT}, {"highlighttext", COLOR_HIGHLIGHTTEXT},
                                 {"graytext", COLOR_GRAYTEXT},   {"btnface", COLOR_BTNFACE},
                                 {"btntext", COLOR_BTNTEXT}};

const Element* Find(const std::string& name) {
    for (const Element& e : kElements)
        if (name == e.name) return &e;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> indexes;
    std::vector<COLORREF> colours;
    std::string previous;
    for (int i = 1; i < argc; ++i) {
        const char* equals = std::strchr(argv[i], '=');
        const Element* element = equals ? Find(std::string(argv[i], static_cast<std::size_t>(equals - argv[i]))) : nullptr;
        char* end = nullptr;
        const unsigned long rgb = equals ? std::strtoul(equals + 1, &end, 16) : 0;
        if (!element || end == equals + 1 || *end != '\0' || rgb > 0xFFFFFF) return 2;
        const COLORREF old = ::GetSysColor(element->index);
        char text[40];
        std::snprintf(text, sizeof text, "%s%s=%02x%02x%02x", previous.empty() ? "" : " ", element->name,
                      GetRValue(old), GetGValue(old), GetBValue(old));
        previous += text;
        indexes.push_back(element->index);
        colours.push_back(RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF));
    }
    if (!indexes.empty() && !::SetSysColors(static_cast<int>(indexes.size()), indexes.data(), colours.data())) return 1;
    std::printf("%s\n", previous.c_str());
    return 0;
}
