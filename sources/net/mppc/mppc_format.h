#pragma once

#include <cstddef>
#include <cstdint>

namespace GNET
{

// Both sides keep the last 8192 bytes and restart at the history start together, after a
// block that ends exactly at the history's end.
constexpr size_t kMppcHistorySize = 8192;

// Bit codes, most significant bit first. A literal below 0x80 is its 8 bits; one above is
// "10" and its low 7 bits. A copy is an offset code and a length code; the offset code of
// offset 0 ends a block and is followed by zero bits up to the byte boundary.
constexpr uint32_t kMppcHighLiteralPrefix = 0x100;  // 9 bits: 10xxxxxxx
constexpr uint32_t kMppcShortOffsetPrefix = 0x3C0;  // 10 bits: 1111 + 6, offsets 0-63
constexpr uint32_t kMppcMiddleOffsetPrefix = 0xE00; // 12 bits: 1110 + 8, offsets 64-319
constexpr uint32_t kMppcLongOffsetPrefix = 0xC000;  // 16 bits: 110 + 13, offsets 320-8511
constexpr uint32_t kMppcMiddleOffsetBase = 64;
constexpr uint32_t kMppcLongOffsetBase = 320;
constexpr uint32_t kMppcMinMatch = 3;
// A length L with 2^k <= L < 2^(k+1) is k - 1 one bits, a zero bit and the low k bits of L.
constexpr uint32_t kMppcMaxLengthBits = 12;
constexpr uint32_t kMppcMaxMatch = (1u << (kMppcMaxLengthBits + 1)) - 1;

} // namespace GNET
