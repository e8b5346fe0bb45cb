#pragma once

#include <cstddef>

namespace GNET
{

// Takes bytes in pieces, in order, where they were produced (a decoder's history, a read
// buffer); a piece is valid only during the call.
class ByteSink
{
public:
    virtual void Write(const void* bytes, size_t size) = 0;

protected:
    ~ByteSink() = default;
};

} // namespace GNET
