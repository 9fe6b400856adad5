// The segments of a baseline JPEG file, as its marker reader kept them
// (JpegMarkers.h), read into one frame: its size, components, tables and where its
// single scan's coded data lie. Everything a decoder relies on is checked here, so
// that the decoding loops only meet damaged coded data.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/JpegMarkers.h"

namespace kestrix::jpeg {

// A Huffman table as the file gives it: how many codes of each length 1..16, and
// their symbols in code order.
struct HuffmanCodes {
    bool defined = false;
    std::array<std::uint8_t, 16> counts{};
    std::array<std::uint8_t, 256> symbols{};
};

struct Component {
    int id = 0;
    int h = 1, v = 1;         // sampling factors
    int quant = 0;            // quantisation table 0..3
    int dcTable = 0, acTable = 0;
};

struct Frame {
    int width = 0, height = 0;
    int componentCount = 0;   // 1 (grey) or 3 (YCbCr)
    std::array<Component, 3> components{};
    // Quantisation values in zigzag order, the order of the coded coefficients.
    std::array<std::array<std::uint16_t, 64>, 4> quant{};
    std::array<HuffmanCodes, 4> dc{}, ac{};
    int restartInterval = 0;  // in MCUs, 0 for none
    // The coded data of the scan, up to the marker that ends it (restart markers
    // included).
    std::size_t scanBegin = 0, scanEnd = 0;

    int MaxH() const { return componentCount == 1 ? 1 : components[0].h; }
    int MaxV() const { return componentCount == 1 ? 1 : components[0].v; }
};

// The frame of a file this decoder takes (see JpegDecoder.h), else nullopt, from
// the file's markers as ReadMarkers gave them.
std::optional<Frame> ReadFrame(const Markers& markers, Bytes file);
// The same for a file whose markers are not read yet.
std::optional<Frame> ReadFrame(Bytes file);

}  // namespace kestrix::jpeg
