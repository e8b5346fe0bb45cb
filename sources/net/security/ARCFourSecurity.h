#pragma once

#include "net/security/ARCFour.h"
#include "net/security/Security.h"

namespace GNET
{

// RC4 over every byte that passes, in order; the clients' output transform after login.
class ARCFourSecurity : public Security
{
public:
    ARCFourSecurity() : Security(kARCFourSecurity)
    {
    }

    void SetParameter(const Octets& key) override
    {
        m_cipher.SetKey(key.begin(), key.size());
    }

    Octets& Update(Octets& data) override
    {
        m_cipher.Apply(data.begin(), data.size());
        return data;
    }

    void UpdateInto(void* data, size_t size, ByteSink& sink) override
    {
        m_cipher.Apply(data, size);
        sink.Write(data, size);
    }

    Pointer Clone() const override
    {
        return Pointer(new ARCFourSecurity(*this));
    }

private:
    ARCFour m_cipher;
};

} // namespace GNET
