// Reads an arbitrary packed block as each element type, as the scripts' table unmarshalling
// does with what the server sends. The first byte picks the type. Every element read must
// lie inside the block, a failed string read must leave the offset where it was, and writing
// the elements again must give back the bytes they were read from.
#include "net/packed_block.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

void check(bool condition)
{
    if (!condition)
    {
        std::abort();
    }
}

void readStrings(const GNET::Octets& block)
{
    GNET::Octets rebuilt;
    size_t offset = 0;
    while (offset < block.size())
    {
        const size_t before = offset;
        const char* text = nullptr;
        size_t size = 0;
        if (!GNET::readPackedString(block, offset, text, size))
        {
            check(offset == before);
            break;
        }
        const auto* start = static_cast<const char*>(block.begin());
        check(text >= start + before + 4 && text + size <= start + block.size());
        check(offset == before + 4 + size);
        check(GNET::appendPackedString(rebuilt, text, size));
    }
    check(rebuilt.size() == offset);
    check(std::memcmp(rebuilt.begin(), block.begin(), offset) == 0);
}

void readNumbers(const GNET::Octets& block, GNET::PackedElement kind)
{
    const size_t width = GNET::packedWidth(kind);
    const size_t count = GNET::packedCount(block, kind);
    check(count * width <= block.size() && block.size() - count * width < width);
    for (size_t i = 0; i < count; ++i)
    {
        const double value = GNET::packedNumberAt(block, kind, i);
        GNET::Octets rebuilt;
        if (kind == GNET::PackedElement::kFloat)
        {
            if (std::isnan(value))
            {
                continue;
            }
            GNET::appendPackedFloat(rebuilt, static_cast<float>(value));
        }
        else if (width <= 4)
        {
            check(value == std::trunc(value) && value >= INT32_MIN && value <= INT32_MAX);
            GNET::appendPackedInteger(rebuilt, kind, static_cast<int32_t>(value));
        }
        else
        {
            continue; // the 8-byte forms keep only their low half
        }
        check(std::memcmp(rebuilt.begin(), static_cast<const char*>(block.begin()) + i * width,
                          width) == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    const auto kind = static_cast<GNET::PackedElement>(data[0] % 10);
    const GNET::Octets block(data + 1, size - 1);
    if (kind == GNET::PackedElement::kString)
    {
        readStrings(block);
    }
    else
    {
        readNumbers(block, kind);
    }
    return 0;
}
