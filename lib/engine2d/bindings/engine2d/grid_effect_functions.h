#pragma once

#include "core/math/SGPoint.h"

namespace engine2d
{

// The two-number form of setPosition of the lens, ripple and twirl effects.
template <typename Effect> void setEffectPositionXY(Effect* effect, float x, float y)
{
    effect->setPosition(SGPoint(x, y));
}

} // namespace engine2d
