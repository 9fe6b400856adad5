// Owners for Windows handles: each handle has exactly one owner and is released
// on every path.
#pragma once
#include <windows.h>
#include <objbase.h>
#include <utility>

namespace kestrix::winapi {

template <typename T, typename Traits>
class Scoped {
public:
    Scoped() = default;
    explicit Scoped(T value) : value_(value) {}
    ~Scoped() { Reset(); }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;
    Scoped(Scoped&& other) noexcept : value_(std::exchange(other.value_, Traits::Empty())) {}
    Scoped& operator=(Scoped&& other) noexcept {
        if (this != &other) { Reset(); value_ = std::exchange(other.value_, Traits::Empty()); }
        return *this;
    }
    T Get() const { return value_; }
    bool Valid() const { return Traits::IsValid(value_); }
    explicit operator bool() const { return Valid(); }
    T Release() { return std::exchange(value_, Traits::Empty()); }
    void Reset(T value = Traits::Empty()) {
        if (Traits::IsValid(value_)) Traits::Close(value_);
        value_ = value;
    }

private:
    T value_ = Traits::Empty();
};

struct KernelHandleTraits {
    static HANDLE Empty() { return nullptr; }
    // Both NULL and INVALID_HANDLE_VALUE mean "no handle".
    static bool IsValid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { ::CloseHandle(h); }
};
using UniqueHandle = Scoped<HANDLE, KernelHandleTraits>;

// A work object of the system's thread pool; closing it waits for its callbacks
// that run and drops those not yet started.
struct ThreadpoolWorkTraits {
    static PTP_WORK Empty() { return nullptr; }
    static bool IsValid(PTP_WORK w) { return w != nullptr; }
    static void Close(PTP_WORK w) {
        ::WaitForThreadpoolWorkCallbacks(w, TRUE);
        ::CloseThreadpoolWork(w);
    }
};
using UniqueThreadpoolWork = Scoped<PTP_WORK, ThreadpoolWorkTraits>;

struct FindHandleTraits {
    static HANDLE Empty() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { ::FindClose(h); }
};
using UniqueFind = Scoped<HANDLE, FindHandleTraits>;

struct RegKeyTraits {
    static HKEY Empty() { return nullptr; }
    static bool IsValid(HKEY h) { return h != nullptr; }
    static void Close(HKEY h) { ::RegCloseKey(h); }
};
using UniqueRegKey = Scoped<HKEY, RegKeyTraits>;

template <typename T>
struct GdiObjectTraits {
    static T Empty() { return nullptr; }
    static bool IsValid(T h) { return h != nullptr; }
    static void Close(T h) { ::DeleteObject(h); }
};
using UniqueBitmap = Scoped<HBITMAP, GdiObjectTraits<HBITMAP>>;
using UniqueFont = Scoped<HFONT, GdiObjectTraits<HFONT>>;
using UniqueBrush = Scoped<HBRUSH, GdiObjectTraits<HBRUSH>>;
using UniqueRegion = Scoped<HRGN, GdiObjectTraits<HRGN>>;

struct MemoryDcTraits {
    static HDC Empty() { return nullptr; }
    static bool IsValid(HDC h) { return h != nullptr; }
    static void Close(HDC h) { ::DeleteDC(h); }
};
using UniqueMemoryDc = Scoped<HDC, MemoryDcTraits>;

struct IconTraits {
    static HICON Empty() { return nullptr; }
    static bool IsValid(HICON h) { return h != nullptr; }
    static void Close(HICON h) { ::DestroyIcon(h); }
};
using UniqueIcon = Scoped<HICON, IconTraits>;

struct EnhMetaFileTraits {
    static HENHMETAFILE Empty() { return nullptr; }
    static bool IsValid(HENHMETAFILE h) { return h != nullptr; }
    static void Close(HENHMETAFILE h) { ::DeleteEnhMetaFile(h); }
};
using UniqueEnhMetaFile = Scoped<HENHMETAFILE, EnhMetaFileTraits>;

struct WindowTraits {
    static HWND Empty() { return nullptr; }
    static bool IsValid(HWND h) { return h != nullptr; }
    static void Close(HWND h) { ::DestroyWindow(h); }
};
using UniqueWindow = Scoped<HWND, WindowTraits>;

// COM for this thread, apartment-threaded as the shell wants it before
// ShellExecute(Ex): the shell may hand a launch to COM-based handlers. Only a
// successful initialisation (S_OK or S_FALSE) is balanced by CoUninitialize.
class ScopedCom {
public:
    ScopedCom() : result_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~ScopedCom() { if (SUCCEEDED(result_)) ::CoUninitialize(); }
    ScopedCom(const ScopedCom&) = delete;
    ScopedCom& operator=(const ScopedCom&) = delete;
    bool Initialised() const { return SUCCEEDED(result_); }

private:
    HRESULT result_;
};

// Selects a GDI object into a device context for the lifetime of the scope.
class ScopedSelect {
public:
    ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), old_(::SelectObject(dc, object)) {}
    ~ScopedSelect() { ::SelectObject(dc_, old_); }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// A bitmap selected into a memory device context of its own from its first use as
// a blit's source to the owner's end: a picture or glyph is drawn at every paint,
// and making a context and selecting into it each time costs more than drawing a
// small bitmap. Takes ownership of the bitmap.
class HeldBitmap {
public:
    explicit HeldBitmap(HBITMAP bitmap) : bitmap_(bitmap) {}
    // The bitmap leaves the context before either is deleted.
    ~HeldBitmap() { if (old_) ::SelectObject(dc_.Get(), old_); }
    HeldBitmap(const HeldBitmap&) = delete;
    HeldBitmap& operator=(const HeldBitmap&) = delete;
    // The context holding the bitmap, made at the first call; null without a bitmap
    // or when no context could be made.
    HDC Dc() const {
        if (!dc_ && bitmap_) {
            dc_.Reset(::CreateCompatibleDC(nullptr));
            if (dc_) old_ = ::SelectObject(dc_.Get(), bitmap_.Get());
        }
        return dc_.Get();
    }
    // use(bitmap) with the bitmap taken out of its context meanwhile, for the calls
    // that want a bitmap selected into none (GetDIBits).
    template <typename Use>
    auto Unselected(Use use) const {
        if (old_) ::SelectObject(dc_.Get(), old_);
        struct Reselect {
            const HeldBitmap& held;
            ~Reselect() { if (held.old_) ::SelectObject(held.dc_.Get(), held.bitmap_.Get()); }
        } reselect{*this};
        return use(bitmap_.Get());
    }

private:
    UniqueBitmap bitmap_;
    mutable UniqueMemoryDc dc_;
    mutable HGDIOBJ old_ = nullptr;
};

// Saves a device context's state (clipping, selections) and restores it when
// the scope ends.
class ScopedSaveDc {
public:
    explicit ScopedSaveDc(HDC dc) : dc_(dc), saved_(::SaveDC(dc)) {}
    ~ScopedSaveDc() { if (saved_) ::RestoreDC(dc_, saved_); }
    ScopedSaveDc(const ScopedSaveDc&) = delete;
    ScopedSaveDc& operator=(const ScopedSaveDc&) = delete;

private:
    HDC dc_;
    int saved_;
};

// A window's device context from GetDC, released with ReleaseDC.
class ScopedGetDc {
public:
    explicit ScopedGetDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
    ~ScopedGetDc() { if (dc_) ::ReleaseDC(window_, dc_); }
    ScopedGetDc(const ScopedGetDc&) = delete;
    ScopedGetDc& operator=(const ScopedGetDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A window's paint from BeginPaint, ended with EndPaint also when drawing fails.
class ScopedPaint {
public:
    explicit ScopedPaint(HWND window) : window_(window), dc_(::BeginPaint(window, &paint_)) {}
    ~ScopedPaint() { ::EndPaint(window_, &paint_); }
    ScopedPaint(const ScopedPaint&) = delete;
    ScopedPaint& operator=(const ScopedPaint&) = delete;
    HDC Get() const { return dc_; }
    const RECT& Area() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

}  // namespace kestrix::winapi
