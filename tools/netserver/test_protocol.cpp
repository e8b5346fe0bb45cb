#include "netserver/test_protocol.h"

#include "net/MarshalException.h"
#include "net/OctetsStream.h"

namespace netserver
{

const char* const kWelcomeText = "welcome to the table";

GNET::Octets encodeFrame(const Frame& frame)
{
    // Two compact numbers of at most five bytes each, then the payload: one allocation.
    GNET::Marshal::OctetsStream stream;
    stream.reserve(frame.payload.size() + 10);
    stream.compact_uint32(frame.type);
    stream << frame.payload;
    return stream.octets();
}

bool decodeFrame(GNET::Octets& bytes, Frame& frame)
{
    size_t frameBytes = 0;
    {
        // The stream shares the bytes: it goes before the erase, which would copy them all
        // while they are shared.
        GNET::Marshal::OctetsStream stream(bytes);
        try
        {
            uint32_t type = 0;
            GNET::Octets payload;
            stream.uncompact_uint32(type);
            stream >> payload;
            frame.type = type;
            frame.payload = payload;
        }
        catch (const GNET::Marshal::Exception&)
        {
            return false;
        }
        frameBytes = stream.position();
    }
    if (frameBytes == bytes.size())
    {
        bytes.clear();
    }
    else
    {
        bytes.erase(size_t(0), frameBytes);
    }
    return true;
}

GNET::Octets octetsPayload(const GNET::Octets& value)
{
    GNET::Marshal::OctetsStream stream;
    stream << value;
    return stream.octets();
}

bool readOctetsPayload(const GNET::Octets& payload, GNET::Octets& value)
{
    GNET::Marshal::OctetsStream stream(payload);
    try
    {
        stream >> value;
    }
    catch (const GNET::Marshal::Exception&)
    {
        return false;
    }
    return stream.remaining() == 0;
}

} // namespace netserver
