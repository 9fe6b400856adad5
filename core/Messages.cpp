/*
 * Turns messages into the text a user sees, filling the markers of a pattern with arguments. Each
 * message has a German pattern, which a caller's Patterns function may replace. MessageText::In
 * renders the arguments first, by recursion, then FormatWith puts them in; ErrorText brings
 * exceptions onto the same path or falls back on what().
 */
#include "core/Messages.h"

#include <new>

#include "core/Errors.h"
#include "core/TextRules.h"

namespace kestrix::messages {
namespace {

// All and Find know only what is listed here, so a new message constant has to be added to this
// table too.
constexpr const Message* kAll[] = {
    &kInvalidInteger, &kRegGetDataFailed, &kRegInvalidDataType, &kFileOpenError, &kUnknownPictureExt,
    &kJpegError,      &kInvalidBitmap,    &kInvalidIcon,        &kInvalidMetafile, &kResourceNotFound,
    &kInvalidDriveId, &kInOutError,       &kPictureDecoderStartFailed, &kOutOfMemory, &kUnknownError,
    &kSystemError,
};

// The marker at i ('s' or 'd'), or 0: a '%' followed by s or d is one, any other '%'
// is itself. Format and Placeholders read patterns by this one rule.
char MarkerAt(std::string_view pattern, std::size_t i) {
    if (pattern[i] != '%' || i + 1 >= pattern.size()) return 0;
    const char kind = pattern[i + 1];
    return kind == 's' || kind == 'd' ? kind : 0;
}

std::string FormatWith(std::string_view pattern, std::span<const std::string_view> args) {
    std::string out;
    out.reserve(pattern.size());
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Arguments are used in order whatever the marker's letter, surplus ones are dropped, and
        // a marker inside an argument is not expanded.
        if (MarkerAt(pattern, i) && next != args.end()) {
            out += *next++;
            ++i;
        } else {
            // A marker without an argument stays visible rather than vanishing silently.
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace

std::span<const Message* const> All() { return kAll; }

const Message* Find(std::string_view id) {
    for (const Message* message : kAll)
        if (SameTextAscii(message->id, id)) return message;
    return nullptr;
}

std::string Placeholders(std::string_view pattern) {
    std::string kinds;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (const char kind = MarkerAt(pattern, i)) {
            kinds += kind;
            ++i;
        }
    }
    return kinds;
}

bool FitsMessage(std::string_view pattern, const Message& message) {
    // Kinds and order both count: for FileOpenError ("ss"), a pattern with a single %s, or with %s
    // and %d, does not fit.
    return Placeholders(pattern) == Placeholders(message.german);
}

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    return FormatWith(pattern, std::span(args.begin(), args.size()));
}

std::string MessageText::In(const Patterns& patterns) const {
    if (!message_) return text_;
    std::vector<std::string> texts;
    texts.reserve(args_.size());
    for (const MessageText& arg : args_) texts.push_back(arg.In(patterns));
    // The views point into texts, which must stay unchanged until FormatWith returns.
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    return FormatWith(patterns ? patterns(*message_) : std::string(message_->german), views);
}

std::string ErrorText(const std::exception& error, const Patterns& patterns) {
    if (dynamic_cast<const std::bad_alloc*>(&error)) return MessageText(kOutOfMemory, {}).In(patterns);
    if (const auto* ours = dynamic_cast<const Exception*>(&error)) return ours->Text().In(patterns);
    return error.what();
}

std::string WithFullStop(std::string_view message) {
    std::string out(message);
    // The test for empty comes first because back() on an empty string is undefined; an empty
    // message becomes ".".
    if (out.empty() || out.back() != '.') out += '.';
    return out;
}

}  // namespace kestrix::messages
