// The sample product's setup. It asks for the installation folder (or takes it
// from the command line), copies the product's programs there from the disc's
// "programs" folder and records the folder in the registry, in the 32-bit view,
// where the disc's start menu looks for it:
//   HKLM\Software\VELTRANO\Kestrix Studio 5, value InstallPath (REG_SZ).
//
//   setup.exe                      asks, with the default folder filled in
//   setup.exe /D=C:\Some Folder    asks, with that folder filled in
//   setup.exe /S [/D=C:\Folder]    installs without asking
// "/D=" comes last: the rest of the line is the folder, blanks included.
// Exit code: 0 installed, 1 cancelled, 2 failed.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "SampleWindow.h"

namespace {

using sample::kProduct;

// Turns the command line into an Options, then either installs at once or shows a window whose
// Install button does the same work. Both ways go through Install, which checks the path, creates
// the folder, copies the files and writes the registry value, and which reports a failure by
// throwing InstallError. The window shows that error's text and stays open, while the silent way
// only returns kFailed. The window's handlers share g, whose exitCode reaches wWinMain through
// PostQuitMessage and the message loop.
constexpr const wchar_t* kProductFiles[] = {L"kestrix.exe", L"register.exe", L"update.exe"};
constexpr int kFolderEdit = 101;
constexpr int kBrowseButton = 102;

enum ExitCode { kInstalled = 0, kCancelled = 1, kFailed = 2 };

// Carries a complete sentence for the user, with the system's reason already added where there is
// one, so that a catcher can show it as it is.
struct InstallError {
    std::wstring message;
};

struct Options {
    bool silent = false;
    std::wstring folder;
};

// The test for 0 must come first, since line[at - 1] has no character to read there.
bool StartsWord(std::wstring_view line, size_t at) {
    return at == 0 || line[at - 1] == L' ' || line[at - 1] == L'\t';
}

// Finds the folder first and cuts it off the line, so that a "/S" inside the folder's name is not
// taken for the switch. With "/S /D=C:\My Apps", "/D=" is found at 3, the folder becomes "C:\My
// Apps" and the words are read from "/S ". Both switches are case-sensitive.
Options ParseCommandLine(std::wstring_view line) {
    Options options;
    size_t folderAt = std::wstring_view::npos;
    // A "/D=" in the middle of a word is passed over and the search goes on one character later.
    for (size_t at = line.find(L"/D="); at != std::wstring_view::npos; at = line.find(L"/D=", at + 1)) {
        // Also "/D=..." in quotes, as a shell quotes an argument with blanks.
        const bool quoted = at > 0 && line[at - 1] == L'"' && StartsWord(line, at - 1);
        // For a quoted argument the cut lies at the quote, so that no stray quote is left among
        // the words.
        if (StartsWord(line, at) || quoted) { folderAt = quoted ? at - 1 : at; break; }
    }
    if (folderAt != std::wstring_view::npos) {
        options.folder = sample::Trim(line.substr(line.find(L'=', folderAt) + 1));
        // The closing quote is left over from "/D=C:\My Apps" quoted as a whole; /D="C:\My Apps"
        // leaves one at each end. Each test for empty guards back() and front().
        if (!options.folder.empty() && options.folder.back() == L'"') options.folder.pop_back();
        if (!options.folder.empty() && options.folder.front() == L'"') options.folder.erase(0, 1);
        line = line.substr(0, folderAt);
    }
    for (size_t start = 0; start < line.size();) {
        // The last word has no blank after it, so npos is cut down to the line's length. Two
        // blanks in a row give an empty word, which matches nothing.
        const size_t end = std::min(line.find_first_of(L" \t", start), line.size());
        if (line.substr(start, end - start) == L"/S") options.silent = true;
        start = end + 1;
    }
    return options;
}

// Each choice is tried only when the one before it fails, ending with a fixed path, so the result
// is never empty.
std::wstring DefaultFolder() {
    wchar_t base[MAX_PATH] = {};
    // The 32-bit program files folder; on 32-bit Windows there is only one.
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_PROGRAM_FILESX86, nullptr, 0, base)) &&
        FAILED(::SHGetFolderPathW(nullptr, CSIDL_PROGRAM_FILES, nullptr, 0, base)))
        return std::wstring(L"C:\\Program Files\\") + kProduct;
    return std::wstring(base) + L"\\" + kProduct;
}

