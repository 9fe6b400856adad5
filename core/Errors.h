// Exceptions of the menu. Their messages are the texts users see in the error box.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Messages.h"

namespace kestrix {

class Exception : public std::runtime_error {
public:
    // A text from outside the message table: shown as it is.
    explicit Exception(const std::string& message) : std::runtime_error(message), text_(message) {}
    // A message of the table: what() is its German text; the error box shows it in
    // the disc's language where the disc gives one.
    Exception(const messages::Message& message, std::vector<messages::MessageText> args)
        : std::runtime_error(messages::MessageText(message, args).German()), text_(message, std::move(args)) {}

    const messages::MessageText& Text() const { return text_; }

private:
    messages::MessageText text_;
};

// A text that is not a number where a number is needed, or a bad drive letter.
class ConversionError : public Exception { using Exception::Exception; };
// A registry value that cannot be read as asked.
class RegistryError : public Exception { using Exception::Exception; };
// A failed operating-system file operation, such as changing the current directory.
class IoError : public Exception { using Exception::Exception; };
// A file that cannot be opened.
class FileOpenError : public Exception { using Exception::Exception; };
// A picture file of an unknown kind or with broken contents.
class PictureFormatError : public Exception { using Exception::Exception; };
// A JPEG file the decoder rejects.
class JpegError : public Exception { using Exception::Exception; };

}  // namespace kestrix
