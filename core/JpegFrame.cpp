/*
 * Builds a Frame from the segments ReadMarkers kept, walking them in file order and giving nullopt
 * at the first thing the decoder does not take. Tables are copied into the frame as they come, so
 * a later one with the same id replaces an earlier one. The scan header closes the walk: the frame
 * header and the tables it names must have been seen by then. ScanEnd and OnlyTablesFollow then
 * place the coded data and rule out further scans.
 */
#include "core/JpegFrame.h"

#include <cstring>

#include "core/PictureHeaders.h"

namespace kestrix::jpeg {

namespace {

// Big-endian: the bytes 01 2C give 300. There is no bounds check, so callers compare the length
// first.
int U16(Bytes b, std::size_t at) { return b[at] << 8 | b[at + 1]; }

// What the markers before the scan said about colours.
struct ColourMarkers {
    bool jfif = false;
    int adobeTransform = -1;  // -1: no Adobe marker
};

// One segment may hold several tables, each an id byte and then 64 or 128 value bytes, so the last
// table must end exactly at the segment's end.
bool ReadQuantTables(Bytes s, Frame& frame, std::array<bool, 4>& defined) {
    std::size_t at = 0;
    while (at < s.size()) {
        const int precision = s[at] >> 4, id = s[at] & 15;
        const std::size_t bytes = precision == 0 ? 64 : 128;
        // The subtraction cannot wrap because at is below s.size() here; the id is checked before
        // it indexes the four tables.
        if (precision > 1 || id > 3 || s.size() - at - 1 < bytes) return false;
        for (int k = 0; k < 64; ++k) {
            const std::size_t i = at + 1 + (precision ? 2 * k : k);
            frame.quant[id][k] = static_cast<std::uint16_t>(precision ? U16(s, i) : s[i]);
        }
        defined[id] = true;
        at += 1 + bytes;
    }
    return true;
}

// A table whose codes would not fit their lengths cannot be decoded.
bool CodesFit(const HuffmanCodes& codes) {
    std::uint32_t next = 0;  // the first free code of the current length
    for (int length = 1; length <= 16; ++length) {
        next = (next << 1) + codes.counts[length - 1];
        // Equality passes: two codes of length 1 use up the space (2 of 2), and one more of length
        // 2 gives 2 * 2 + 1 = 5 > 4 and fails. HuffmanDecoder::Build relies on this, since its
        // fills could otherwise run past the fast table.
        if (next > (1u << length)) return false;
    }
    return true;
}

bool ReadHuffmanTables(Bytes s, Frame& frame) {
    std::size_t at = 0;
    while (at < s.size()) {
        if (s.size() - at < 17) return false;
        const int tableClass = s[at] >> 4, id = s[at] & 15;
        if (tableClass > 1 || id > 3) return false;
        HuffmanCodes codes;
        std::size_t total = 0;
        for (int i = 0; i < 16; ++i) total += codes.counts[i] = s[at + 1 + i];
        // More than 256 symbols would overrun codes.symbols in the copy below.
        if (total > 256 || s.size() - at - 17 < total || !CodesFit(codes)) return false;
        std::memcpy(codes.symbols.data(), s.data() + at + 17, total);
        codes.defined = true;
        (tableClass == 0 ? frame.dc : frame.ac)[id] = codes;
        at += 17 + total;
    }
    return true;
}

bool SamplingTaken(const Frame& frame) {
    if (frame.componentCount == 1) return true;
    const Component& y = frame.components[0];
    for (int i = 1; i < 3; ++i)
        if (frame.components[i].h != 1 || frame.components[i].v != 1) return false;
    return y.h <= 2 && y.v <= 2;
}

bool ReadFrameHeader(Bytes s, Frame& frame) {
    if (s.size() < 6 || s[0] != 8) return false;
    frame.height = U16(s, 1);
    frame.width = U16(s, 3);
    frame.componentCount = s[5];
    if (frame.componentCount != 1 && frame.componentCount != 3) return false;
    // Six fixed bytes and three per component: 9 for grey, 15 for three components.
    if (s.size() != 6 + 3 * static_cast<std::size_t>(frame.componentCount)) return false;
    const auto width = static_cast<std::uint64_t>(frame.width), height = static_cast<std::uint64_t>(frame.height);
    if (width == 0 || height == 0 || headers::TooBig(width, height)) return false;
    for (int i = 0; i < frame.componentCount; ++i) {
        Component& c = frame.components[i];
        c.id = s[6 + 3 * i];
        c.h = s[7 + 3 * i] >> 4;
        c.v = s[7 + 3 * i] & 15;
        c.quant = s[8 + 3 * i];
        if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4 || c.quant > 3) return false;
        for (int j = 0; j < i; ++j)
            if (frame.components[j].id == c.id) return false;
    }
    // A single component is coded block by block whatever its factors say.
    if (frame.componentCount == 1) frame.components[0].h = frame.components[0].v = 1;
    return SamplingTaken(frame);
}

bool ReadScanHeader(Bytes s, Frame& frame, const std::array<bool, 4>& quantDefined) {
    const std::size_t count = frame.componentCount;
    if (s.size() != 4 + 2 * count || s[0] != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = frame.components[i];
        // Ids are compared by place, so the scan must list the components in the frame's order.
        if (s[1 + 2 * i] != c.id) return false;
        c.dcTable = s[2 + 2 * i] >> 4;
        c.acTable = s[2 + 2 * i] & 15;
        // The range tests stand first so that the table lookups stay inside their arrays; c.quant
        // was limited by ReadFrameHeader, which must therefore have run.
        if (c.dcTable > 3 || c.acTable > 3 || !frame.dc[c.dcTable].defined || !frame.ac[c.acTable].defined ||
            !quantDefined[c.quant])
            return false;
    }
    const std::size_t at = 1 + 2 * count;
    return s[at] == 0 && s[at + 1] == 63 && s[at + 2] == 0;  // all of each block, no approximation
}

// Three components are YCbCr unless the markers say RGB (or anything unusual).
bool ColoursTaken(const Frame& frame, const ColourMarkers& markers) {
    // A JFIF marker outranks an Adobe one, and grey passes whatever the markers say.
    if (frame.componentCount == 1 || markers.jfif) return true;
    if (markers.adobeTransform >= 0) return markers.adobeTransform == 1;
    const auto& c = frame.components;
    return !(c[0].id == 'R' && c[1].id == 'G' && c[2].id == 'B');
}

void ReadColourMarker(std::uint8_t marker, Bytes s, ColourMarkers& markers) {
    if (marker == 0xE0 && s.size() >= 5 && std::memcmp(s.data(), "JFIF\0", 5) == 0) markers.jfif = true;
    // The transform is the byte at index 11, hence the 12-byte minimum; a shorter segment is
    // ignored, not refused.
    if (marker == 0xEE && s.size() >= 12 && std::memcmp(s.data(), "Adobe", 5) == 0) markers.adobeTransform = s[11];
}

}  // namespace

