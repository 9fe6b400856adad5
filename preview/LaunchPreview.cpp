/*
 * Turns a launch request into a readable report and passes it to the show callback; the request
 * goes on to the shell launcher only while real runs are on. Both launch methods share Describe,
 * which lists the request's parts and lets WhereTheFileIs resolve the file to a full path and look
 * it up. Nothing is kept between launches but the switch for real runs.
 */
#include "preview/LaunchPreview.h"

#include <windows.h>

#include "core/TextRules.h"
#include "winapi/Text.h"

namespace kestrix::preview {
namespace {

bool IsAddress(const std::string& file) {
    return file.find("://") != std::string::npos || file.starts_with("mailto:") || file.starts_with("www.");
}

// A single leading backslash counts too: such a path lacks only the drive, which FullPath adds
// from the current one.
bool IsAbsolute(const std::string& file) {
    return (file.size() > 1 && file[1] == ':') || file.starts_with("\\\\") || file.starts_with("\\");
}

// On failure the path comes back unchanged. When the buffer is too small, the call returns the
// size it needs, hence the test against the buffer's size.
std::string FullPath(const std::string& path) {
    wchar_t full[MAX_PATH * 4];
    const DWORD length = ::GetFullPathNameW(winapi::Wide(path).c_str(), MAX_PATH * 4, full, nullptr);
    return length == 0 || length >= MAX_PATH * 4 ? path : winapi::Narrow(std::wstring_view(full, length));
}

// Keeps a missing value, (none), apart from an empty one, "".
std::string Shown(const std::optional<std::string>& text) {
    return text ? "\"" + *text + "\"" : "(none)";
}

}  // namespace

LaunchPreview::LaunchPreview(std::string discFolder, std::function<void(const std::string&)> show)
    : discFolder_(std::move(discFolder)), show_(std::move(show)) {}

void LaunchPreview::Open(HWND owner, const LaunchRequest& request) {
    show_(Describe(request, false));
    if (runForReal_) shell_.Open(owner, request);
}

void LaunchPreview::StartAndWait(const LaunchRequest& request, const MessagePump& processMessages) {
    // Described before the start, so the report tells of the files as they were before the program
    // could change them.
    show_(Describe(request, true));
    if (runForReal_) shell_.StartAndWait(request, processMessages);
}

std::string LaunchPreview::Describe(const LaunchRequest& request, bool waits) const {
    std::string text = runForReal_ ? "Started: " : "Would start (nothing was started): ";
    text += waits ? "the menu waits for its end" : "the menu goes on at once";
    text += "\r\nverb: " + request.verb;
    text += "\r\nfile: \"" + request.file + "\"";
    text += "\r\nparameters: " + Shown(request.parameters);
    text += "\r\nworking folder: " + Shown(request.folder);
    text += "\r\n" + WhereTheFileIs(request);
    return text;
}

// A relative file is found as the shell finds it: in the working folder given, else
// in the current one (the preview makes that the disc's folder, as a start from the
// disc does).
std::string LaunchPreview::WhereTheFileIs(const LaunchRequest& request) const {
    const std::string& file = request.file;
    if (file.empty()) return "no file: the shell gets nothing to open";
    if (IsAddress(file)) return "an address, for the browser: not a file of the disc";
    const std::string base = request.folder && !request.folder->empty() ? *request.folder : std::string();
    // With the folder D:\Tools, setup.exe becomes D:\Tools\setup.exe; a backslash already at the
    // end is not doubled.
    std::string path = IsAbsolute(file) || base.empty() ? file : base + (base.back() == '\\' ? "" : "\\") + file;
    // Resolved before the disc test, so that a path with ".." is judged by where it leads:
    // D:\Disc\..\a.exe is D:\a.exe and lies outside D:\Disc\.
    path = FullPath(path);
    const DWORD attributes = ::GetFileAttributesW(winapi::Wide(path).c_str());
    // A folder of that name does not count as the file.
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    // The trailing backslash of discFolder_ matters here: without it, D:\Disc2\a.exe would pass as
    // a file in D:\Disc.
    const bool onDisc = path.size() >= discFolder_.size() &&
                        SameTextAscii(std::string_view(path).substr(0, discFolder_.size()), discFolder_);
    if (!exists) return "file: " + path + " does not exist" + (onDisc ? " on the disc" : "");
    return "file: " + path + (onDisc ? " exists on the disc" : " exists, but not on the disc");
}

}  // namespace kestrix::preview
