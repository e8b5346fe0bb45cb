#pragma once

#include "net/security/Security.h"

namespace GNET
{

// The identity transform: sessions start with it in both directions.
class NullSecurity : public Security
{
public:
    NullSecurity() : Security(kNullSecurity)
    {
    }

    Octets& Update(Octets& data) override
    {
        return data;
    }

    void UpdateInto(void* data, size_t size, ByteSink& sink) override
    {
        sink.Write(data, size);
    }

    Pointer Clone() const override
    {
        return Pointer(new NullSecurity(*this));
    }
};

} // namespace GNET
