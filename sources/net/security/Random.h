#pragma once

#include "net/security/Security.h"

namespace GNET
{

// Fills bytes from the kernel's random source.
class Random : public Security
{
public:
    Random() : Security(kRandom)
    {
    }

    // Overwrites every byte with random bytes. Throws Security::Exception, with the bytes
    // zeroed, when the kernel gives none: a key must never be built from predictable bytes.
    Octets& Update(Octets& data) override;

    Pointer Clone() const override
    {
        return Pointer(new Random(*this));
    }
};

} // namespace GNET
