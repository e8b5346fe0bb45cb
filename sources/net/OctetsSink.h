#pragma once

#include "net/ByteSink.h"
#include "net/Octets.h"

#include <cstddef>

namespace GNET
{

// Appends every piece to one buffer.
class OctetsSink : public ByteSink
{
public:
    explicit OctetsSink(Octets& out) : m_out(out)
    {
    }

    void Write(const void* bytes, size_t size) override
    {
        m_out.insert(m_out.end(), bytes, size);
    }

private:
    Octets& m_out;
};

} // namespace GNET
