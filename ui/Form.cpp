#include "ui/Form.h"

#include <windowsx.h>

#include "ui/Application.h"
#include "ui/Scoped.h"

namespace kestrix::ui {
namespace {

constexpr char kFormClass[] = "KestrixForm";
// Posted on WM_ACTIVATE so that OnActivate runs outside the activation message.
constexpr UINT kActivateMessage = WM_APP + 1;

void RegisterFormClass(HINSTANCE module, WNDPROC windowProc) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = module;
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = nullptr;
    wc.lpszClassName = kFormClass;
    ::RegisterClassA(&wc);
}

ShiftState ShiftFromKeys(WPARAM keys) {
    ShiftState s;
    s.shift = (keys & MK_SHIFT) != 0;
    s.ctrl = (keys & MK_CONTROL) != 0;
    s.alt = ::GetKeyState(VK_MENU) < 0;
    return s;
}

}  // namespace

Form::Form(std::string name, int clientWidth, int clientHeight) : name_(std::move(name)) {
    Application& app = Application::Instance();
    RegisterFormClass(app.Module(), &Form::WindowProc);
    // The creation messages arrive before the form is attached and go to DefWindowProc.
    window_ = ::CreateWindowExA(0, kFormClass, name_.c_str(), WS_POPUP | WS_CLIPCHILDREN, 0, 0, clientWidth,
                                clientHeight, app.Handle(), nullptr, app.Module(), nullptr);
    ::SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    app.RegisterForm(*this);
}

Form::~Form() {
    Application::Instance().UnregisterForm(*this);
    if (window_) {
        ::SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        ::DestroyWindow(window_);
    }
}

void Form::Adopt(std::unique_ptr<Component> component) {
    components_.push_back(component.get());
    if (auto* control = dynamic_cast<Control*>(component.get())) stacking_.push_back(control);
    owned_.push_back(std::move(component));
}

std::string Form::Caption() const {
    char text[512] = {};
    ::GetWindowTextA(window_, text, sizeof text);
    return text;
}

void Form::SetCaption(const std::string& caption) {
    ::SetWindowTextA(window_, caption.c_str());
}

int Form::Left() const {
    RECT r;
    ::GetWindowRect(window_, &r);
    return r.left;
}

int Form::Top() const {
    RECT r;
    ::GetWindowRect(window_, &r);
    return r.top;
}

