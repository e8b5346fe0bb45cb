/*
 * Steps one 48-bit state and cuts every result from its top bits through next. A long or a double
 * takes two steps, a bounded integer none, one or several, so the values a caller sees depend on
 * the order and kind of all earlier calls.
 */
#include "app/RandomGenerator.h"

#include "core/support/lua_numbers.h"

#include <limits>

namespace app
{

namespace
{

constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xBULL;
constexpr uint64_t kMask = (1ULL << 48) - 1;

} // namespace

RandomGenerator& RandomGenerator::shared()
{
    static RandomGenerator generator;
    return generator;
}

void RandomGenerator::reset()
{
    m_state = 0;
}

void RandomGenerator::setSeed(double seed)
{
    const auto bits = static_cast<uint64_t>(engine2d::luaNumberTo<int64_t>(seed));
    m_state = (bits ^ kMultiplier) & kMask;
}

int32_t RandomGenerator::next(int bits)
{
    m_state = (m_state * kMultiplier + kIncrement) & kMask;
    // For 32 bits the shift is 16 and the state's top bit becomes the sign; with fewer bits the
    // result is never negative.
    return static_cast<int32_t>(static_cast<uint32_t>(m_state >> (48 - bits)));
}

int32_t RandomGenerator::nextInt()
{
    return next(32);
}

int32_t RandomGenerator::nextIntWithLimit(double bound)
{
    const int32_t n = engine2d::luaNumberTo<int32_t>(bound);
    if (n <= 0)
    {
        return 0;
    }
    if ((n & (n - 1)) == 0)
    {
        // A power of two takes the draw's high bits without a redraw: for n = 8 this equals the
        // draw shifted right by 28. The product needs 64 bits.
        return static_cast<int32_t>((static_cast<int64_t>(n) * next(31)) >> 31);
    }
    // Draws that fall into the last, partial block of n values are redrawn, so every result
    // is equally likely: such a draw makes r - v + (n - 1) overflow 32 bits.
    int32_t r = 0;
    int32_t v = 0;
    do
    {
        r = next(31);
        v = r % n;
    } while (static_cast<int64_t>(r) - v + (n - 1) > std::numeric_limits<int32_t>::max());
    return v;
}

int64_t RandomGenerator::nextLong()
{
    const auto high = static_cast<uint64_t>(static_cast<uint32_t>(next(32))) << 32;
    // The low half is sign-extended, so a negative one takes 1 from the high half when added.
    const auto low = static_cast<uint64_t>(static_cast<int64_t>(next(32)));
    return static_cast<int64_t>(high + low);
}

bool RandomGenerator::nextBoolean()
{
    return next(1) != 0;
}

float RandomGenerator::nextFloat()
{
    return static_cast<float>(next(24)) / static_cast<float>(1 << 24);
}

double RandomGenerator::nextDouble()
{
    // The first draw gives the upper 26 of 53 bits; separate statements fix which draw comes
    // first.
    const int64_t high = static_cast<int64_t>(next(26)) << 27;
    return static_cast<double>(high + next(27)) * (1.0 / static_cast<double>(1ULL << 53));
}

} // namespace app
