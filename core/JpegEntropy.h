// The Huffman-coded data of a baseline scan, block by block: coefficients read,
// dequantised and put in their natural (row by row) order, restart markers checked.
// Every fault of the data makes a call fail; none reads outside the scan.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/JpegFrame.h"

namespace kestrix::jpeg {

// The coefficient at each position of the zigzag order, as an index into a block
// stored row by row.
inline constexpr std::array<std::uint8_t, 64> kZigzag = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Codes up to this length are found with one lookup; longer ones by their length.
inline constexpr int kFastBits = 9;

struct HuffmanDecoder {
    // (length << 8) | symbol for every kFastBits-bit prefix that starts with a
    // short code; 0 for the prefixes of longer codes and of none.
    std::array<std::uint16_t, 1 << kFastBits> fast{};
    // limit[l]: one past the last code of length l, placed in the high bits of 16.
    std::array<std::uint32_t, 17> limit{};
    // The symbol of code c of length l is symbols[c + offset[l]].
    std::array<int, 17> offset{};
    std::array<std::uint8_t, 256> symbols{};

    void Build(const HuffmanCodes& codes);
};

class EntropyDecoder {
public:
    EntropyDecoder(const Frame& frame, std::span<const std::uint8_t> file);

    // The next block of component `c` into `coefficients` (64, row by row), which
    // must be all zero before: returns the zigzag index of its last coefficient
    // that is not zero (0 when only the DC term may be), or -1 for damaged data.
    int Block(int c, std::int32_t* coefficients);
    // Steps over the restart marker that must come next and starts a new interval.
    bool Restart();
    // True when the coded data ended exactly with the last block.
    bool Finished();

private:
    struct ComponentState {
        const HuffmanDecoder* dc = nullptr;
        const HuffmanDecoder* ac = nullptr;
        const std::uint16_t* quant = nullptr;
        int prediction = 0;
    };

    void Fill();
    int Decode(const HuffmanDecoder& table);
    int Receive(int size);
    bool AtMarker();

    std::array<HuffmanDecoder, 4> dc_{}, ac_{};
    std::array<ComponentState, 3> states_{};
    int componentCount_ = 0;
    const std::uint8_t* pos_;
    const std::uint8_t* end_;
    std::uint64_t bits_ = 0;  // the next bits, first in the highest bit
    int count_ = 0;           // bits held in bits_
    int padded_ = 0;          // zero bits among them put in after the data ran out
    int nextRestart_ = 0;
};

}  // namespace kestrix::jpeg
