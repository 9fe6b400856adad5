// Fixtures for the in-process Windows tests: the helper programs, registry values and
// environment variables that are put back afterwards, a message window, drive letters
// mapped through Wine's mount manager, and the process's handle count.
#pragma once
#include <windows.h>
#include <winioctl.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ui/Application.h"
#include "winapi/Scoped.h"
#include "winapi/Text.h"

namespace kestrix::test {

// Wine maps the Linux root to Z:.
inline std::string WindowsPathOf(const std::string& linuxPath) {
    std::string path = "Z:" + linuxPath;
    for (char& c : path) if (c == '/') c = '\\';
    return path;
}

// The Linux folder where CMake puts the helper programs (and the tests).
inline std::string HelperLinuxFolder() {
    const char* folder = std::getenv("KESTRIX_HELPERS");
    if (!folder) throw std::runtime_error("KESTRIX_HELPERS is not set");
    return folder;
}

inline std::string HelperFolder() { return WindowsPathOf(HelperLinuxFolder()); }

inline std::string HelperPath(const std::string& name) { return HelperFolder() + "\\" + name + ".exe"; }

// The message pump the program hands to its waits.
inline void ProcessAppMessages() { ui::Application::Instance().ProcessMessages(); }

inline double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sets (or, with nullopt, removes) an environment variable of this process and puts
// the previous state back at the end of the scope.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value)
        : name_(std::move(name)), previous_(Get(name_)) {
        Set(name_, value);
    }
    ~ScopedEnvironmentVariable() { Set(name_, previous_); }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    static std::optional<std::string> Get(const std::string& name) {
        const DWORD size = ::GetEnvironmentVariableA(name.c_str(), nullptr, 0);
        if (size == 0) return std::nullopt;
        std::string value(size, '\0');
        value.resize(::GetEnvironmentVariableA(name.c_str(), value.data(), size));
        return value;
    }
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        ::SetEnvironmentVariableA(name.c_str(), value ? value->c_str() : nullptr);
    }
    std::string name_;
    std::optional<std::string> previous_;
};

// Values of one registry key, written by a test in one registry view. At the end every
// value touched is put back as it was (or removed), and the keys that had to be
// created are deleted again.
class ScopedRegistryValues {
public:
    ScopedRegistryValues(HKEY root, std::string path, REGSAM view = KEY_WOW64_32KEY)
        : root_(root), view_(view) {
        std::string sofar;
        for (std::size_t start = 0; start <= path.size();) {
            std::size_t end = path.find('\\', start);
            if (end == std::string::npos) end = path.size();
            if (!sofar.empty()) sofar += '\\';
            sofar.append(path, start, end - start);
            Create(sofar);
            start = end + 1;
        }
    }
    ~ScopedRegistryValues() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Restore(*it);
        key_.Reset();
        for (auto it = created_.rbegin(); it != created_.rend(); ++it)
            ::RegDeleteKeyExA(root_, it->c_str(), view_, 0);
    }
    ScopedRegistryValues(const ScopedRegistryValues&) = delete;
    ScopedRegistryValues& operator=(const ScopedRegistryValues&) = delete;

    void SetRaw(const std::string& name, DWORD type, const void* data, DWORD size) {
        Save(name);
        Check(::RegSetValueExA(key_.Get(), name.c_str(), 0, type, static_cast<const BYTE*>(data), size));
    }
    // With the terminating NUL, as programs normally store texts.
    void SetString(const std::string& name, const std::string& text, DWORD type = REG_SZ) {
        SetRaw(name, type, text.c_str(), static_cast<DWORD>(text.size() + 1));
    }
    void SetDword(const std::string& name, DWORD value) { SetRaw(name, REG_DWORD, &value, sizeof value); }
    void Remove(const std::string& name) {
        Save(name);
        ::RegDeleteValueA(key_.Get(), name.c_str());
    }

