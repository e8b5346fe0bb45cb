/*
 * Pins the random generator to exact sequences, which match those of java.util.Random for the same
 * seeds. Each case seeds a new generator, runs a list of draws on it and compares the joined text.
 * The cases also cover seeds and bounds that do not fit the integer types.
 */
#include "app/RandomGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{

using app::RandomGenerator;

// The values a fresh generator seeded with `seed` gives for the calls, as text.
using Draw = std::function<std::string(RandomGenerator&)>;

// The draws share one generator and run in list order, so each result also depends on how much the
// earlier ones consumed.
std::string drawAfterSeed(double seed, const std::vector<Draw>& calls)
{
    RandomGenerator generator;
    generator.setSeed(seed);
    std::string text;
    for (const auto& call : calls)
    {
        text += (text.empty() ? "" : " ") + call(generator);
    }
    return text;
}

// 17 significant digits identify a double exactly, so a difference in the last bit shows up in the
// text.
std::string exact(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.17g", value);
    return text;
}

std::string nextInt(RandomGenerator& generator)
{
    return std::to_string(generator.nextInt());
}

// The bound is captured by value, as the returned function runs after this one has ended.
Draw withLimit(double bound)
{
    return [bound](RandomGenerator& generator)
    { return std::to_string(generator.nextIntWithLimit(bound)); };
}

TEST(RandomGenerator, GivesTheSameSequenceForTheSameSeedEverywhere)
{
    struct Case
    {
        const char* name;
        double seed;
        std::vector<Draw> calls;
        const char* expected;
    };
    const auto lng = [](RandomGenerator& g) { return std::to_string(g.nextLong()); };
    const auto boolean = [](RandomGenerator& g) { return std::to_string(g.nextBoolean()); };
    const auto flt = [](RandomGenerator& g) { return exact(g.nextFloat()); };
    const auto dbl = [](RandomGenerator& g) { return exact(g.nextDouble()); };
    // Draws from one seed are related. The first for seed 0 is -1155484576, or 3139482720
    // unsigned. Its top 31 bits are 1569741360, which modulo 10 gives 0, and its top 4 bits give
    // 11 for the bound 16. In the last case nextInt still returns that first value, which proves
    // that the refused bounds consumed nothing.
    const Case cases[] = {
        {"seed 0", 0, {nextInt, nextInt}, "-1155484576 -723955400"},
        {"seed 42", 42, {nextInt}, "-1170105035"},
        {"bound 10 rejects partial blocks",
         0,
         {withLimit(10), withLimit(10), withLimit(10), withLimit(10), withLimit(10)},
         "0 8 9 7 5"},
        {"power-of-two bound", 0, {withLimit(16), withLimit(16), withLimit(16)}, "11 13 3"},
        {"long", 0, {lng}, "-4962768465676381896"},
        {"boolean", 0, {boolean, boolean}, "1 1"},
        {"double", 0, {dbl}, "0.73096778737665702"},
        {"float, then double", 0, {flt, dbl}, "0.73096776008605957 0.83144098878706119"},
        // Seeds and bounds out of range are clamped, never converted with undefined results.
        {"huge seed is the largest", 1e300, {nextInt}, "1155099827"},
        {"tiny seed is the smallest", -1e300, {nextInt}, "-1155484576"},
        {"NaN seed is 0", std::nan(""), {nextInt}, "-1155484576"},
        {"fractions drop toward zero", 42.9, {nextInt}, "-1170105035"},
        {"huge bound is the largest", 7, {withLimit(1e12)}, "1569164236"},
        {"bounds of 0 or less draw nothing",
         0,
         {withLimit(-5), withLimit(0), withLimit(std::nan("")), nextInt},
         "0 0 0 -1155484576"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(drawAfterSeed(c.seed, c.calls), c.expected);
    }
}

TEST(RandomGenerator, AnUnseededGeneratorStartsFromStateZero)
{
    // No seed differs from seed 0: setSeed(0) leads to -1155484576 as the first value, while an
    // untouched generator gives 0.
    RandomGenerator generator;
    EXPECT_EQ(generator.nextInt(), 0);
    // reset() returns to the unseeded state, so the first value comes again.
    generator.reset();
    EXPECT_EQ(generator.nextInt(), 0);
}

} // namespace
