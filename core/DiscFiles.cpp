/*
 * Finds files by Windows paths and reads them, from a real folder or from a map in memory. Find
 * splits the path, then walks down from the root, asking the virtual List for one folder per part
 * and comparing names with case folded. The entry it ends on carries the disc's own spelling,
 * which Read takes as it is, without folding case itself. FolderDisc keeps each listing after its
 * first use, so later changes in a listed folder go unnoticed.
 */
#include "core/DiscFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace kestrix {

namespace {

namespace fs = std::filesystem;

// Folds A-Z, and the Latin-1 capitals U+00C0..U+00DE (but U+00D7) as UTF-8 writes
// them (C3 80..C3 9E), to lower case: the umlauts of German file names compare.
std::string FoldName(std::string_view name) {
    std::string out(name);
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            const unsigned char next = static_cast<unsigned char>(out[i + 1]);
            // The two cases lie 0x20 apart in the second byte: C3 84 becomes C3 A4. The length
            // never changes.
            if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        }
    }
    return out;
}

// File names are UTF-8 here; on Windows the path's own narrow form would be the ANSI code page.
std::string Utf8(const fs::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

fs::path FromUtf8(std::string_view path) {
    return fs::path(std::u8string(path.begin(), path.end()));
}

std::string Join(std::string_view folder, std::string_view name) {
    return folder.empty() ? std::string(name) : std::string(folder) + "/" + std::string(name);
}

}  // namespace

// Works on the text alone: "a\.\b//..\c" gives a and c, and ".." takes back a folder that need not
// exist. A ".." with nothing left to take back fails at once, even if later parts would lead down
// again.
std::optional<std::vector<std::string>> DiscFiles::SplitPath(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (from <= path.size()) {
        const std::size_t end = std::min(path.find_first_of("\\/", from), path.size());
        const std::string_view part = path.substr(from, end - from);
        if (part == "..") {
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        from = end + 1;
    }
    return parts;
}

bool DiscFiles::SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && FoldName(a) == FoldName(b);
}

std::optional<DiscEntry> DiscFiles::Find(std::string_view windowsPath) const {
    const auto parts = SplitPath(windowsPath);
    if (!parts) return std::nullopt;
    // Starts at the root, so an empty path or "." finds the root folder.
    DiscEntry found{"", true, 0};
    for (const std::string& part : *parts) {
        if (!found.folder) return std::nullopt;
        bool matched = false;
        for (DiscEntry& entry : List(found.path)) {
            // For an entry of the root, rfind gives npos and npos + 1 wraps to 0: the whole path
            // is the name.
            const std::string_view name = std::string_view(entry.path).substr(entry.path.rfind('/') + 1);
            if (SameName(name, part)) {
                // name points into entry, so it must not be used after this move.
                found = std::move(entry);
                matched = true;
                break;
            }
        }
        if (!matched) return std::nullopt;
    }
    return found;
}

// ---- a folder of this machine

FolderDisc::FolderDisc(std::string root) : root_(std::move(root)) {}

std::vector<DiscEntry> FolderDisc::List(std::string_view folder) const {
    if (const auto known = listings_.find(folder); known != listings_.end()) return known->second;
    std::vector<DiscEntry> entries;
    std::error_code error;
    const fs::path base = FromUtf8(root_) / FromUtf8(folder);
    // The error_code forms keep a missing or locked folder from throwing; the listing then holds
    // what was read so far, perhaps nothing, and is kept like any other.
    for (fs::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
        std::error_code statError;
        const bool isFolder = it->is_directory(statError);
        const std::uintmax_t size = isFolder ? 0 : it->file_size(statError);
        // An entry whose size cannot be read is still listed, with size 0.
        entries.push_back({Join(folder, Utf8(it->path().filename())), isFolder, statError ? 0 : size});
    }
    listings_.emplace(std::string(folder), entries);
    return entries;
}

std::optional<std::string> FolderDisc::Read(const DiscEntry& file, std::uintmax_t limit) const {
    if (file.folder) return std::nullopt;
    std::ifstream in(FromUtf8(root_) / FromUtf8(file.path), std::ios::binary);
    if (!in) return std::nullopt;
    std::string content;
    char buffer[64 * 1024];
    // The last, short chunk fails the stream but still counts through gcount. Content of exactly
    // limit bytes passes.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        content.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (content.size() > limit) return std::nullopt;
    }
    // Tells a read error from the ordinary end of the file.
    if (in.bad()) return std::nullopt;
    return content;
}

// ---- a disc in memory

void MemoryDisc::AddFolder(std::string path) {
    // "a/b/c" makes "a" and "a/b" first: Find reaches an entry only through the listings of its
    // parents.
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
        nodes_[path.substr(0, slash)].folder = true;
    nodes_[std::move(path)].folder = true;
}

void MemoryDisc::AddFile(std::string path, std::string content) {
    if (const std::size_t slash = path.rfind('/'); slash != std::string::npos) AddFolder(path.substr(0, slash));
    nodes_[std::move(path)] = Node{false, true, std::move(content)};
}

void MemoryDisc::AddUnreadable(std::string path) {
    AddFile(path, "");
    nodes_[path].readable = false;
}

std::optional<std::string> MemoryDisc::Read(const DiscEntry& file, std::uintmax_t limit) const {
    const auto found = nodes_.find(file.path);
    if (found == nodes_.end() || found->second.folder || !found->second.readable ||
        found->second.content.size() > limit)
        return std::nullopt;
    return found->second.content;
}

std::vector<DiscEntry> MemoryDisc::List(std::string_view folder) const {
    std::vector<DiscEntry> entries;
    for (const auto& [path, node] : nodes_) {
        const std::size_t slash = path.rfind('/');
        const std::string_view parent = slash == std::string::npos ? std::string_view() : std::string_view(path).substr(0, slash);
        if (parent == folder) entries.push_back({path, node.folder, node.content.size()});
    }
    return entries;
}

}  // namespace kestrix
