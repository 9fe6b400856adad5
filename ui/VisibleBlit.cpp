#include "ui/VisibleBlit.h"

#include "winapi/Scoped.h"

namespace kestrix::ui {

void BlitVisibleParts(HDC dc, int x, int y, int width, int height, HDC source) {
    // dc's own clipping region, when it is made of a few rectangles: one of more (or
    // a single rectangle, which a blit keeps to anyway) takes one blit.
    RECT bounds;
    struct {
        RGNDATAHEADER header;
        RECT rectangles[8];
    } clip{};
    winapi::UniqueRegion region(::GetClipBox(dc, &bounds) == COMPLEXREGION ? ::CreateRectRgn(0, 0, 0, 0) : nullptr);
    if (!region || ::GetClipRgn(dc, region.Get()) != 1 ||
        ::GetRegionData(region.Get(), sizeof clip, reinterpret_cast<RGNDATA*>(&clip)) == 0 || clip.header.nCount < 2) {
        ::BitBlt(dc, x, y, width, height, source, 0, 0, SRCCOPY);
        return;
    }
    const RECT whole{x, y, x + width, y + height};
    for (DWORD i = 0; i < clip.header.nCount; ++i) {
        RECT part = clip.rectangles[i];
        ::DPtoLP(dc, reinterpret_cast<POINT*>(&part), 2);  // the region is in device units
        RECT shown;
        if (::IntersectRect(&shown, &part, &whole))
            ::BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, source,
                     shown.left - x, shown.top - y, SRCCOPY);
    }
}

}  // namespace kestrix::ui
