#pragma once

namespace GNET
{

// A value that knows its own wire form.
class Marshal
{
public:
    class Exception;
    class OctetsStream;

    // Appends the value to the stream.
    virtual OctetsStream& marshal(OctetsStream& stream) const = 0;
    // Reads the value from the stream's read position; throws Marshal::Exception when the
    // bytes run out or are malformed.
    virtual OctetsStream& unmarshal(OctetsStream& stream) = 0;
    virtual ~Marshal() = default;
};

} // namespace GNET