// Without trailing backslashes, except for a drive's root ("C:\").
std::wstring WithoutTrailingBackslash(std::wstring folder) {
    while (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
    // "C:\Apps\\" becomes "C:\Apps", while "C:\" has only three characters and keeps its
    // backslash, without which it would mean the drive's current folder.
    return folder;
}

void RecordInstallPath(const std::wstring& folder) {
    const std::wstring keyName = std::wstring(L"Software\\") + sample::kMaker + L"\\" + kProduct;
    HKEY key = nullptr;
    // KEY_WOW64_32KEY selects the 32-bit view whether this program is built for 32 or 64 bits. The
    // registry functions return their error code directly, so status is used and not GetLastError.
    LSTATUS status = ::RegCreateKeyExW(HKEY_LOCAL_MACHINE, keyName.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                       KEY_SET_VALUE | KEY_WOW64_32KEY, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        throw InstallError{L"The installation cannot be recorded in the registry: " + sample::SystemMessage(status)};
    const kestrix::winapi::UniqueRegKey owner(key);
    status = ::RegSetValueExW(key, L"InstallPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                              static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS)
        throw InstallError{L"The installation cannot be recorded in the registry: " + sample::SystemMessage(status)};
}

// "C:\..." or "\\server\...": not relative to the current folder, nor to a drive's.
bool IsCompletePath(const std::wstring& folder) {
    // The length is tested before the indexes, so an empty folder is refused and not read.
    // "C:Apps" fails because its third character is no backslash.
    const bool drive = folder.size() >= 3 && folder[1] == L':' && folder[2] == L'\\';
    return drive || folder.starts_with(L"\\\\");
}

// Copies the programs first and records the folder last, so that whoever watches
// the registry finds a complete installation.
void Install(const std::wstring& requested) {
    const std::wstring folder = WithoutTrailingBackslash(requested);
    if (!IsCompletePath(folder))
        throw InstallError{L"Please choose a complete folder path, such as C:\\Programs\\Kestrix Studio 5."};
    // Creates missing parent folders too. A folder that already exists is accepted, which allows
    // installing over an earlier copy.
    const int made = ::SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS)
        throw InstallError{L"The folder " + folder + L" cannot be created: " + sample::SystemMessage(made)};
    const std::wstring source = sample::ModuleFolder() + L"programs\\";
    // IsCompletePath has refused an empty folder by now, so back() has a character. Only a root
    // such as "C:\" still ends in a backslash here.
    const std::wstring target = folder.back() == L'\\' ? folder : folder + L"\\";
    for (const wchar_t* file : kProductFiles) {
        // FALSE lets the copy replace an existing file. The first failure ends the installation;
        // files copied before it stay, but the registry is not touched.
        if (!::CopyFileW((source + file).c_str(), (target + file).c_str(), FALSE))
            throw InstallError{L"The file " + source + file + L" cannot be copied to " + folder + L": " +
                               sample::SystemMessage(::GetLastError())};
    }
    RecordInstallPath(folder);
}

// ---- the window

struct SetupWindow {
    HWND window = nullptr;
    HWND folderEdit = nullptr;
    // Stays cancelled after a failed attempt too, if the user then closes the window; only a
    // completed installation changes it.
    int exitCode = kCancelled;
    kestrix::winapi::UniqueFont font;
    kestrix::winapi::UniqueFont heading;
};
SetupWindow g;

class ComApartment {
public:
    ComApartment() : result_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    // Only a successful CoInitializeEx may be balanced. S_FALSE, for a thread already initialized,
    // counts as success and needs its CoUninitialize as well.
    ~ComApartment() { if (SUCCEEDED(result_)) ::CoUninitialize(); }
    // A copy would call CoUninitialize a second time for one initialization.
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    HRESULT result_;
};

// The shell allocates the returned item list with the COM task allocator, so it must be freed by
// the same one.
struct PidlFree {
    void operator()(ITEMIDLIST* pidl) const { ::CoTaskMemFree(pidl); }
};

// The dialog can take a selection only once it is initialized. TRUE says that startFolder points
// to a path string and not to an item list.
int CALLBACK BrowseCallback(HWND dialog, UINT message, LPARAM, LPARAM startFolder) {
    if (message == BFFM_INITIALIZED) ::SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, startFolder);
    return 0;
}

// The chosen folder gets the product's own folder name appended, as setups do.
void BrowseBtnClick() {
    std::wstring start = WithoutTrailingBackslash(sample::WindowText(g.folderEdit));
    // Opens the browser at the parent, because the product's folder may not exist yet:
    // "C:\Apps\Kestrix Studio 5" gives "C:\Apps".
    start = start.substr(0, start.find_last_of(L'\\'));
    wchar_t displayName[MAX_PATH] = {};
    BROWSEINFOW info{};
    info.hwndOwner = g.window;
    info.pszDisplayName = displayName;
    info.lpszTitle = L"Choose the folder in which Kestrix Studio 5 is to be installed.";
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = BrowseCallback;
    // The callback reads this buffer while the dialog runs, so start must not change or go away
    // before SHBrowseForFolderW returns.
    info.lParam = reinterpret_cast<LPARAM>(start.c_str());
    const std::unique_ptr<ITEMIDLIST, PidlFree> chosen(::SHBrowseForFolderW(&info));
    wchar_t path[MAX_PATH] = {};
    // Null means the dialog was cancelled; the second test fails for an item without a file system
    // path. Either way the field keeps its text.
    if (!chosen || !::SHGetPathFromIDListW(chosen.get(), path)) return;
    std::wstring folder = path;
    // A drive's root already ends in a backslash: "D:\" gives "D:\Kestrix Studio 5", and
    // "D:\Tools" gives "D:\Tools\Kestrix Studio 5".
    if (folder.back() != L'\\') folder += L'\\';
    ::SetWindowTextW(g.folderEdit, (folder + kProduct).c_str());
}

void InstallBtnClick() {
    const std::wstring folder = sample::Trim(sample::WindowText(g.folderEdit));
    try {
        Install(folder);
    } catch (const InstallError& error) {
        ::MessageBoxW(g.window, error.message.c_str(), L"Kestrix Studio 5 Setup", MB_OK | MB_ICONERROR);
        // Leaves the window open, so that the user can correct the folder and try again.
        return;
    }
    const std::wstring done = std::wstring(kProduct) + L" has been installed in\n" + WithoutTrailingBackslash(folder);
    ::MessageBoxW(g.window, done.c_str(), L"Kestrix Studio 5 Setup", MB_OK | MB_ICONINFORMATION);
    g.exitCode = kInstalled;
    ::DestroyWindow(g.window);
}

LRESULT CALLBACK SetupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: InstallBtnClick(); return 0;
        case IDCANCEL: ::DestroyWindow(window); return 0;
        case kBrowseButton: BrowseBtnClick(); return 0;
        }
        // Other commands, such as the folder field's notifications, go on to DefWindowProcW.
        break;
    case WM_DESTROY:
        ::PostQuitMessage(g.exitCode);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

