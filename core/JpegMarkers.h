// The one reader of a JPEG file's markers: it walks them once, from the start of
// the image to its first scan, as the IJG library reads them (stray bytes and fill
// bytes skipped), and keeps every segment it passed. The header check takes its
// verdict, the picture's size comes from its frame header, and our own decoder
// reads its tables from the segments kept (JpegFrame.h): a load walks a file's
// markers once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kestrix::jpeg {

using Bytes = std::span<const std::uint8_t>;

// Error numbers of the IJG JPEG library (jerror.h of libjpeg 6.2, counted from
// JMSG_NOMESSAGE = 0), the numbers users see in "JPEG-Fehler #%d".
inline constexpr int kOk = 0;                 // JMSG_NOMESSAGE
inline constexpr int kBadLength = 11;         // JERR_BAD_LENGTH
inline constexpr int kBadPrecision = 15;      // JERR_BAD_PRECISION
inline constexpr int kComponentCount = 26;    // JERR_COMPONENT_COUNT
inline constexpr int kEmptyImage = 32;        // JERR_EMPTY_IMAGE
inline constexpr int kImageTooBig = 41;       // JERR_IMAGE_TOO_BIG
inline constexpr int kInputEmpty = 42;        // JERR_INPUT_EMPTY
inline constexpr int kInputEof = 43;          // JERR_INPUT_EOF
inline constexpr int kNotImplemented = 47;    // JERR_NOTIMPL
inline constexpr int kNoImage = 51;           // JERR_NO_IMAGE
inline constexpr int kNoSoi = 53;             // JERR_NO_SOI
inline constexpr int kSofDuplicate = 58;      // JERR_SOF_DUPLICATE
inline constexpr int kSofUnsupported = 60;    // JERR_SOF_UNSUPPORTED
inline constexpr int kSoiDuplicate = 61;      // JERR_SOI_DUPLICATE
inline constexpr int kSosNoSof = 62;          // JERR_SOS_NO_SOF

// A marker segment: its marker code and its data, without the length field.
struct Segment {
    std::uint8_t marker = 0;
    Bytes data;
};

struct Markers {
    // kOk, or the number the IJG library gives for the same fault. The data ending
    // before the scan gives kNoImage, as the library reports it when its source
    // inserts the end marker at the end of the file. Only baseline, extended and
    // progressive Huffman frames of 8-bit samples with 1 to 4 components pass.
    int fault = kNoImage;
    // Every segment from the first after the start of the image up to the first
    // scan's header (the last one), in file order: complete only when fault is kOk.
    std::vector<Segment> segments;
    // The frame header's sample size, when fault is kOk.
    int width = 0, height = 0;
    // Each marker came right where the segment before it ended (fill bytes aside):
    // no stray bytes, no restart marker before the scan. Our decoder takes only such files.
    bool plain = true;
    // Where the first scan's coded data begin, when fault is kOk.
    std::size_t scanBegin = 0;
};

// Walks the markers up to the first scan.
Markers ReadMarkers(Bytes file);

// The end of the coded data from `pos`: the first marker other than a restart
// marker (stuffed zero bytes and fill bytes skipped); file.size() when there is none.
std::size_t ScanEnd(Bytes file, std::size_t pos);

// True when the segments from `pos` up to the end-of-image marker are only tables
// and comments: no other scan or frame follows.
bool OnlyTablesFollow(Bytes file, std::size_t pos);

// The number for a file whose markers passed but which no decoder took: a file cut
// off inside the scan (no end marker) gives kInputEof, anything else kNotImplemented.
int DecodeFailure(Bytes file);

// True when the file does not end with the end-of-image marker.
bool CutOff(Bytes file);

}  // namespace kestrix::jpeg
