#pragma once

#include "net/OctetsStream.h"

#include <cstdint>

namespace GNET
{

// Marshals the referenced variable in the compact unsigned form; the variable must outlive
// this object.
class CompactUINT : public Marshal
{
public:
    explicit CompactUINT(uint32_t& value) : m_value(value)
    {
    }

    OctetsStream& marshal(OctetsStream& stream) const override
    {
        return stream.compact_uint32(m_value);
    }

    OctetsStream& unmarshal(OctetsStream& stream) override
    {
        return stream.uncompact_uint32(m_value);
    }

private:
    uint32_t& m_value;
};

} // namespace GNET
