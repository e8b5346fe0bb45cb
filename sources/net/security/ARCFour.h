#pragma once

#include <cstddef>
#include <cstdint>

namespace GNET
{

// The RC4 stream cipher state: the published key schedule and generator, with no key-stream
// bytes discarded.
class ARCFour
{
public:
    ARCFour();

    // Runs the key schedule and restarts the generator. Throws Security::Exception for an
    // empty key, which has no schedule.
    void SetKey(const void* key, size_t size);
    // XORs every byte with the next key-stream byte.
    void Apply(void* data, size_t size);

private:
    uint8_t m_permutation[256];
    uint8_t m_i;
    uint8_t m_j;
};

} // namespace GNET
