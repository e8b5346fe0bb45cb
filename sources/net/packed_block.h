#pragma once

#include "net/Octets.h"

#include <cstddef>
#include <cstdint>

namespace GNET
{

// Packed blocks: the body of one marshalled Octets holding a run of elements of one type,
// little-endian, as the scripts exchange whole tables. Integers take 1, 2, 4 or 8 bytes (the
// 8-byte forms carry a sign-extended 32-bit value), floats their 4-byte bit pattern, and a
// string a 4-byte byte count followed by its bytes.
enum class PackedElement
{
    kInt8,
    kUInt8,
    kInt16,
    kUInt16,
    kInt32,
    kUInt32,
    kInt64,
    kUInt64,
    kFloat,
    kString,
};

// Bytes per element; 0 for strings, whose elements vary.
size_t packedWidth(PackedElement kind);

// Appends an integer element (any integer kind), truncated to the element's width.
void appendPackedInteger(Octets& block, PackedElement kind, int32_t value);
void appendPackedFloat(Octets& block, float value);
// False, appending nothing, when the text is too long for its 4-byte count.
bool appendPackedString(Octets& block, const void* text, size_t size);

// Number of whole elements in a block of a fixed-width kind (a trailing part is ignored).
size_t packedCount(const Octets& block, PackedElement kind);
// The element at index (below packedCount) as a script sees it: 8-bit and 16-bit unsigned
// kinds unsigned, every wider integer as its low 32 bits taken as signed.
double packedNumberAt(const Octets& block, PackedElement kind, size_t index);
// Reads the string element at offset and moves offset past it. False, offset unchanged,
// when the count or the bytes run past the end of the block.
bool readPackedString(const Octets& block, size_t& offset, const char*& text, size_t& size);

} // namespace GNET
