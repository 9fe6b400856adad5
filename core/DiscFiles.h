// The files of a disc as the menu finds them on Windows: names compare without
// regard to letter case and both "\" and "/" separate folders. The disc checker
// asks through this interface, so that it runs the same on a folder on Linux or
// Windows and on a disc made up in memory.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrix {

struct DiscEntry {
    std::string path;  // relative to the disc's root, "/"-separated, with the letter case on the disc
    bool folder = false;
    std::uintmax_t size = 0;
};

class DiscFiles {
public:
    virtual ~DiscFiles() = default;

    // The entry a Windows path relative to the disc's root names: "\" or "/"
    // separate, repeated separators and "." count as one, ".." goes up; letter case
    // is ignored (ASCII and the Latin-1 letters of UTF-8). Nothing for a path that
    // leaves the disc or names nothing.
    std::optional<DiscEntry> Find(std::string_view windowsPath) const;
    // The whole file, or nothing when it cannot be read; at most limit bytes are read
    // (more than that gives nothing, too).
    virtual std::optional<std::string> Read(const DiscEntry& file, std::uintmax_t limit) const = 0;
    // The entries of a folder ("" for the root), in any order.
    virtual std::vector<DiscEntry> List(std::string_view folder) const = 0;

    // The folder names of a Windows path, "" for a path that leaves the disc.
    static std::optional<std::vector<std::string>> SplitPath(std::string_view windowsPath);
    // Equality of two names as Windows compares them on a disc (see Find).
    static bool SameName(std::string_view a, std::string_view b);
};

// A folder of the machine that runs the checker; listings are kept once read.
class FolderDisc final : public DiscFiles {
public:
    explicit FolderDisc(std::string root);
    const std::string& Root() const { return root_; }
    std::optional<std::string> Read(const DiscEntry& file, std::uintmax_t limit) const override;
    std::vector<DiscEntry> List(std::string_view folder) const override;

private:
    std::string root_;
    mutable std::map<std::string, std::vector<DiscEntry>, std::less<>> listings_;
};

// A disc made up in memory: tests and the fuzz target.
class MemoryDisc final : public DiscFiles {
public:
    // path: "/"-separated, relative to the root; folders are made as needed.
    void AddFile(std::string path, std::string content);
    void AddFolder(std::string path);
    // A file that is listed but cannot be read.
    void AddUnreadable(std::string path);
    std::optional<std::string> Read(const DiscEntry& file, std::uintmax_t limit) const override;
    std::vector<DiscEntry> List(std::string_view folder) const override;

private:
    struct Node {
        bool folder = false;
        bool readable = true;
        std::string content;
    };
    std::map<std::string, Node, std::less<>> nodes_;
};

}  // namespace kestrix
