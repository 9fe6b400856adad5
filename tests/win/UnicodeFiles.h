// Files with exact bytes and folders named in UTF-16, for the tests of text outside
// the ANSI code page.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <string_view>

#include "winapi/Scoped.h"
#include "winapi/Text.h"

namespace kestrix::test {

using winapi::Narrow;
using winapi::Wide;

// Writes and reads files byte for byte, and sets up files and folders that go away with their
// scope. Paths are kept as narrow strings and pass through Wide just before a system call, and
// names the system gives back pass through Narrow, so only the wide file functions are used.
// FileBesideProgram fills its file through WriteBytes. A failed assertion in WriteBytes ends that
// function alone: the test is marked as failed, but its caller carries on.
inline void WriteBytes(const std::string& path, std::string_view bytes) {
    const winapi::UniqueHandle file(
        ::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file) << path;
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
}

// Gives an empty string both for a file that cannot be opened and for an empty one, and at most
// the first 65536 bytes (1 << 16) of a longer one.
inline std::string ReadBytes(const std::string& path) {
    const winapi::UniqueHandle file(::CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return {};
    std::string bytes(1 << 16, '\0');
    DWORD read = 0;
    ::ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    // Cuts the buffer to the bytes that arrived: a file of 5 bytes leaves 5 of the 65536.
    bytes.resize(read);
    return bytes;
}

// A file beside the test program (where LoadIniFile looks), removed at the end.
class FileBesideProgram {
public:
    FileBesideProgram(std::string name, std::string_view bytes) : name_(std::move(name)) {
        WriteBytes(ProgramFolder() + name_, bytes);
    }
    ~FileBesideProgram() { ::DeleteFileW(Wide(ProgramFolder() + name_).c_str()); }
    FileBesideProgram(const FileBesideProgram&) = delete;
    FileBesideProgram& operator=(const FileBesideProgram&) = delete;
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

// A folder (and everything written into it), removed at the end.
class ScopedFolder {
public:
    explicit ScopedFolder(std::string path) : path_(std::move(path)) {
        ::CreateDirectoryW(Wide(path_).c_str(), nullptr);
    }
    // Deletes the files directly inside first, because the system removes a folder only when it is
    // empty.
    ~ScopedFolder() {
        WIN32_FIND_DATAW found;
        const winapi::UniqueFind search(::FindFirstFileW(Wide(path_ + "\\*").c_str(), &found));
        if (search) {
            do {
                ::DeleteFileW(Wide(path_ + "\\" + Narrow(found.cFileName)).c_str());
            } while (::FindNextFileW(search.Get(), &found));
        }
        ::RemoveDirectoryW(Wide(path_).c_str());
    }
    ScopedFolder(const ScopedFolder&) = delete;
    ScopedFolder& operator=(const ScopedFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

inline std::string TempFolder() {
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    std::string path = Narrow(folder);
    if (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

}  // namespace kestrix::test
