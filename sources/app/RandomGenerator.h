#pragma once

#include <cstdint>

namespace app
{

// The scripts' seeded random numbers: a 48-bit linear congruential generator that gives the
// same sequence for the same seed on every machine. One process-wide instance serves all the
// script functions, which share its state. Main thread only.
class RandomGenerator
{
public:
    static RandomGenerator& shared();

    // The state a fresh process starts with (0, not scrambled by seeding).
    void reset();
    // Seeds from a script number: the fraction is dropped toward zero, values beyond the
    // 64-bit range are clamped and NaN counts as 0.
    void setSeed(double seed);

    int32_t nextInt();
    // From 0 to bound - 1; 0, leaving the state as it was, for a bound of 0 or less. The bound
    // is converted like the seed, clamped to the 32-bit range.
    int32_t nextIntWithLimit(double bound);
    int64_t nextLong();
    bool nextBoolean();
    // In [0, 1) with 24 random bits, in single precision.
    float nextFloat();
    // In [0, 1) with 53 random bits.
    double nextDouble();

private:
    // One step, then the top `bits` bits (1 to 32) of the new state as a signed value.
    int32_t next(int bits);

    uint64_t m_state = 0;
};

} // namespace app
