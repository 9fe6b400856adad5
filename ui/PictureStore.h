// Picture files read ahead into memory, whole, by the path they were read from
// (letters' case alike), within a budget of bytes: a picture kept here is decoded
// from its bytes instead of its file. Only the files' bytes are kept, never their
// decoded pixels. Nothing here raises: a file that cannot be read, or that does
// not fit what is left of the budget, is not kept, and is read when it is shown.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrix::ui {

class PictureStore {
public:
    explicit PictureStore(std::uint64_t budget) : budget_(budget) {}
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // The bytes kept for path, or null.
    const std::vector<std::uint8_t>* Find(const std::string& path) const;
    // Reads path whole and keeps it; false when it was not kept (kept already
    // counts as kept).
    bool Keep(const std::string& path);

    std::uint64_t BytesKept() const { return used_; }
    std::uint64_t Budget() const { return budget_; }

    // A file's size from its directory entry, its contents unread; none when there
    // is no such file.
    static std::optional<std::uint64_t> SizeOf(const std::string& path);

private:
    struct File {
        std::string path;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<File> files_;
    std::uint64_t budget_;
    std::uint64_t used_ = 0;
};

}  // namespace kestrix::ui