std::optional<Frame> ReadFrame(const Markers& markers, Bytes b) {
    if (markers.fault != kOk || !markers.plain) return std::nullopt;
    Frame frame;
    ColourMarkers colours;
    std::array<bool, 4> quantDefined{};
    bool haveFrame = false;
    for (const auto& [marker, segment] : markers.segments) {
        bool ok = true;
        if (marker == 0xC0 || marker == 0xC1) {
            ok = !haveFrame && ReadFrameHeader(segment, frame);
            haveFrame = true;
        } else if (marker >= 0xC2 && marker <= 0xCF && marker != 0xC4) {
            ok = false;  // progressive, lossless, hierarchical or arithmetic coding
        } else if (marker == 0xC4) {
            ok = ReadHuffmanTables(segment, frame);
        } else if (marker == 0xDB) {
            ok = ReadQuantTables(segment, frame, quantDefined);
        } else if (marker == 0xDD) {
            ok = segment.size() == 2;
            // Read only when the length is 2; a later segment replaces the interval, and 0 turns
            // restarts off.
            if (ok) frame.restartInterval = U16(segment, 0);
        } else if (marker == 0xDA) {
            // The last segment: the markers end at the first scan.
            if (!haveFrame || !ReadScanHeader(segment, frame, quantDefined) || !ColoursTaken(frame, colours))
                return std::nullopt;
            frame.scanBegin = markers.scanBegin;
            frame.scanEnd = ScanEnd(b, frame.scanBegin);
            // A file without an end-of-image marker after the scan also fails here.
            if (!OnlyTablesFollow(b, frame.scanEnd)) return std::nullopt;
            return frame;
        } else if (marker == 0xDC || marker == 0xDE || marker == 0xDF) {
            ok = false;  // line counts and hierarchical markers
        } else {
            ReadColourMarker(marker, segment, colours);
        }
        if (!ok) return std::nullopt;
    }
    return std::nullopt;
}

// The frame keeps copies and offsets, no views into the segments, so the temporary Markers can go;
// the offsets count from the start of file.
std::optional<Frame> ReadFrame(Bytes file) { return ReadFrame(ReadMarkers(file), file); }

}  // namespace kestrix::jpeg
