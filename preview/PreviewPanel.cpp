/*
 * Builds the preview's control window from standard Windows controls and turns what the user does
 * there into calls of the PanelEvents callbacks. The constructor creates the window, then the
 * font, then the children, and last starts a timer that drives onTick. Window messages arrive in
 * HandleMessage, which hands control notifications to OnCommand and new sizes to LayOut. The panel
 * keeps no copy of its settings: the check boxes and the path field hold them and are asked when
 * needed.
 */
#include "preview/PreviewPanel.h"

#include "ui/Application.h"
#include "winapi/Text.h"
#include "winapi/WindowDpi.h"

namespace kestrix::preview {
namespace {

// The ids given to AddChild, by which OnCommand tells the controls apart.
enum ControlId { kLanguages = 101, kStartMode, kStartPath, kRunLaunches, kReload, kState, kLaunch, kFindings, kLabel };
constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickMs = 100;
// Sizes for 96 dpi; they go through Scaled before they are used for the final layout.
constexpr int kWidth = 520, kHeight = 600, kMargin = 8, kRow = 24;

}  // namespace

// The window has to exist before its dpi can be read, so it is created at the design size and then
// resized: at 144 dpi, 520 by 600 becomes 780 by 900.
PreviewPanel::PreviewPanel(PanelEvents events) : events_(std::move(events)) {
    Create(ui::WindowClass{"KestrixPreviewPanel", ::LoadCursorA(nullptr, IDC_ARROW)}, 0, kTitle,
           WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, RECT{0, 0, kWidth, kHeight}, nullptr);
    // Drawn at the display's scale, as the menu beside it is.
    dpi_ = winapi::WindowDpi(Handle());
    ::SetWindowPos(Handle(), nullptr, 0, 0, Scaled(kWidth), Scaled(kHeight), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    LOGFONTW message{};
    NONCLIENTMETRICSW metrics{};
    // The system call checks cbSize and fails without it. On failure the font description stays
    // zeroed but for the height set below, and Windows picks a default face.
    metrics.cbSize = sizeof metrics;
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) message = metrics.lfMessageFont;
    // A negative height sets the height of the characters without internal leading: -12 at 96 dpi,
    // -18 at 144.
    message.lfHeight = -Scaled(12);
    // Made before the first AddChild, which hands it to each control. A control does not own its
    // font, so font_ must last as long as the controls use it.
    font_.Reset(::CreateFontIndirectW(&message));
    languageLabel_ = AddChild(L"STATIC", "Language:", SS_LEFT | SS_CENTERIMAGE, kLabel);
    languages_ = AddChild(L"COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kLanguages);
    startMode_ = AddChild(L"BUTTON", "&Start mode, as if installed at:", BS_AUTOCHECKBOX | WS_TABSTOP, kStartMode);
    startPath_ = AddChild(L"EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, kStartPath);
    runLaunches_ = AddChild(L"BUTTON", "R&un launches for real", BS_AUTOCHECKBOX | WS_TABSTOP, kRunLaunches);
    reload_ = AddChild(L"BUTTON", "&Reload", BS_PUSHBUTTON | WS_TABSTOP, kReload);
    // The state and launch texts wrap at the edge; the findings add horizontal scrolling, so their
    // long lines stay whole.
    const DWORD text = ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER;
    state_ = AddChild(L"EDIT", "", text, kState);
    launch_ = AddChild(L"EDIT", "No launch yet.", text, kLaunch);
    findings_ = AddChild(L"EDIT", "", text | ES_AUTOHSCROLL | WS_HSCROLL, kFindings);
    RECT client;
    ::GetClientRect(Handle(), &client);
    // The children start as 10 by 10 pixels in the corner, and the window was sized before they
    // existed, so they are placed here once; later WM_SIZE does it.
    LayOut(client.right, client.bottom);
    ::SetTimer(Handle(), kTickTimer, kTickMs, nullptr);
}

// For a child window the menu parameter carries its id, which comes back in the low word of
// WM_COMMAND's wParam.
HWND PreviewPanel::AddChild(const wchar_t* windowClass, const char* text, DWORD style, int id) {
    const HWND child = ::CreateWindowExW(0, windowClass, winapi::Wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0,
                                         0, 10, 10, Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                         ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_ ? font_.Get() : ::GetStockObject(DEFAULT_GUI_FONT)),
                   FALSE);
    return child;
}

void PreviewPanel::LayOut(int width, int height) {
    const int margin = Scaled(kMargin), row = Scaled(kRow), gap = Scaled(4);
    const int label = Scaled(70), check = Scaled(220), button = Scaled(90);
    const int inner = width - 2 * margin;
    // A combo box's height includes its dropped list, hence eight rows for languages_; y moves on
    // by one row only.
    int y = margin;
    ::MoveWindow(languageLabel_, margin, y, label, row, TRUE);
    ::MoveWindow(languages_, margin + label + gap, y, inner - label - gap, row * 8, TRUE);
    y += row + gap;
    ::MoveWindow(startMode_, margin, y, check, row, TRUE);
    ::MoveWindow(startPath_, margin + check + gap, y, inner - check - gap, row, TRUE);
    y += row + gap;
    ::MoveWindow(runLaunches_, margin, y, check, row, TRUE);
    ::MoveWindow(reload_, width - margin - button, y, button, row, TRUE);
    y += row + gap + gap / 2;
    // The three text boxes share what is left: two tenths, three tenths and the remainder, which
    // also absorbs both gaps and the rounding. With a rest of 400 and a gap of 4 they get 80, 120
    // and 192.
    const int rest = height - y - margin;
    ::MoveWindow(state_, margin, y, inner, rest * 2 / 10, TRUE);
    y += rest * 2 / 10 + gap;
    ::MoveWindow(launch_, margin, y, inner, rest * 3 / 10, TRUE);
    y += rest * 3 / 10 + gap;
    ::MoveWindow(findings_, margin, y, inner, height - margin - y, TRUE);
}

int PreviewPanel::Scaled(int designValue) const {
    return ::MulDiv(designValue, dpi_, 96);
}

// The list is not sorted, so the index that onLanguageChosen receives is the position in entries.
// Setting the selection by message sends no CBN_SELCHANGE, so this does not call back.
void PreviewPanel::SetLanguages(const std::vector<std::string>& entries, int chosen) {
    ::SendMessageW(languages_, CB_RESETCONTENT, 0, 0);
    for (const std::string& entry : entries)
        ::SendMessageW(languages_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(winapi::Wide(entry).c_str()));
    ::SendMessageW(languages_, CB_SETCURSEL, chosen, 0);
}

// BM_SETCHECK sends no BN_CLICKED, so setting the box from code does not set off
// onStartModeChanged.
void PreviewPanel::SetStartMode(bool on, const std::string& path) {
    ::SendMessageW(startMode_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    SetText(startPath_, path);
}

bool PreviewPanel::StartModeOn() const {
    return ::SendMessageW(startMode_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::string PreviewPanel::StartModePath() const {
    const int length = ::GetWindowTextLengthW(startPath_);
    // One more character for the terminator that GetWindowTextW writes; the resize below drops it
    // again.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::GetWindowTextW(startPath_, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return winapi::Narrow(text);
}

void PreviewPanel::SetRunLaunches(bool on) {
    ::SendMessageW(runLaunches_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void PreviewPanel::SetText(HWND control, const std::string& text) {
    ::SetWindowTextW(control, winapi::Wide(text).c_str());
}

// Neither call activates the panel, so the window in use keeps the focus.
void PreviewPanel::ShowAt(int left, int top) {
    ::SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

// The outer width in real pixels, borders included and already scaled.
int PreviewPanel::Width() const {
    RECT own;
    ::GetWindowRect(Handle(), &own);
    return own.right - own.left;
}

// Callbacks that are not set are skipped. The path counts when its field loses the focus, not at
// each key, and only while start mode is on.
void PreviewPanel::OnCommand(int id, int code) {
    if (id == kLanguages && code == CBN_SELCHANGE && events_.onLanguageChosen)
        events_.onLanguageChosen(static_cast<int>(::SendMessageW(languages_, CB_GETCURSEL, 0, 0)));
    else if (id == kStartMode && code == BN_CLICKED && events_.onStartModeChanged)
        events_.onStartModeChanged();
    else if (id == kStartPath && code == EN_KILLFOCUS && StartModeOn() && events_.onStartModeChanged)
        events_.onStartModeChanged();
    else if (id == kRunLaunches && code == BN_CLICKED && events_.onRunLaunchesChanged)
        events_.onRunLaunchesChanged(::SendMessageW(runLaunches_, BM_GETCHECK, 0, 0) == BST_CHECKED);
    else if (id == kReload && code == BN_CLICKED && events_.onReload)
        events_.onReload();
}

LRESULT PreviewPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        ui::Application::Instance().Dispatch([&] { OnCommand(id, code); });
        return 0;
    }
    case WM_TIMER:
        if (wParam == kTickTimer && events_.onTick) ui::Application::Instance().Dispatch(events_.onTick);
        return 0;
    case WM_SIZE:
        LayOut(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_ERASEBKGND: {
        RECT client;
        ::GetClientRect(Handle(), &client);
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, ::GetSysColorBrush(COLOR_BTNFACE));
        // Tells Windows that the background is done. WS_CLIPCHILDREN keeps this fill off the
        // controls.
        return 1;
    }
    // Read-only edit fields send this message as well as labels; the three text boxes are left to
    // the base class, the others take the panel's own background.
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == state_ || reinterpret_cast<HWND>(lParam) == launch_ ||
            reinterpret_cast<HWND>(lParam) == findings_)
            return Window::HandleMessage(message, wParam, lParam);
        ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    // Not passed on, since the default handling would destroy the window; what closing means is
    // left to onClose.
    case WM_CLOSE:
        if (events_.onClose) events_.onClose();
        return 0;
    default:
        return Window::HandleMessage(message, wParam, lParam);
    }
}

}  // namespace kestrix::preview
