// Reads a configuration table of arbitrary bytes field by field, in an order the input picks:
// the first byte gives the number of fields, the next bytes choose them, the rest is the table.
#include "app/FileOctetsStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace
{

constexpr size_t kMaxFields = 16;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    const size_t wanted = data[0] % kMaxFields;
    const size_t fieldCount = wanted < size - 1 ? wanted : size - 1;
    const uint8_t* fields = data + 1;
    const size_t tableSize = size - 1 - fieldCount;
    engine2d::ByteBuffer table = engine2d::ByteBuffer::allocate(tableSize);
    if (!table.empty())
    {
        std::memcpy(table.data(), fields + fieldCount, tableSize);
    }
    FileOctetsStream stream(
        ConfigTableSource{app::ConfigFile::fromBytes(std::move(table)), 0, false});
    for (size_t i = 0; i < fieldCount; ++i)
    {
        switch (fields[i] % 8)
        {
        case 0:
            stream.unmarshal_int8();
            break;
        case 1:
            stream.unmarshal_int16();
            break;
        case 2:
            stream.unmarshal_int32();
            break;
        case 3:
            stream.unmarshal_float();
            break;
        case 4:
            stream.unmarshal_double();
            break;
        case 5:
            stream.unmarshal_bool();
            break;
        case 6:
        {
            // A string never outgrows the table by more than the zero padding allowed.
            const size_t length = stream.unmarshal_string().size();
            if (length > tableSize && length > FileOctetsStream::kMaxPaddedStringBytes)
            {
                std::abort();
            }
            break;
        }
        default:
            stream.uncompact_uint32();
            break;
        }
    }
    return 0;
}
