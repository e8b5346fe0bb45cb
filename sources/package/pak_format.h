#pragma once

#include "core/support/byte_order.h"

#include <cstddef>
#include <cstdint>

// On-disk layout of pak archives and diffs, and the result codes every pak operation returns.
// All integers in the file are big-endian and nothing is padded.
namespace pak
{

constexpr uint32_t kMagic = 0x5150414B;   // "QPAK"
constexpr uint32_t kVersion = 0x00312E30; // a zero byte, then "1.0"

constexpr uint32_t kHeaderBytes = 16;       // magic, length, version, index offset
constexpr uint32_t kEmptyPackageBytes = 20; // header and an entry count of 0
constexpr size_t kEntryFixedBytes = 19;     // flags, four 32-bit fields, 16-bit name length
constexpr size_t kMaxNameBytes = 256;

constexpr uint8_t kFlagFree = 0x01;
constexpr uint8_t kFlagCompressed = 0x02;
constexpr uint8_t kFlagInPackage = 0x04;

// Largest payload we allocate for, stored or inflated. Sizes come from files and downloads,
// so they are checked against this before any buffer is made.
constexpr int32_t kMaxPayloadBytes = 256 * 1024 * 1024;

// A free block taking a payload keeps its rest as a block of its own only from this size on;
// smaller rests stay inside the entry's allocation.
constexpr int32_t kMinSplitBytes = 1024;

// Result codes shared by the reader, the updater and the diff reader. Code 12 is not used.
constexpr int kResultOk = 0;
constexpr int kResultCannotOpen = 1;
constexpr int kResultBadMagic = 2;
constexpr int kResultBadLength = 3;
constexpr int kResultAlreadyOpen = 4;
constexpr int kResultReadFailed = 5;
constexpr int kResultWriteFailed = 6;
constexpr int kResultSeekFailed = 7;
constexpr int kResultFlushFailed = 8;
constexpr int kResultCloseFailed = 9;
constexpr int kResultNotFound = 10;
constexpr int kResultInflateFailed = 11;
constexpr int kResultCompressed = 13;

// The 16 header bytes: magic, length, version, index offset.
inline void encodeHeader(uint8_t* out, uint32_t magic, uint32_t length, uint32_t version,
                         uint32_t indexOffset)
{
    engine2d::writeBigEndian(out, magic, 4);
    engine2d::writeBigEndian(out + 4, length, 4);
    engine2d::writeBigEndian(out + 8, version, 4);
    engine2d::writeBigEndian(out + 12, indexOffset, 4);
}

} // namespace pak
