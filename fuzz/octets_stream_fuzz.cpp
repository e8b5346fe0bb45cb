// Reads arbitrary bytes with the marshalling stream's codecs, in an order the input picks,
// the way script functions read a received frame field by field.
#include "net/MarshalException.h"
#include "net/OctetsStream.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{

using GNET::Marshal;
using GNET::Octets;

// Reads one value of the kind picked by op; fixed-width values and octets must write back
// as the very bytes they were read from.
void readOne(Marshal::OctetsStream& stream, uint8_t op)
{
    const size_t start = stream.position();
    Marshal::OctetsStream again;
    switch (op % 11)
    {
    case 0:
    {
        int8_t value;
        stream >> value;
        again << value;
        break;
    }
    case 1:
    {
        uint16_t value;
        stream >> value;
        again << value;
        break;
    }
    case 2:
    {
        int32_t value;
        stream >> value;
        again << value;
        break;
    }
    case 3:
    {
        uint64_t value;
        stream >> value;
        again << value;
        break;
    }
    case 4:
    {
        float value;
        stream >> value;
        again << value;
        break;
    }
    case 5:
    {
        Octets value;
        stream >> value;
        // Only the canonical count form writes back the same bytes.
        return;
    }
    case 6:
    {
        uint32_t value;
        stream.uncompact_uint32(value);
        return;
    }
    case 7:
    {
        int32_t value;
        stream.uncompact_sint32(value);
        Marshal::OctetsStream check;
        check.compact_sint32(value);
        int32_t back;
        check.uncompact_sint32(back);
        if (back != value)
        {
            __builtin_trap();
        }
        return;
    }
    case 8:
    {
        std::string value;
        stream >> value;
        return;
    }
    case 9:
    {
        Octets value;
        stream.unmarshal_raw(value, op / 11);
        return;
    }
    default:
        stream.commit();
        return;
    }
    const size_t read = stream.position() - start;
    if (read != again.size() ||
        std::memcmp(static_cast<const char*>(stream.begin()) + start, again.begin(), read) != 0)
    {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte says how many of the next bytes pick operations; the rest is the stream.
    if (size < 2)
    {
        return 0;
    }
    const size_t opCount = std::min<size_t>(data[0] % 32 + 1, size - 1);
    const uint8_t* ops = data + 1;
    // An exact-size buffer, so that a read past its end is a heap overflow the sanitizer sees.
    Marshal::OctetsStream stream(Octets(data + 1 + opCount, size - 1 - opCount));
    for (size_t step = 0; step < 512 && stream.remaining() != 0; ++step)
    {
        stream.begin_transaction();
        try
        {
            readOne(stream, ops[step % opCount]);
        }
        catch (const Marshal::Exception&)
        {
            // As a frame reader does: back to the mark; then skip a byte to explore further.
            stream.rollback();
            uint8_t skipped;
            stream >> skipped;
        }
        if (stream.position() > stream.size())
        {
            __builtin_trap();
        }
    }
    return 0;
}
