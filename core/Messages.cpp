#include "core/Messages.h"

#include <new>

namespace kestrix::messages {

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size());
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool marker = pattern[i] == '%' && i + 1 < pattern.size() &&
                            (pattern[i + 1] == 's' || pattern[i + 1] == 'd');
        if (marker && next != args.end()) {
            out += *next++;
            ++i;
        } else {
            // A marker without an argument stays visible rather than vanishing silently.
            out += pattern[i];
        }
    }
    return out;
}

std::string ErrorText(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error)) return kOutOfMemory;
    return error.what();
}

std::string WithFullStop(std::string_view message) {
    std::string out(message);
    if (out.empty() || out.back() != '.') out += '.';
    return out;
}

}  // namespace kestrix::messages
