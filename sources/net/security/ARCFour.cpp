/*
 * Generates the RC4 key stream and XORs it over data in place. SetKey shuffles the 256-entry
 * permutation and resets both indices; Apply then advances permutation and indices with each byte,
 * so the result depends on every byte processed since the key was set. The same operation
 * enciphers and deciphers, provided both sides process the same number of bytes in the same order.
 */
#include "net/security/ARCFour.h"

#include "net/security/Security.h"

#include "core/support/byte_order.h"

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

void ARCFour::SetKey(const void* key, size_t size)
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
        // The key repeats to cover all 256 steps, and the cast wraps the sum modulo 256, keeping j
        // a valid index.
        j = static_cast<uint8_t>(j + m_permutation[i] + bytes[i % size]);
        std::swap(m_permutation[i], m_permutation[j]);
    }
    m_i = 0;
    m_j = 0;
}

void ARCFour::Apply(void* data, size_t size)
{
    uint8_t* bytes = static_cast<uint8_t*>(data);
    // Indices in full registers, and the data touched once per eight key-stream bytes: the
    // loop then waits only on the permutation's own loads and stores.
    unsigned i = m_i;
    unsigned j = m_j;
    uint8_t* s = m_permutation;
    const auto nextByte = [s, &i, &j]() -> uint64_t
    {
        i = (i + 1) & 0xFF;
        const unsigned si = s[i];
        j = (j + si) & 0xFF;
        const unsigned sj = s[j];
        s[i] = static_cast<uint8_t>(sj);
        s[j] = static_cast<uint8_t>(si);
        return s[(si + sj) & 0xFF];
    };
    size_t n = 0;
    // Comparing the remainder, not n + 8, cannot overflow.
    for (; size - n >= 8; n += 8)
    {
        uint64_t stream = 0;
        for (unsigned k = 0; k < 8; ++k)
        {
            // The first key-stream byte goes into the lowest bits, matching the little-endian read
            // below, so it meets the first data byte.
            stream |= nextByte() << (8 * k);
        }
        const uint64_t clear = engine2d::readLittleEndian64(bytes + n);
        engine2d::writeLittleEndian64(bytes + n, clear ^ stream);
    }
    for (; n < size; ++n)
    {
        bytes[n] ^= static_cast<uint8_t>(nextByte());
    }
    // Stored back so that the next call continues the stream where this one stopped.
    m_i = static_cast<uint8_t>(i);
    m_j = static_cast<uint8_t>(j);
}

} // namespace GNET
