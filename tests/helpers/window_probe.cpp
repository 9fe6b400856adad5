// window_probe.exe TITLE
// Tells a black-box scenario what a user cannot see from outside a window: which of
// the visible top-level windows of the session whose text is exactly TITLE ("*" for
// every titled one) is active and in the foreground, which control of it has the
// keyboard focus, and what a message box says. One line per window, fields separated
// by tabs, in UTF-8 on standard output:
//   X-WINDOW HWND CLASS OWNER ACTIVE FOREGROUND FOCUS-ID FOCUS-CLASS CLIENT-X CLIENT-Y
//   CLIENT-W CLIENT-H ENABLED FOCUS-TEXT BOX-TEXT
// X-WINDOW is the window's X window id (decimal, as xdotool prints it; 0 for none),
// OWNER the HWND of its owner (0 for none), ACTIVE and FOREGROUND 1 or 0: the window
// is its thread's active window, the system's foreground window. FOCUS-ID is the
// control ID of its thread's focus window when that is a child of this window, "self"
// when the window itself has the focus, "-" when the focus is elsewhere. CLIENT-* is
// the client area in screen coordinates, ENABLED 1 or 0: the window takes input (a
// program disables its window while it waits for another). FOCUS-TEXT is the text of the focus control
// (what was typed into a field), "-" for none. BOX-TEXT is the text of a dialog's static
// control 0xFFFF (a message box's message), "-" for none. Texts have their tabs and
// line breaks turned into blanks.
// Exit code 0 when at least one window was listed, 1 when none, 2 for a wrong call.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
    std::wstring title;
    std::string out;
};

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size, nullptr,
                          nullptr);
    return out;
}

std::wstring Text(HWND window) {
    wchar_t text[1024] = {};
    ::GetWindowTextW(window, text, 1024);
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    ::GetClassNameW(window, name, 256);
    return name;
}

// Tabs and line breaks of a text as blanks, so that it stays one field of one line.
std::wstring OneLine(std::wstring text) {
    for (wchar_t& c : text)
        if (c == L'\t' || c == L'\r' || c == L'\n') c = L' ';
    return text;
}

std::string Hex(const void* handle) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(handle)));
    return text;
}

std::string FocusOf(HWND window, HWND focus) {
    if (!focus) return "-";
    if (focus == window) return "self";
    if (::IsChild(window, focus)) return std::to_string(::GetDlgCtrlID(focus));
    return "-";
}

// A control's own text (an edit field's content): asked of its thread, since the
// system keeps only captions for other processes; a hung thread answers nothing.
std::wstring ControlText(HWND control) {
    wchar_t text[1024] = {};
    DWORD_PTR copied = 0;
    if (!::SendMessageTimeoutW(control, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 500,
                               &copied))
        return {};
    return text;
}

std::wstring OrDash(const std::wstring& text) { return text.empty() ? L"-" : text; }

void Describe(HWND window, std::string& out) {
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
    ::GetGUIThreadInfo(thread, &gui);
    RECT client{};
    ::GetClientRect(window, &client);
    POINT origin{0, 0};
    ::ClientToScreen(window, &origin);
    // The X11 driver keeps the X window of each top-level window in this property.
    const auto xWindow = reinterpret_cast<UINT_PTR>(::GetPropA(window, "__wine_x11_whole_window"));
    HWND box = ::GetDlgItem(window, 0xFFFF);
    const std::wstring boxText = box ? OneLine(OrDash(Text(box))) : L"-";
    const bool focusHere = gui.hwndFocus && ::IsChild(window, gui.hwndFocus);
    const std::wstring focusText = focusHere ? OneLine(OrDash(ControlText(gui.hwndFocus))) : L"-";
    const std::string focusClass = gui.hwndFocus ? Utf8(ClassOf(gui.hwndFocus)) : "-";
    out += std::to_string(xWindow) + '\t' + Hex(window) + '\t' + Utf8(ClassOf(window)) + '\t' +
           Hex(::GetWindow(window, GW_OWNER)) + '\t' + (gui.hwndActive == window ? "1" : "0") + '\t' +
           (::GetForegroundWindow() == window ? "1" : "0") + '\t' + FocusOf(window, gui.hwndFocus) + '\t' +
           focusClass + '\t' + std::to_string(origin.x) + '\t' + std::to_string(origin.y) + '\t' +
           std::to_string(client.right) + '\t' + std::to_string(client.bottom) + '\t' +
           (::IsWindowEnabled(window) ? "1" : "0") + '\t' + Utf8(focusText) + '\t' +
           Utf8(boxText) + '\n';
}

BOOL CALLBACK Visit(HWND window, LPARAM param) {
    auto& search = *reinterpret_cast<Search*>(param);
    if (!::IsWindowVisible(window)) return TRUE;
    const std::wstring text = Text(window);
    if (search.title == L"*" ? !text.empty() : text == search.title) Describe(window, search.out);
    return TRUE;
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (!argv || argc != 2) return 2;
    Search search{argv[1], {}};
    ::LocalFree(argv);
    ::EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), search.out.data(), static_cast<DWORD>(search.out.size()),
                &written, nullptr);
    return search.out.empty() ? 1 : 0;
}
