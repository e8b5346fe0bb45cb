/*
 * One lazily built engine serves the whole process: seeding resets it and each draw advances it,
 * so every draw shifts the ones that follow.
 */
#include "core/grid_nodes/grid_random.h"

#include <random>

namespace engine2d
{

namespace
{

std::minstd_rand& generator()
{
    static std::minstd_rand engine;
    return engine;
}

} // namespace

int gridRandom()
{
    return static_cast<int>(generator()());
}

void gridSeedRandom(unsigned int seed)
{
    generator().seed(seed);
}

float gridRandomOffset(int range)
{
    if (range < 1)
    {
        return 0.0f;
    }
    // With range 3 the remainder is 0 to 5, giving -3 to 2.
    return static_cast<float>(gridRandom() % (range * 2) - range);
}

} // namespace engine2d
