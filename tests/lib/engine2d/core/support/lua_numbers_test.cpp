/*
 * Tests the conversions from a Lua number to integers and float with values that a plain cast
 * leaves undefined: NaN, the infinities and numbers outside the target's range.
 */
#include "core/support/lua_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{

TEST(LuaNumbers, EveryDoubleConvertsToADefinedValue)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
    struct Case
    {
        double value;
        int32_t asInt;       // saturates
        uint32_t asUnsigned; // saturates
        uint8_t asByte;      // low bits of the saturated 32-bit value
        uint32_t low32Bits;  // wraps
    };
    // Fractions are cut toward zero, so -3.9 gives -3. The byte comes from the signed result: -1
    // gives 255, although the unsigned conversion gives 0, and 4294967295 gives the low byte of
    // 0x7FFFFFFF. Wrapping is modulo 2^32, so the results for 1e20 and -1e20 add up to 2^32.
    const Case cases[] = {
        {-3.9, -3, 0, 253, 4294967293u},
        {-1, -1, 0, 255, 4294967295u},
        {256, 256, 256, 0, 256},
        {4294967295.0, kIntMax, 4294967295u, 255, 4294967295u},
        {1e20, kIntMax, 4294967295u, 255, 1661992960u},
        {-1e20, kIntMin, 0, 0, 2632974336u},
        {nan, 0, 0, 0, 0},
        {inf, kIntMax, 4294967295u, 255, 0},
        {-inf, kIntMin, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(engine2d::luaNumberTo<int32_t>(c.value), c.asInt);
        EXPECT_EQ(engine2d::luaNumberTo<uint32_t>(c.value), c.asUnsigned);
        EXPECT_EQ(engine2d::luaNumberTo<uint8_t>(c.value), c.asByte);
        EXPECT_EQ(engine2d::luaNumberLow32Bits(c.value), c.low32Bits);
    }
    EXPECT_EQ(engine2d::luaNumberTo<int64_t>(1e300), std::numeric_limits<int64_t>::max());
    // A double beyond the float range becomes an infinity of the same sign.
    EXPECT_EQ(engine2d::luaNumberToFloat(1e300), HUGE_VALF);
    EXPECT_EQ(engine2d::luaNumberToFloat(-1e300), -HUGE_VALF);
    EXPECT_EQ(engine2d::luaNumberToFloat(0.5), 0.5f);
}

} // namespace