private:
    struct Saved {
        std::string name;
        bool existed = false;
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
    };

    static void Check(LONG result) {
        if (result != ERROR_SUCCESS) throw std::runtime_error("registry error " + std::to_string(result));
    }
    void Create(const std::string& path) {
        HKEY key = nullptr;
        DWORD disposition = 0;
        Check(::RegCreateKeyExA(root_, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view_, nullptr,
                                &key, &disposition));
        key_.Reset(key);
        if (disposition == REG_CREATED_NEW_KEY) created_.push_back(path);
    }
    void Save(const std::string& name) {
        for (const Saved& s : saved_) if (s.name == name) return;
        Saved s;
        s.name = name;
        DWORD size = 0;
        if (::RegQueryValueExA(key_.Get(), name.c_str(), nullptr, &s.type, nullptr, &size) == ERROR_SUCCESS) {
            s.existed = true;
            s.data.resize(size);
            ::RegQueryValueExA(key_.Get(), name.c_str(), nullptr, &s.type, s.data.data(), &size);
        }
        saved_.push_back(std::move(s));
    }
    void Restore(const Saved& s) {
        if (!s.existed) {
            ::RegDeleteValueA(key_.Get(), s.name.c_str());
            return;
        }
        ::RegSetValueExA(key_.Get(), s.name.c_str(), 0, s.type, s.data.data(),
                         static_cast<DWORD>(s.data.size()));
    }

    HKEY root_;
    REGSAM view_;
    winapi::UniqueRegKey key_;
    std::vector<std::string> created_;  // outermost first
    std::vector<Saved> saved_;
};

inline bool KeyExists(HKEY root, const std::string& path, REGSAM view = KEY_WOW64_32KEY) {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS) return false;
    ::RegCloseKey(key);
    return true;
}

// A message-only window of the test thread: every message it receives goes to
// onMessage. Timers set on it tick while someone processes the thread's messages.
class MessageWindow {
public:
    std::function<void(UINT message, WPARAM wParam)> onMessage;

