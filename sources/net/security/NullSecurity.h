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

    Security* Clone() const override
    {
        return new NullSecurity(*this);
    }
};

} // namespace GNET