int ShowSetupWindow(const std::wstring& folder, int show) {
    const ComApartment com;  // the folder browser needs it
    g.font = sample::MakeFont();
    g.heading = sample::MakeFont(true);
    g.window = sample::CreateMainWindow(L"KestrixSampleSetup", L"Kestrix Studio 5 Setup", 460, 178, SetupProc);
    if (!g.window) return kFailed;
    const HFONT font = g.font.Get();
    sample::AddControl(g.window, L"STATIC", L"Installation folder", 0, 16, 14, 428, 18, 0, g.heading.Get());
    sample::AddControl(g.window, L"STATIC",
                       L"Setup will install Kestrix Studio 5 in the following folder. To install it in a "
                       L"different folder, click Browse and choose another one.",
                       0, 16, 38, 428, 34, 0, font);
    g.folderEdit = sample::AddControl(g.window, L"EDIT", folder.c_str(), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                                      16, 84, 336, 23, kFolderEdit, font);
    sample::AddControl(g.window, L"BUTTON", L"&Browse...", WS_TABSTOP | BS_PUSHBUTTON, 360, 83, 84, 25,
                       kBrowseButton, font);
    sample::AddControl(g.window, L"BUTTON", L"&Install", WS_TABSTOP | BS_DEFPUSHBUTTON, 268, 136, 84, 26, IDOK,
                       font);
    sample::AddControl(g.window, L"BUTTON", L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, 360, 136, 84, 26, IDCANCEL,
                       font);
    ::ShowWindow(g.window, show);
    ::SetFocus(g.folderEdit);
    return sample::RunMessageLoop(g.window);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int show) {
    Options options = ParseCommandLine(commandLine ? commandLine : L"");
    // An "/D=" with nothing after it also ends up here and gets the default folder.
    if (options.folder.empty()) options.folder = DefaultFolder();
    if (!options.silent) return ShowSetupWindow(options.folder, show);
    try {
        Install(options.folder);
        return kInstalled;
    } catch (const InstallError&) {
        return kFailed;
    }
}
