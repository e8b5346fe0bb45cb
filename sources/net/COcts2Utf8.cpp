/*
 * Reads the octets as byte pairs, low byte first, into a stack array of UTF-16 units and passes
 * those to utf16ToUtf8.
 */
#include "net/COcts2Utf8.h"

#include "core/support/byte_order.h"
#include "net/MarshalException.h"
#include "net/text_conversion.h"

namespace GNET
{

COcts2Utf8& COcts2Utf8::getInstance()
{
    static COcts2Utf8 instance;
    return instance;
}

std::string COcts2Utf8::toUtf8(const Octets& octets) const
{
    const size_t size = octets.size();
    if (size % 2 != 0 || size > kMaxBytes)
    {
        throw Marshal::Exception();
    }
    // Holds 1024 units, so the size check above has to stay ahead of the loop.
    char16_t units[kMaxBytes / 2];
    const unsigned char* bytes = static_cast<const unsigned char*>(octets.begin());
    for (size_t i = 0; i < size / 2; ++i)
    {
        units[i] = static_cast<char16_t>(engine2d::readLittleEndian(bytes + 2 * i, 2));
    }
    return utf16ToUtf8(units, size / 2);
}

} // namespace GNET
