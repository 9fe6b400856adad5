/*
 * Finds the first NUL itself, since DecodeSettingsText ends its text there, then decodes the parts
 * before and behind it separately and joins them.
 */
#include "core/SettingsText.h"

#include "core/TextEncoding.h"

namespace kestrix {

std::string SettingsText(std::string_view bytes) {
    const TextEncoding encoding = DetectTextEncoding(bytes);
    std::string_view mark;
    std::size_t nul = std::string_view::npos;
    switch (encoding) {
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        mark = bytes.substr(0, 2);
        // Steps by whole units behind the mark, so that the zero half of an ASCII letter is not
        // taken for a NUL.
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            if (bytes[i] == '\0' && bytes[i + 1] == '\0') {
                nul = i;
                break;
            }
        }
        break;
    default:
        if (encoding == TextEncoding::Utf8WithMark) mark = bytes.substr(0, 3);
        nul = bytes.find('\0');
        break;
    }
    std::string text = DecodeSettingsText(bytes, nullptr);
    if (nul == std::string_view::npos) return text;
    const std::size_t unit = mark.size() == 2 ? 2 : 1;
    // The mark is repeated because the second call detects the encoding anew.
    const std::string rest = std::string(mark) + std::string(bytes.substr(nul + unit));
    text += '\0';
    text += DecodeSettingsText(rest, nullptr);
    return text;
}

}  // namespace kestrix
