#include "core/ExpandConstants.h"

namespace kestrix {

std::string ExpandConstantWith(std::string_view token, const PlaceholderValue& valueOf) {
    std::string value(token);
    for (std::string_view placeholder : kPlaceholders) {
        if (value.find(placeholder) != std::string::npos) value = valueOf(placeholder);
    }
    // Folder values may end in a backslash; settings write "{app}\file.exe" all the same.
    if (!value.empty() && value.back() == '\\') value.pop_back();
    return value;
}

std::string ExpandConstantsWith(std::string_view text, const PlaceholderValue& valueOf) {
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t open = text.find('{', from);
        const std::size_t close =
            open == std::string_view::npos ? open : text.find('}', open + 1);
        if (close == std::string_view::npos) break;
        out.append(text, from, open - from);
        // A token without a placeholder comes back as written, so appending the result
        // keeps it, and the scan goes on behind it either way.
        out += ExpandConstantWith(text.substr(open, close + 1 - open), valueOf);
        from = close + 1;
    }
    out.append(text, from);
    return out;
}

}  // namespace kestrix
