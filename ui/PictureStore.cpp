#include "ui/PictureStore.h"

#include <windows.h>

#include "core/ReadAheadPlan.h"
#include "ui/Picture.h"
#include "winapi/Text.h"

namespace kestrix::ui {

const std::vector<std::uint8_t>* PictureStore::Find(const std::string& path) const {
    for (const File& file : files_)
        if (SamePath(file.path, path)) return &file.bytes;
    return nullptr;
}

bool PictureStore::Keep(const std::string& path) {
    if (Find(path)) return true;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadPictureFile(path);
    } catch (const std::exception&) {
        return false;  // shown, it is read then, and fails as it always has
    }
    // The size from the directory may be older than the file read.
    if (bytes.size() > budget_ - used_) return false;
    used_ += bytes.size();
    bytes.shrink_to_fit();
    files_.push_back({path, std::move(bytes)});
    return true;
}

std::optional<std::uint64_t> PictureStore::SizeOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(winapi::Wide(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace kestrix::ui
