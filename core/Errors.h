// Exceptions of the menu. Their messages are the texts users see in the error box.
#pragma once
#include <stdexcept>
#include <string>

namespace kestrix {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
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
