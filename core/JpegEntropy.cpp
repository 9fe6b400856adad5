#include "core/JpegEntropy.h"

#include <algorithm>

namespace kestrix::jpeg {

namespace {

// DC values of 8-bit pictures lie within +-2047; a prediction beyond this is damage
// (and the bound keeps prediction times quantiser inside 32 bits).
constexpr int kPredictionLimit = 32767;

std::int32_t Dequantise(int value, int quant) { return value * quant; }

}  // namespace

void HuffmanDecoder::Build(const HuffmanCodes& codes) {
    std::uint32_t code = 0;  // the first code of the current length
    int index = 0;           // the index of its symbol
    fast.fill(0);
    symbols = codes.symbols;
    for (int length = 1; length <= 16; ++length) {
        const int count = codes.counts[length - 1];
        offset[length] = index - static_cast<int>(code);
        for (int i = 0; i < count && length <= kFastBits; ++i) {
            const std::uint32_t first = (code + i) << (kFastBits - length);
            const std::uint32_t last = (code + i + 1) << (kFastBits - length);
            const auto entry = static_cast<std::uint16_t>(length << 8 | codes.symbols[index + i]);
            std::fill(fast.begin() + first, fast.begin() + last, entry);
        }
        code += count;
        index += count;
        limit[length] = code << (16 - length);
        code <<= 1;
    }
}

EntropyDecoder::EntropyDecoder(const Frame& frame, std::span<const std::uint8_t> file)
    : pos_(file.data() + frame.scanBegin), end_(file.data() + frame.scanEnd) {
    std::array<bool, 4> dcBuilt{}, acBuilt{};
    componentCount_ = frame.componentCount;
    for (int c = 0; c < componentCount_; ++c) {
        const Component& component = frame.components[c];
        if (!dcBuilt[component.dcTable]) dc_[component.dcTable].Build(frame.dc[component.dcTable]);
        if (!acBuilt[component.acTable]) ac_[component.acTable].Build(frame.ac[component.acTable]);
        dcBuilt[component.dcTable] = acBuilt[component.acTable] = true;
        states_[c] = ComponentState{&dc_[component.dcTable], &ac_[component.acTable], frame.quant[component.quant].data(), 0};
    }
}

// Tops the bit buffer up to more than 56 bits. A marker (or the end of the data)
// is not passed: zero bits stand in for what follows, and are counted.
void EntropyDecoder::Fill() {
    while (count_ <= 56) {
        std::uint32_t byte = 0;
        if (pos_ < end_ && *pos_ != 0xFF) {
            byte = *pos_++;
        } else if (end_ - pos_ >= 2 && pos_[1] == 0) {
            byte = 0xFF;  // a coded 0xFF is followed by a stuffed zero byte
            pos_ += 2;
        } else {
            padded_ += 8;
        }
        bits_ |= static_cast<std::uint64_t>(byte) << (56 - count_);
        count_ += 8;
    }
}

// The next symbol of `table`, -1 for a code the table lacks. Needs 16 bits held.
int EntropyDecoder::Decode(const HuffmanDecoder& table) {
    const std::uint16_t entry = table.fast[bits_ >> (64 - kFastBits)];
    if (entry) {
        const int length = entry >> 8;
        bits_ <<= length;
        count_ -= length;
        return entry & 0xFF;
    }
    const auto code = static_cast<std::uint32_t>(bits_ >> 48);
    for (int length = kFastBits + 1; length <= 16; ++length) {
        if (code < table.limit[length]) {
            const int index = static_cast<int>(code >> (16 - length)) + table.offset[length];
            bits_ <<= length;
            count_ -= length;
            return table.symbols[static_cast<std::size_t>(index) & 0xFF];
        }
    }
    return -1;
}

// A value of `size` bits (1..16): its high bit set means positive, else it
// counts up from -(2^size - 1).
int EntropyDecoder::Receive(int size) {
    const auto raw = static_cast<int>(bits_ >> (64 - size));
    bits_ <<= size;
    count_ -= size;
    return raw >> (size - 1) ? raw : raw - (1 << size) + 1;
}

int EntropyDecoder::Block(int c, std::int32_t* coefficients) {
    ComponentState& state = states_[c];
    if (count_ < 32) Fill();
    const int dcSize = Decode(*state.dc);
    if (dcSize < 0 || dcSize > 11) return -1;
    const int prediction = state.prediction + (dcSize ? Receive(dcSize) : 0);
    if (prediction < -kPredictionLimit || prediction > kPredictionLimit) return -1;
    state.prediction = prediction;
    coefficients[0] = Dequantise(prediction, state.quant[0]);

    int last = 0;
    for (int k = 1; k < 64;) {
        if (count_ < 32) Fill();
        const int symbol = Decode(*state.ac);
        if (symbol < 0) return -1;
        const int run = symbol >> 4, size = symbol & 15;
        if (size == 0) {
            if (run != 15) break;  // end of block
            k += 16;               // sixteen zeros, always followed by more
            if (k > 63) return -1;
            continue;
        }
        k += run;
        if (k > 63 || size > 10) return -1;
        coefficients[kZigzag[k]] = Dequantise(Receive(size), state.quant[k]);
        last = k++;
    }
    return padded_ > count_ ? -1 : last;  // the block needed bits past the data
}

// After the last block of an interval only the padding of its last byte is left,
// and the reader stands at the following marker.
bool EntropyDecoder::AtMarker() {
    Fill();
    if (padded_ > count_ || count_ - padded_ >= 8) return false;
    while (end_ - pos_ >= 2 && pos_[0] == 0xFF && pos_[1] == 0xFF) ++pos_;  // fill bytes
    return true;
}

bool EntropyDecoder::Restart() {
    if (!AtMarker()) return false;
    if (end_ - pos_ < 2 || pos_[0] != 0xFF || pos_[1] != 0xD0 + nextRestart_) return false;
    pos_ += 2;
    nextRestart_ = (nextRestart_ + 1) & 7;
    bits_ = 0;
    count_ = padded_ = 0;
    for (ComponentState& state : states_) state.prediction = 0;
    return true;
}

bool EntropyDecoder::Finished() {
    if (!AtMarker()) return false;
    while (pos_ < end_ && *pos_ == 0xFF) ++pos_;  // fill bytes before the closing marker
    return pos_ == end_;
}

}  // namespace kestrix::jpeg
