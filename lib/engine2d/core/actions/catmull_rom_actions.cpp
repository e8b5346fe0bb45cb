/*
 * Builds cardinal splines with the tension fixed at 0.5; running and copying them is left to the
 * cardinal spline classes.
 */
#include "core/actions/catmull_rom_actions.h"

namespace engine2d
{

SGCatmullRomTo* SGCatmullRomTo::create(float duration, SGPointArray* points)
{
    return createSpline<SGCatmullRomTo>(duration, points, kSGCatmullRomTension);
}

SGCatmullRomBy* SGCatmullRomBy::create(float duration, SGPointArray* points)
{
    return createSpline<SGCatmullRomBy>(duration, points, kSGCatmullRomTension);
}

} // namespace engine2d
