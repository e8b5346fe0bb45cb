#include "netserver/test_protocol.h"

#include "net/MarshalException.h"
#include "net/OctetsStream.h"

namespace netserver
{

const char* const kWelcomeText = "welcome to the table";

GNET::Octets encodeFrame(const Frame& frame)
{
    GNET::Marshal::OctetsStream stream;
    stream.compact_uint32(frame.type);
    stream << frame.payload;
    return stream.octets();
}

bool decodeFrame(GNET::Octets& bytes, Frame& frame)
{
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
    bytes.erase(size_t(0), stream.position());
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