void Form::SetLeft(int left) {
    ::SetWindowPos(window_, nullptr, left, Top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetTop(int top) {
    ::SetWindowPos(window_, nullptr, Left(), top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Form::Visible() const {
    return ::IsWindowVisible(window_) != FALSE;
}

void Form::Show() {
    if (!shownBefore_ && Application::Instance().MainForm() == this) {
        RECT r;
        ::GetWindowRect(window_, &r);
        const int width = r.right - r.left, height = r.bottom - r.top;
        ::SetWindowPos(window_, nullptr, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                       (::GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    shownBefore_ = true;
    ::ShowWindow(window_, SW_SHOWNORMAL);
    ::SetForegroundWindow(window_);
    ::SetActiveWindow(window_);
}

void Form::Hide() {
    ::ShowWindow(window_, SW_HIDE);
}

void Form::Close() {
    Application& app = Application::Instance();
    if (app.MainForm() == this)
        app.Terminate();
    else
        Hide();
}

bool Form::Enabled() const {
    return ::IsWindowEnabled(window_) != FALSE;
}

void Form::SetEnabled(bool enabled) {
    ::EnableWindow(window_, enabled);
    // A disabled form ignores the pointer leaving it (see WM_MOUSELEAVE), so the
    // look of before the wait would stay until the pointer came back.
    if (enabled) RefreshHover();
}

void Form::RefreshHover() {
    if (captured_ || !Enabled()) return;
    POINT p{};
    Control* under = nullptr;
    if (Visible() && ::GetCursorPos(&p) && ::WindowFromPoint(p) == window_) {
        ::ScreenToClient(window_, &p);
        under = ControlAt(p);
        TrackLeave();
    }
    SetHovered(under);
}

void Form::InvalidateRect(const RECT& r) const {
    if (!dirty_) dirty_.Reset(::CreateRectRgn(0, 0, 0, 0));
    UniqueRegion added(::CreateRectRgnIndirect(&r));
    ::CombineRgn(dirty_.Get(), dirty_.Get(), added.Get(), RGN_OR);
    ::InvalidateRect(window_, &r, FALSE);
}

void Form::UpdateNow() const {
    ::UpdateWindow(window_);
}

Control* Form::ControlAt(POINT p) const {
    for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it) {
        if ((*it)->Visible() && (*it)->HitTest(p)) return *it;
    }
    return nullptr;
}

void Form::PaintTo(HDC dc, const RECT& area) const {
    UniqueBrush face(::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE)));
    ::FillRect(dc, &area, face.Get());
    ::SetBkMode(dc, TRANSPARENT);
    for (const Control* control : stacking_) {
        RECT overlap;
        if (control->Visible() && ::IntersectRect(&overlap, &area, &control->Bounds())) control->Paint(dc);
    }
}

void Form::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(window_, &ps);
    RenderDirtyArea(dc);
    UniqueMemoryDc memory(::CreateCompatibleDC(dc));
    ScopedSelect select(memory.Get(), backBuffer_.Get());
    const RECT& area = ps.rcPaint;
    ::BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, memory.Get(), area.left,
             area.top, SRCCOPY);
    ::EndPaint(window_, &ps);
}

void Form::RenderDirtyArea(HDC windowDc) {
    RECT client;
    ::GetClientRect(window_, &client);
    if (!backBuffer_) {
        backBuffer_.Reset(::CreateCompatibleBitmap(windowDc, client.right, client.bottom));
        InvalidateRect(client);
    }
    RECT area;
    if (!dirty_ || ::GetRgnBox(dirty_.Get(), &area) == NULLREGION) return;
    UniqueMemoryDc memory(::CreateCompatibleDC(windowDc));
    ScopedSelect select(memory.Get(), backBuffer_.Get());
    ::SelectClipRgn(memory.Get(), dirty_.Get());
    PaintTo(memory.Get(), area);
    ::SetRectRgn(dirty_.Get(), 0, 0, 0, 0);
}

void Form::SetHovered(Control* control) {
    if (control == hovered_) return;
    Control* previous = hovered_;
    hovered_ = control;
    Application& app = Application::Instance();
    if (previous) app.Dispatch([previous] { previous->MouseLeave(); });
    if (control) app.Dispatch([control] { control->MouseEnter(); });
}

void Form::TrackLeave() {
    if (trackingLeave_) return;
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, window_, 0};
    trackingLeave_ = ::TrackMouseEvent(&tme) != FALSE;
}

void Form::OnMouseMoveMessage(WPARAM keys, POINT p) {
    TrackLeave();
    Application& app = Application::Instance();
    const ShiftState shift = ShiftFromKeys(keys);
    if (captured_) {
        Control* control = captured_;
        app.Dispatch([control, shift, p] { control->MouseMove(shift, p); });
        return;
    }
    Control* control = ControlAt(p);
    SetHovered(control);
    if (control && control->Enabled()) app.Dispatch([control, shift, p] { control->MouseMove(shift, p); });
}

void Form::OnButtonDown(MouseButton button, WPARAM keys, POINT p) {
    Control* control = ControlAt(p);
    const ShiftState shift = ShiftFromKeys(keys);
    Application& app = Application::Instance();
    if (!control) {
        if (OnMouseDown) app.Dispatch([this, button, shift, p] { OnMouseDown(button, shift, p.x, p.y); });
        return;
    }
    if (!control->Enabled()) return;  // a press on a disabled control does nothing at all
    if (button == MouseButton::Left) {
        captured_ = control;
        ::SetCapture(window_);
    }
    app.Dispatch([control, button, shift, p] { control->MouseDown(button, shift, p); });
}

void Form::OnButtonUp(MouseButton button, POINT p) {
    if (button != MouseButton::Left || !captured_) return;
    Control* control = captured_;
    captured_ = nullptr;
    if (::GetCapture() == window_) ::ReleaseCapture();
    Application::Instance().Dispatch([control, button, p] { control->MouseUp(button, p); });
}

bool Form::OnCharacter(char c) {
    const char key = ToUpperAnsi(c);
    for (Control* control : stacking_) {
        if (control->Visible() && control->Enabled() && control->Accelerator() == key) {
            Application::Instance().Dispatch([control] { control->Click(); });
            return true;
        }
    }
    return false;
}

void Form::Activated() {
    Application& app = Application::Instance();
    if (app.ActiveForm() == this) return;
    app.SetActiveForm(this);
    if (OnActivate) app.Dispatch(OnActivate);
}

bool Form::HandleMessage(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

LRESULT CALLBACK Form::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* form = reinterpret_cast<Form*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!form) return ::DefWindowProcA(hwnd, message, wParam, lParam);
    return form->Dispatch(message, wParam, lParam);
}

LRESULT Form::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleMessage(message, wParam, lParam, result)) return result;
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMoveMessage(wParam, p);
        return 0;
    case WM_MOUSELEAVE:
        trackingLeave_ = false;
        // A disabled screen (waiting for a program it started) gives no hover feedback,
        // also not when the started program's window comes up over the pointer.
        if (!captured_ && Enabled()) SetHovered(nullptr);
        return 0;
    case WM_LBUTTONDOWN:
        OnButtonDown(MouseButton::Left, wParam, p);
        return 0;
    case WM_RBUTTONDOWN:
        OnButtonDown(MouseButton::Right, wParam, p);
        return 0;
    case WM_MBUTTONDOWN:
        OnButtonDown(MouseButton::Middle, wParam, p);
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(MouseButton::Left, p);
        return 0;
    case WM_CAPTURECHANGED:
        if (captured_ && reinterpret_cast<HWND>(lParam) != window_) {
            Control* control = captured_;
            captured_ = nullptr;
            control->MouseUp(MouseButton::Middle, p);  // ends the press without a click
        }
        return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
        if (OnCharacter(static_cast<char>(wParam))) return 0;
        break;
    case WM_SETCURSOR:
        if (Application::Instance().CurrentCursor() == Cursor::HourGlass) {
            ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
            return TRUE;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) ::PostMessageA(window_, kActivateMessage, 0, 0);
        break;
    case kActivateMessage:
        if (::IsWindowVisible(window_) && ::GetActiveWindow() == window_) Activated();
        return 0;
    case WM_CLOSE:
        if (OnCloseRequest)
            Application::Instance().Dispatch(OnCloseRequest);
        else
            Close();
        return 0;
    default:
        break;
    }
    return ::DefWindowProcA(window_, message, wParam, lParam);
}

}  // namespace kestrix::ui
