#pragma once

#include "core/base/sg_color.h"
#include "core/layers/SGBlendProtocol.h"

namespace engine2d
{

// Draws a triangle strip of count vertices, two floats of position and one colour each,
// with the shader cache's position-and-colour program under the current projection and
// model-view matrices, blended with the blend function; counts one draw call. Needs a
// current GL context.
void drawPositionColorStrip(const float* positions, const sgColor4F* colors, int count,
                            const sgBlendFunc& blendFunc);

} // namespace engine2d
