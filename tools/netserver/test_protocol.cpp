#include "netserver/test_protocol.h"

#include "net/MarshalException.h"
#include "net/OctetsStream.h"

namespace netserver
{

const char* const kWelcomeText = "welcome to the table";

GNET::Octets encodeFrame(const Frame& frame)
{
    GNET::Octets out;
    encodeFrame(frame, out);
    return out;
}

void encodeFrame(const Frame& frame, GNET::Octets& out)
{
    // Two compact numbers of at most five bytes each, then the payload.
    GNET::Marshal::OctetsStream header;
    header.compact_uint32(frame.type);
    header.compact_uint32(static_cast<uint32_t>(frame.payload.size()));
    out.clear();
    out.reserve(header.size() + frame.payload.size());
    out.insert(out.end(), header.begin(), header.size());
    out.insert(out.end(), frame.payload.begin(), frame.payload.size());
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
            // A read that throws has changed nothing: the payload is read in place, so that a
            // payload no one else holds keeps its room from frame to frame.
            uint32_t type = 0;
            stream.uncompact_uint32(type);
            stream >> frame.payload;
            frame.type = type;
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
