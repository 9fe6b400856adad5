#include "ui/VisibleBlit.h"

#include <vector>

#include "winapi/Scoped.h"

namespace kestrix::ui {
namespace {

// The rectangles of dc's own clipping region, in logical units; none when it has
// none or when the region is one rectangle, which a single blit keeps to anyway.
std::vector<RECT> ClipRectangles(HDC dc) {
    winapi::UniqueRegion region(::CreateRectRgn(0, 0, 0, 0));
    if (!region || ::GetClipRgn(dc, region.Get()) != 1) return {};
    const DWORD size = ::GetRegionData(region.Get(), 0, nullptr);
    if (size < sizeof(RGNDATAHEADER)) return {};
    std::vector<std::byte> bytes(size);
    auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
    if (::GetRegionData(region.Get(), size, data) != size || data->rdh.nCount < 2) return {};
    const auto* first = reinterpret_cast<const RECT*>(data->Buffer);
    std::vector<RECT> rectangles(first, first + data->rdh.nCount);
    // The region is in device units; blits take logical ones.
    for (RECT& r : rectangles) ::DPtoLP(dc, reinterpret_cast<POINT*>(&r), 2);
    return rectangles;
}

}  // namespace

void BlitVisibleParts(HDC dc, int x, int y, int width, int height, HDC source) {
    const std::vector<RECT> parts = ClipRectangles(dc);
    if (parts.empty()) {
        ::BitBlt(dc, x, y, width, height, source, 0, 0, SRCCOPY);
        return;
    }
    const RECT whole{x, y, x + width, y + height};
    for (const RECT& part : parts) {
        RECT shown;
        if (::IntersectRect(&shown, &part, &whole))
            ::BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, source,
                     shown.left - x, shown.top - y, SRCCOPY);
    }
}

}  // namespace kestrix::ui
