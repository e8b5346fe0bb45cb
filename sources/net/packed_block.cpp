/*
 * Builds and reads byte runs of little-endian elements. The append functions grow the caller's
 * block at its end, and the element type is stored nowhere, so a reader must pass the kind the
 * writer used. One width table drives number writing, counting and indexing, which keeps them in
 * step. Strings vary in size, so they are walked in order through a caller-held offset instead.
 */
#include "net/packed_block.h"

#include "core/support/byte_order.h"

#include <cstring>

namespace GNET
{

namespace
{

const unsigned char* bytesOf(const Octets& block)
{
    return static_cast<const unsigned char*>(block.begin());
}

void appendLittleEndian(Octets& block, uint64_t value, size_t width)
{
    unsigned char bytes[8];
    engine2d::writeLittleEndian(bytes, value, width);
    block.insert(block.end(), bytes, width);
}

} // namespace

size_t packedWidth(PackedElement kind)
{
    switch (kind)
    {
    case PackedElement::kInt8:
    case PackedElement::kUInt8:
        return 1;
    case PackedElement::kInt16:
    case PackedElement::kUInt16:
        return 2;
    case PackedElement::kInt32:
    case PackedElement::kUInt32:
    case PackedElement::kFloat:
        return 4;
    case PackedElement::kInt64:
    case PackedElement::kUInt64:
        return 8;
    case PackedElement::kString:
        break;
    }
    return 0;
}

void appendPackedInteger(Octets& block, PackedElement kind, int32_t value)
{
    // Sign extension first, so that the 8-byte forms carry the value's sign.
    const auto extended = static_cast<uint64_t>(static_cast<int64_t>(value));
    // Only the low bytes are kept: 300 as kUInt8 is 0x12C and is stored as 0x2C, or 44.
    appendLittleEndian(block, extended, packedWidth(kind));
}

void appendPackedFloat(Octets& block, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    appendLittleEndian(block, bits, sizeof bits);
}

bool appendPackedString(Octets& block, const void* text, size_t size)
{
    if (size > UINT32_MAX)
    {
        return false;
    }
    appendLittleEndian(block, size, 4);
    block.insert(block.end(), text, size);
    return true;
}

size_t packedCount(const Octets& block, PackedElement kind)
{
    const size_t width = packedWidth(kind);
    // The zero test keeps strings from dividing by zero; ten bytes of kInt32 count as 2.
    return width == 0 ? 0 : block.size() / width;
}

double packedNumberAt(const Octets& block, PackedElement kind, size_t index)
{
    const size_t width = packedWidth(kind);
    const uint64_t raw = engine2d::readLittleEndian(bytesOf(block) + index * width, width);
    switch (kind)
    {
    case PackedElement::kInt8:
        return static_cast<int8_t>(raw);
    case PackedElement::kInt16:
        return static_cast<int16_t>(raw);
    case PackedElement::kUInt8:
    case PackedElement::kUInt16:
        return static_cast<double>(raw);
    case PackedElement::kFloat:
    {
        const auto bits = static_cast<uint32_t>(raw);
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Takes the 32-bit and 64-bit kinds, so kUInt32 bytes FF FF FF FF read as -1.
    default:
        return static_cast<int32_t>(static_cast<uint32_t>(raw));
    }
}

bool readPackedString(const Octets& block, size_t& offset, const char*& text, size_t& size)
{
    const size_t total = block.size();
    // The offset is compared first because the unsigned subtraction would wrap if it lay past the
    // end.
    if (offset > total || total - offset < 4)
    {
        return false;
    }
    const uint64_t count = engine2d::readLittleEndian(bytesOf(block) + offset, 4);
    if (count > total - offset - 4)
    {
        return false;
    }
    // Points into the block without copying or adding a terminator, so the text lasts only as long
    // as the block's storage stays put.
    text = reinterpret_cast<const char*>(bytesOf(block)) + offset + 4;
    size = static_cast<size_t>(count);
    offset += 4 + size;
    return true;
}

} // namespace GNET
