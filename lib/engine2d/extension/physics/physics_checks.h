#pragma once

#include <cmath>
#include <initializer_list>

namespace engine2d
{

// Chipmunk's debug build aborts when a body's state stops being finite, so values that reach
// positions, velocities, forces, angles or the solver are checked first.
inline bool allFinite(std::initializer_list<float> values)
{
    for (float value : values)
    {
        if (!std::isfinite(value))
        {
            return false;
        }
    }
    return true;
}

} // namespace engine2d
