// A disc folder watched for changes of what the menu shows (Kestrix.ini, the
// language files, the pictures of its picture folders): the system's change
// notification says that something in the folder changed, a comparison of those
// files' sizes and times says whether it was one of them.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace kestrix::preview {

class FolderWatch {
public:
    // folder has its trailing backslash; pictureFolders are relative to it.
    explicit FolderWatch(std::string folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // The picture folders whose files count, relative to the folder; takes the
    // present state of the files as seen.
    void Watch(std::vector<std::string> pictureFolders);
    // True once, when a file that counts has changed since the last call (or since
    // Watch) and the folder has then been quiet for quietMs. Never waits.
    bool ChangedAndQuiet(DWORD quietMs);

private:
    std::string Snapshot() const;

    std::string folder_;
    std::vector<std::string> pictureFolders_;
    HANDLE notification_ = INVALID_HANDLE_VALUE;
    std::string seen_;
    bool pending_ = false;
    ULONGLONG lastChange_ = 0;
};

}  // namespace kestrix::preview
