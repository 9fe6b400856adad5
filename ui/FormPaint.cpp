// How a form paints: its controls in stacking order over the theme's ground, each
// without what an opaque picture above it hides, through a buffer of a band of rows;
// an opaque picture with nothing above it straight onto the screen.
#include <algorithm>
#include <optional>
#include <vector>

#include "ui/Application.h"
#include "ui/Form.h"
#include "winapi/Scoped.h"

namespace kestrix::ui {
namespace {

// Pixels of one band of a paint: 512 KiB at 32 bits, 163 rows of a screen at 100 %;
// a larger buffer stays in the process's memory after the paint and saves no time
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
    if (std::none_of(covers.begin(), covers.end(), above)) {
        if (::RectVisible(dc, &layer)) draw();
        return;
    }
    const winapi::ScopedSaveDc saved(dc);
    for (const Cover& c : covers)
        if (above(c)) ::ExcludeClipRect(dc, c.area.left, c.area.top, c.area.right, c.area.bottom);
    if (::RectVisible(dc, &layer)) draw();
}

// What of area a control's opaque picture covers, if it is shown.
std::optional<RECT> OpaquePart(const Control& control, const RECT& area) {
    const std::optional<RECT> opaque = control.Visible() ? control.OpaqueArea() : std::nullopt;
    RECT part;
    if (!opaque || !::IntersectRect(&part, &*opaque, &area)) return std::nullopt;
    return part;
}

// Rows of a band of the given width.
int BandRows(int width, int height) { return std::clamp(kBandPixels / width, 1, height); }

// Calls paint for each band of whole rows of area, top to bottom.
template <typename Paint>
void ForEachBand(const RECT& area, Paint paint) {
    const int rows = BandRows(area.right - area.left, area.bottom - area.top);
    for (LONG top = area.top; top < area.bottom; top += rows)
        paint(RECT{area.left, top, area.right, std::min<LONG>(top + rows, area.bottom)});
}

}  // namespace

void Form::PaintTo(HDC dc, const RECT& area) const {
    std::vector<Cover> covers;
    for (std::size_t level = 0; level < stacking_.size(); ++level)
        if (const std::optional<RECT> part = OpaquePart(*stacking_[level], area)) covers.push_back({level, *part});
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
    if (::IsRectEmpty(&area)) return;
    // A drawing that leaves the screen as it is comes first. Where the system shows a
    // window's drawing once some time has passed since the first one not yet shown,
    // a drawing left over from before would put the first part on the screen alone;
    // this one takes that turn, and the parts then appear together.
    ::PatBlt(dc, area.left, area.top, 1, 1, kLeaveAsItIs);
    const winapi::ScopedSaveDc saved(dc);
    const std::vector<RECT> drawn = PaintStraight(dc, area);
    RECT rest = area;
    for (const RECT& part : drawn) {
        ::ExcludeClipRect(dc, part.left, part.top, part.right, part.bottom);
        RECT smaller;
        if (!::SubtractRect(&smaller, &rest, &part)) return;  // nothing is left
        rest = smaller;
    }
    PaintRestInBands(dc, rest, drawn);
}

std::vector<RECT> Form::PaintStraight(HDC dc, const RECT& area) const {
    // An opaque control with nothing above it in the area (the bubble of a hover, a
    // screen of one picture) is drawn straight onto dc: its pixels arrive once, in
    // their final colour, without the buffer's fresh memory and copy.
    std::vector<RECT> drawn;
    for (std::size_t level = stacking_.size(); level-- > 0;) {
        const Control& control = *stacking_[level];
        const std::optional<RECT> opaque = OpaquePart(control, area);
        if (!opaque) continue;
        const RECT& part = *opaque;
        const auto overlaps = [&](const Control* above) {
            RECT overlap;
            return above->Visible() && ::IntersectRect(&overlap, &above->Bounds(), &part);
        };
        if (std::any_of(stacking_.begin() + static_cast<std::ptrdiff_t>(level) + 1, stacking_.end(), overlaps)) continue;
        // By bands too: a picture drawn at another size works out a band's pixels at a time.
        ForEachBand(part, [&](const RECT& band) {
            const winapi::ScopedSaveDc clipped(dc);
            ::IntersectClipRect(dc, band.left, band.top, band.right, band.bottom);
            control.Paint(dc);
        });
        drawn.push_back(part);
    }
    return drawn;
}

void Form::PaintRestInBands(HDC dc, const RECT& area, const std::vector<RECT>& drawn) const {
    const int width = area.right - area.left, height = area.bottom - area.top;
    // Drawn off-screen a band of whole rows at a time, each band put on the screen
    // at once: every pixel reaches the screen once, in its final colour, so nothing
    // flickers. The buffer is small and goes with the paint: a hidden screen keeps
    // no copy of itself, and a paint touches little fresh memory.
    winapi::UniqueMemoryDc memory(::CreateCompatibleDC(dc));
    // In the device's own format, as a compatible bitmap would be, but made by
    // CreateBitmap: under Wine CreateCompatibleBitmap costs more than drawing a band.
    const int rows = BandRows(width, height);
    winapi::UniqueBitmap buffer(
        ::CreateBitmap(width, rows, ::GetDeviceCaps(dc, PLANES), ::GetDeviceCaps(dc, BITSPIXEL), nullptr));
    winapi::ScopedSelect select(memory.Get(), buffer.Get());
    for (LONG top = area.top, bottom; top < area.bottom; top = bottom) {
        bottom = BandBottom(top, std::min<LONG>(top + rows, area.bottom), area);
        const RECT band{area.left, top, area.right, bottom};
        ::SetViewportOrgEx(memory.Get(), -band.left, -band.top, nullptr);
        // What was drawn straight is not drawn again.
        ::SelectClipRgn(memory.Get(), nullptr);
        for (const RECT& part : drawn) ::ExcludeClipRect(memory.Get(), part.left, part.top, part.right, part.bottom);
        PaintTo(memory.Get(), band);
        ::BitBlt(dc, band.left, band.top, width, band.bottom - band.top, memory.Get(), band.left, band.top, SRCCOPY);
    }
}

// The bottom of the band from top: as low as limit, but not through a control that
// a band could hold whole, which each band it touched would draw again.
LONG Form::BandBottom(LONG top, LONG limit, const RECT& area) const {
    if (limit == area.bottom) return limit;  // no band follows
    for (LONG row = limit; row > top;) {
        const auto cut = std::find_if(stacking_.begin(), stacking_.end(), [&](const Control* control) {
            const RECT& place = control->Bounds();
            return control->Visible() && place.top < row && row < place.bottom && place.bottom - place.top <= limit - top &&
                   place.left < area.right && area.left < place.right;
        });
        if (cut == stacking_.end()) return row;
        row = (*cut)->Bounds().top;  // above the control it would cut
    }
    return limit;
}

void Form::OnPaint() {
    const winapi::ScopedPaint paint(Handle());
    PaintInBands(paint.Get(), paint.Area());
}

}  // namespace kestrix::ui