    MessageWindow() {
        static const ATOM atom = Register();
        window_.Reset(::CreateWindowExA(0, MAKEINTATOM(atom), "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                        nullptr, ::GetModuleHandleA(nullptr), nullptr));
        if (!window_) throw std::runtime_error("no message window");
        ::SetWindowLongPtrA(window_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    HWND Handle() const { return window_.Get(); }

private:
    static ATOM Register() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Procedure;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "KestrixTestMessageWindow";
        return ::RegisterClassA(&wc);
    }
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<MessageWindow*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        const bool ours = message == WM_TIMER || message >= WM_USER;
        if (self && self->onMessage && ours) self->onMessage(message, wParam);
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    }
    winapi::UniqueWindow window_;
};

// A drive letter mapped to a Linux folder through Wine's mount manager, the same way
// Wine's configuration tool adds a drive: it becomes the link
// $WINEPREFIX/dosdevices/<letter>: and disappears with Unmap or at the end of the scope.
class WineDriveMapping {
public:
    WineDriveMapping(char letter, const std::string& linuxFolder) : letter_(letter) {
        if (!Define(letter_, linuxFolder.c_str(), DRIVE_FIXED))
            throw std::runtime_error("the mount manager refused the drive");
    }
    ~WineDriveMapping() { Unmap(); }
    WineDriveMapping(const WineDriveMapping&) = delete;
    WineDriveMapping& operator=(const WineDriveMapping&) = delete;

    void Unmap() {
        if (mapped_) Define(letter_, nullptr, DRIVE_NO_ROOT_DIR);
        mapped_ = false;
    }

    // A letter that names no drive at the moment, from the end of the alphabet.
    static char FreeLetter() {
        const DWORD used = ::GetLogicalDrives();
        for (char letter = 'Y'; letter >= 'D'; --letter)
            if (!(used & (1u << (letter - 'A')))) return letter;
        throw std::runtime_error("no free drive letter");
    }

private:
    // The request of Wine's IOCTL_MOUNTMGR_DEFINE_UNIX_DRIVE; the folder follows it.
    struct UnixDriveRequest {
        ULONG size;
        ULONG type;
        ULONG fsType;
        DWORD serial;
        ULONGLONG unixDevice;
        WCHAR letter;
        USHORT mountPointOffset;
        USHORT deviceOffset;
        USHORT labelOffset;
    };
    static constexpr DWORD kDefineUnixDrive =
        CTL_CODE('m', 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);

    static bool Define(char letter, const char* folder, ULONG type) {
        const winapi::UniqueHandle manager(::CreateFileA("\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                     OPEN_EXISTING, 0, nullptr));
        if (!manager) return false;
        const std::size_t folderSize = folder ? std::strlen(folder) + 1 : 0;
        std::vector<char> request(sizeof(UnixDriveRequest) + folderSize);
        auto* header = reinterpret_cast<UnixDriveRequest*>(request.data());
        header->size = static_cast<ULONG>(request.size());
        header->type = type;
        header->letter = static_cast<WCHAR>(letter);
        if (folder) {
            header->mountPointOffset = sizeof(UnixDriveRequest);
            std::memcpy(request.data() + sizeof(UnixDriveRequest), folder, folderSize);
        }
        DWORD returned = 0;
        return ::DeviceIoControl(manager.Get(), kDefineUnixDrive, request.data(),
                                 static_cast<DWORD>(request.size()), nullptr, 0, &returned, nullptr);
    }

    char letter_;
    bool mapped_ = true;
};

// The number of handles this process holds. GetProcessHandleCount answers 0 under Wine,
// so the system's handle table is counted instead.
inline int ProcessHandleCount() {
    struct Entry {
        ULONG ownerPid;
        BYTE objectType;
        BYTE flags;
        USHORT handle;
        PVOID object;
        ACCESS_MASK access;
    };
    struct Table {
        ULONG count;
        Entry entries[1];
    };
    using Query = LONG(WINAPI*)(int, void*, ULONG, ULONG*);
    static const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    constexpr int kSystemHandleInformation = 16;
    std::vector<char> buffer(1 << 20);
    ULONG needed = 0;
    constexpr LONG kLengthMismatch = static_cast<LONG>(0xC0000004);
    LONG status;
    while ((status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()),
                           &needed)) == kLengthMismatch)
        buffer.resize(buffer.size() * 2);
    if (status != 0) throw std::runtime_error("the handle table cannot be read");
    const auto* table = reinterpret_cast<const Table*>(buffer.data());
    int count = 0;
    for (ULONG i = 0; i < table->count; ++i)
        if (table->entries[i].ownerPid == ::GetCurrentProcessId()) ++count;
    return count;
}

// Finds the first message box of this process and closes it as a user would, from a
// thread of its own (the box's modal loop holds the test's thread); keeps its text.
// Wine's shell shows one for every launch that fails, the program for its errors.
class ErrorBoxCloser {
public:
    ErrorBoxCloser() : thread_([this] { Run(); }) {}
    ~ErrorBoxCloser() {
        stop_ = true;
        thread_.join();
    }
    bool Closed() const { return closedAt_.load() >= 0; }
    double ClosedAt() const { return closedAt_; }
    // The box's message, once it is closed.
    std::string Text() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return text_;
    }

private:
    void Run() {
        const auto start = std::chrono::steady_clock::now();
        while (!stop_ && MillisecondsSince(start) < 20000) {
            if (HWND box = FindOwnBox()) {
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    text_ = MessageOf(box);
                }
                ::PostMessageA(box, WM_COMMAND, IDOK, 0);
                closedAt_ = MillisecondsSince(start);
                return;
            }
            ::Sleep(20);
        }
    }
    static BOOL CALLBACK TakeOwnBox(HWND window, LPARAM result) {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(window, &pid);
        char className[16] = {};
        ::GetClassNameA(window, className, sizeof className);
        if (pid != ::GetCurrentProcessId() || std::strcmp(className, "#32770") != 0 || !::IsWindowVisible(window))
            return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
    }
    static HWND FindOwnBox() {
        HWND found = nullptr;
        ::EnumWindows(&TakeOwnBox, reinterpret_cast<LPARAM>(&found));
        return found;
    }
    // The box's static text (its message); the icon's static has none.
    static std::string MessageOf(HWND box) {
        std::string message;
        for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            char className[16] = {};
            ::GetClassNameA(child, className, sizeof className);
            wchar_t text[512] = {};
            if (::_stricmp(className, "Static") == 0 && ::GetWindowTextW(child, text, 512) > 0)
                message = winapi::Narrow(text);
        }
        return message;
    }

    std::atomic<bool> stop_{false};
    std::atomic<double> closedAt_{-1};
    mutable std::mutex mutex_;
    std::string text_;
    std::thread thread_;
};

}  // namespace kestrix::test
