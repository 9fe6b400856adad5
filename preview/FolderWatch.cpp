/*
 * Finds out by polling whether files the menu shows have changed, and reports it once they have
 * settled. The system's notification is only a cheap trigger; the decision comes from comparing a
 * text snapshot of the files with the last one seen. Watch sets the picture folders and the first
 * snapshot, and ChangedAndQuiet then compares, starts the quiet period and reports.
 */
#include "preview/FolderWatch.h"

#include "core/PreviewArguments.h"
#include "winapi/Scoped.h"
#include "winapi/Text.h"

namespace kestrix::preview {

FolderWatch::FolderWatch(std::string folder) : folder_(std::move(folder)) {
    // TRUE includes the subfolders, which is where the picture folders lie.
    notification_ = ::FindFirstChangeNotificationW(
        winapi::Wide(folder_).c_str(), TRUE,
        FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_SIZE |
            FILE_NOTIFY_CHANGE_LAST_WRITE);
}

FolderWatch::~FolderWatch() {
    if (notification_ != INVALID_HANDLE_VALUE) ::FindCloseChangeNotification(notification_);
}

void FolderWatch::Watch(std::vector<std::string> pictureFolders) {
    pictureFolders_ = std::move(pictureFolders);
    // Snapshot reads pictureFolders_, so the new folders must be in place first.
    seen_ = Snapshot();
    pending_ = false;
}

bool FolderWatch::ChangedAndQuiet(DWORD quietMs) {
    const ULONGLONG now = ::GetTickCount64();
    // Without a notification (a folder the system cannot watch) the files are compared every time.
    bool notified = notification_ == INVALID_HANDLE_VALUE;
    // Takes all waiting signals without blocking. The notification is armed again before the
    // snapshot, so a change made during it signals anew; if arming fails, the break keeps the loop
    // from spinning on a signalled handle.
    while (notification_ != INVALID_HANDLE_VALUE && ::WaitForSingleObject(notification_, 0) == WAIT_OBJECT_0) {
        notified = true;
        if (!::FindNextChangeNotification(notification_)) break;
    }
    if (notified) {
        std::string current = Snapshot();
        if (current != seen_) {
            seen_ = std::move(current);
            pending_ = true;
            // Each further change restarts the quiet period: changes seen at 0 and 300 ms with a
            // quietMs of 500 are reported from 800 ms on.
            lastChange_ = now;
        }
    }
    if (!pending_ || now - lastChange_ < quietMs) return false;
    pending_ = false;
    return true;
}

// Name, size and last write of every file that counts, one line each.
std::string FolderWatch::Snapshot() const {
    std::string state;
    // The empty entry stands for the watched folder itself. Each folder is searched without its
    // subfolders.
    std::vector<std::string> folders = {""};
    folders.insert(folders.end(), pictureFolders_.begin(), pictureFolders_.end());
    for (const std::string& folder : folders) {
        const std::string prefix = folder.empty() ? std::string() : folder + "\\";
        WIN32_FIND_DATAW found{};
        const winapi::UniqueFind search(::FindFirstFileW(winapi::Wide(folder_ + prefix + "*").c_str(), &found));
        for (bool more = search.Valid(); more; more = ::FindNextFileW(search.Get(), &found)) {
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            const std::string path = prefix + winapi::Narrow(found.cFileName);
            if (!ShowsInMenu(path, pictureFolders_)) continue;
            state += path + '\t' + std::to_string(found.nFileSizeLow) + '\t' +
                     std::to_string(found.ftLastWriteTime.dwLowDateTime) + '\t' +
                     std::to_string(found.ftLastWriteTime.dwHighDateTime) + '\n';
        }
    }
    return state;
}

}  // namespace kestrix::preview
