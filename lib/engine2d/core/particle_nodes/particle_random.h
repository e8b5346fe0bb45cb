#pragma once

#include <cstdlib>

namespace engine2d
{

// A variance factor in [-1, 1): rand() × 2^-31 × 2 − 1 in single precision. One rand() call,
// so seeding the C library's generator repeats the particles of a system.
inline float randomMinus1To1()
{
    return static_cast<float>(std::rand()) * 4.656613e-10f * 2.0f - 1.0f;
}

} // namespace engine2d
