#include "net/security/ARCFour.h"

#include "net/security/Security.h"

#include <utility>

namespace GNET
{

ARCFour::ARCFour() : m_i(0), m_j(0)
{
    for (int i = 0; i < 256; ++i)
    {
        m_permutation[i] = static_cast<uint8_t>(i);
    }
}

void ARCFour::setKey(const void* key, size_t size)
{
    if (size == 0)
    {
        throw Security::Exception("rc4: empty key");
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(key);
    for (int i = 0; i < 256; ++i)
    {
        m_permutation[i] = static_cast<uint8_t>(i);
    }
    uint8_t j = 0;
    for (size_t i = 0; i < 256; ++i)
    {
        j = static_cast<uint8_t>(j + m_permutation[i] + bytes[i % size]);
        std::swap(m_permutation[i], m_permutation[j]);
    }
    m_i = 0;
    m_j = 0;
}

void ARCFour::apply(void* data, size_t size)
{
    uint8_t* bytes = static_cast<uint8_t*>(data);
    uint8_t i = m_i;
    uint8_t j = m_j;
    uint8_t* s = m_permutation;
    for (size_t n = 0; n < size; ++n)
    {
        i = static_cast<uint8_t>(i + 1);
        j = static_cast<uint8_t>(j + s[i]);
        std::swap(s[i], s[j]);
        bytes[n] ^= s[static_cast<uint8_t>(s[i] + s[j])];
    }
    m_i = i;
    m_j = j;
}

} // namespace GNET
