// How a form paints: its controls in stacking order over the theme's ground, each
// without what an opaque picture above it hides, through a buffer of a band of rows.
#include <algorithm>
#include <vector>

#include "ui/Application.h"
#include "ui/Form.h"
#include "winapi/Scoped.h"

namespace kestrix::ui {
namespace {

// Pixels of one band of a paint: 512 KiB at 32 bits, 163 rows of a screen at 100 %;
// a larger buffer costs more in fresh memory at every paint than its fewer bands save
// (docs/architecture.md, "The window plumbing").
constexpr int kBandPixels = 128 * 1024;
// The raster operation that keeps the destination (DSTCOPY).
constexpr DWORD kLeaveAsItIs = 0x00AA0029;

// An opaque part of the paint area and the place in the stacking order of the
// control that covers it.
struct Cover {
    std::size_t level;
    RECT area;
};

// Draws one layer (the part `layer` of the paint) with what the covers from `level`
// up hide clipped out, or not at all when they hide all of it.
template <typename Draw>
void DrawUncovered(HDC dc, const RECT& layer, const std::vector<Cover>& covers, std::size_t level, Draw draw) {
    const auto above = [&](const Cover& c) {
        RECT overlap;
        return c.level >= level && ::IntersectRect(&overlap, &c.area, &layer);
    };
    if (std::none_of(covers.begin(), covers.end(), above)) return draw();
    const winapi::ScopedSaveDc saved(dc);
    for (const Cover& c : covers)
        if (above(c)) ::ExcludeClipRect(dc, c.area.left, c.area.top, c.area.right, c.area.bottom);
    if (::RectVisible(dc, &layer)) draw();
}

}  // namespace

void Form::PaintTo(HDC dc, const RECT& area) const {
    std::vector<Cover> covers;
    for (std::size_t level = 0; level < stacking_.size(); ++level) {
        const Control& control = *stacking_[level];
        const std::optional<RECT> opaque = control.Visible() ? control.OpaqueArea() : std::nullopt;
        RECT part;
        if (opaque && ::IntersectRect(&part, &*opaque, &area)) covers.push_back({level, part});
    }
    DrawUncovered(dc, area, covers, 0, [&] {
        const winapi::UniqueBrush face(::CreateSolidBrush(Application::Instance().CurrentTheme().Ground()));
        ::FillRect(dc, &area, face.Get());
    });
    ::SetBkMode(dc, TRANSPARENT);
    for (std::size_t level = 0; level < stacking_.size(); ++level) {
        const Control* control = stacking_[level];
        RECT part;
        if (control->Visible() && ::IntersectRect(&part, &area, &control->Bounds()))
            DrawUncovered(dc, part, covers, level + 1, [&] { control->Paint(dc); });
    }
}

void Form::PaintInBands(HDC dc, const RECT& area) const {
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return;
    // Drawn off-screen a band of whole rows at a time, each band put on the screen
    // at once: every pixel reaches the screen once, in its final colour, so nothing
    // flickers. The buffer is small and goes with the paint: a hidden screen keeps
    // no copy of itself, and a paint touches little fresh memory.
    const int bandHeight = std::clamp(kBandPixels / width, 1, height);
    winapi::UniqueMemoryDc memory(::CreateCompatibleDC(dc));
    winapi::UniqueBitmap buffer(::CreateCompatibleBitmap(dc, width, bandHeight));
    winapi::ScopedSelect select(memory.Get(), buffer.Get());
    // A drawing that leaves the screen as it is comes first. Where the system shows a
    // window's drawing once some time has passed since the first one not yet shown,
    // a drawing left over from before would put the first band on the screen alone;
    // this one takes that turn, and the bands then appear together.
    ::PatBlt(dc, area.left, area.top, 1, 1, kLeaveAsItIs);
    for (int top = area.top; top < area.bottom; top += bandHeight) {
        const RECT band{area.left, top, area.right, std::min<LONG>(top + bandHeight, area.bottom)};
        ::SetViewportOrgEx(memory.Get(), -band.left, -band.top, nullptr);
        PaintTo(memory.Get(), band);
        ::BitBlt(dc, band.left, band.top, width, band.bottom - band.top, memory.Get(), band.left, band.top, SRCCOPY);
    }
}

void Form::OnPaint() {
    const winapi::ScopedPaint paint(Handle());
    PaintInBands(paint.Get(), paint.Area());
}

}  // namespace kestrix::ui
