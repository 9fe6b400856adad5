// The source tree the tests read: the sample disc, the guide and the program's own
// sources.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kestrix::test {

inline const std::filesystem::path kSource = KESTRIX_SOURCE_DIR;

// The whole file as bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace kestrix::test
