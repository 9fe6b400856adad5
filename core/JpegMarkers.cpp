/*
 * Walks a JPEG file's markers from the start of the image to the first scan header, keeping each
 * segment as a view into the caller's bytes, which must outlive the result. Positions follow one
 * convention: NextMarker returns the place just after the marker code, so the code is at pos - 1
 * and the length field at pos. ScanEnd and OnlyTablesFollow go on from where the coded data begin
 * and end, and DecodeFailure picks the error number once decoding has failed.
 */
#include "core/JpegMarkers.h"

#include <cstring>

#include "core/PictureHeaders.h"

namespace kestrix::jpeg {

namespace {

std::uint32_t U16(Bytes b, std::size_t at) { return b[at] << 8 | b[at + 1]; }

bool IsFrameMarker(std::uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }
bool IsRestart(std::uint8_t m) { return m >= 0xD0 && m <= 0xD7; }
bool IsStandalone(std::uint8_t m) { return m == 0x01 || IsRestart(m); }

// The start-of-frame segment without its length field, in the library's order of checks.
int CheckFrame(std::uint8_t marker, Bytes segment) {
    // Of the frame markers, C0, C1 and C2 get past this. The order of the tests decides which
    // number a file with several faults gets: 12-bit samples with height 0 give kEmptyImage, not
    // kBadPrecision.
    if (marker > 0xC2) return kSofUnsupported;
    if (segment.size() < 6) return kBadLength;
    const std::uint32_t height = U16(segment, 1), width = U16(segment, 3);
    const std::size_t components = segment[5];
    if (segment.size() != 6 + 3 * components) return kBadLength;
    if (height == 0 || width == 0 || components == 0) return kEmptyImage;
    if (headers::TooBig(width, height)) return kImageTooBig;
    if (segment[0] != 8) return kBadPrecision;
    if (components > 4) return kComponentCount;
    return kOk;
}

// The position after the next marker code, skipping stray bytes and fill bytes;
// b.size() + 1 when there is none. A stray byte (a stuffed zero among them) makes
// the file no plain one.
std::size_t NextMarker(Bytes b, std::size_t pos, bool& plain) {
    while (pos < b.size()) {
        if (b[pos] != 0xFF) plain = false;
        while (pos < b.size() && b[pos] != 0xFF) ++pos;
        while (pos < b.size() && b[pos] == 0xFF) ++pos;
        // FF 00 is no marker: the loop goes round again from the zero, which clears plain.
        if (pos < b.size() && b[pos] != 0x00) return pos + 1;
    }
    // A marker code in the last byte already gives b.size(), so "none" needs one more.
    return b.size() + 1;
}

Markers Fault(Markers& markers, int fault) {
    markers.fault = fault;
    // Moves the segments out instead of copying them, so the caller's Markers must not be used
    // afterwards.
    return std::move(markers);
}

}  // namespace

Markers ReadMarkers(Bytes b) {
    Markers m;
    if (b.empty()) return Fault(m, kInputEmpty);
    if (b.size() < 2 || b[0] != 0xFF || b[1] != 0xD8) return Fault(m, kNoSoi);
    bool frame = false;
    for (std::size_t pos = NextMarker(b, 2, m.plain); pos <= b.size();) {
        const std::uint8_t marker = b[pos - 1];
        if (marker == 0xD9) return Fault(m, kNoImage);
        if (marker == 0xD8) return Fault(m, kSoiDuplicate);
        if (IsStandalone(marker)) {
            if (IsRestart(marker)) m.plain = false;
            pos = NextMarker(b, pos, m.plain);
            continue;
        }
        if (pos + 2 > b.size()) return Fault(m, kNoImage);
        const std::size_t length = U16(b, pos);
        // The length counts its own two bytes, so 2 means an empty segment.
        if (length < 2) return Fault(m, kBadLength);
        if (pos + length > b.size()) return Fault(m, kNoImage);
        // Kept before it is judged, so after a fault the list may end with the faulty segment.
        const Segment& segment = m.segments.emplace_back(Segment{marker, b.subspan(pos + 2, length - 2)});
        if (marker == 0xDA) {
            if (!frame) return Fault(m, kSosNoSof);
            m.scanBegin = pos + length;
            return Fault(m, kOk);
        }
        if (IsFrameMarker(marker)) {
            if (frame) return Fault(m, kSofDuplicate);
            if (const int fault = CheckFrame(marker, segment.data)) return Fault(m, fault);
            frame = true;
            m.height = static_cast<int>(U16(segment.data, 1));
            m.width = static_cast<int>(U16(segment.data, 3));
        }
        pos = NextMarker(b, pos + length, m.plain);
    }
    return Fault(m, kNoImage);
}

std::size_t ScanEnd(Bytes b, std::size_t pos) {
    while (pos < b.size()) {
        const void* found = std::memchr(b.data() + pos, 0xFF, b.size() - pos);
        if (!found) return b.size();
        pos = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - b.data());
        if (pos + 1 >= b.size()) return b.size();
        const std::uint8_t next = b[pos + 1];
        // FF FF D9 ends at the second FF, so the first one stays in the coded data;
        // EntropyDecoder::Finished skips it.
        if (next == 0xFF) ++pos;                            // a fill byte
        else if (next == 0 || IsRestart(next)) pos += 2;
        else return pos;
    }
    return b.size();
}

bool OnlyTablesFollow(Bytes b, std::size_t pos) {
    while (pos + 1 < b.size()) {
        if (b[pos] != 0xFF) return false;
        const std::uint8_t marker = b[pos + 1];
        if (marker == 0xFF) { ++pos; continue; }
        if (marker == 0xD9) return true;
        const bool harmless = marker == 0xC4 || marker == 0xDB || marker == 0xDD || marker == 0xFE ||
                              (marker >= 0xE0 && marker <= 0xEF);
        if (!harmless || pos + 4 > b.size()) return false;
        const std::size_t length = U16(b, pos + 2);
        // The test above leaves at least four bytes from pos, so the subtraction cannot wrap.
        if (length < 2 || b.size() - pos - 2 < length) return false;
        pos += 2 + length;
    }
    return false;
}

// Looks at the last two bytes alone; a file shorter than that counts as cut off.
bool CutOff(Bytes b) { return b.size() < 2 || b[b.size() - 2] != 0xFF || b[b.size() - 1] != 0xD9; }

int DecodeFailure(Bytes b) { return CutOff(b) ? kInputEof : kNotImplemented; }

}  // namespace kestrix::jpeg
