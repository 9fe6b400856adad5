// address_space.exe: holds 1 GB in blocks of 1600 x 1200 pixels (a screen at 200 %),
// as any 32-bit Windows program can: its user address space is 2 GB. Exit code 0
// when it holds them all, 1 when memory ran out first (how much it held is printed).
#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

int main() {
    constexpr std::size_t kBlockPixels = 1600 * 1200;
    constexpr std::size_t kBlocks = (1024u << 20) / (kBlockPixels * 4) + 1;
    std::vector<std::vector<std::uint32_t>> held;
    held.reserve(kBlocks);
    try {
        while (held.size() < kBlocks) held.emplace_back(kBlockPixels, 0u);
    } catch (const std::bad_alloc&) {
        std::printf("std::bad_alloc after %zu MB\n", held.size() * kBlockPixels * 4 >> 20);
        return 1;
    }
    std::printf("held %zu MB\n", held.size() * kBlockPixels * 4 >> 20);
    return 0;
}
