#pragma once

#include "core/base/sg_color.h"
#include "core/layers/SGBlendProtocol.h"

namespace engine2d
{

// Draws a triangle strip of count vertices, two floats of position and one colour each,
// under the current projection and model-view matrices with the blend function, and counts
// one draw call. Needs a current GL context. It keeps one small position-and-colour program
// of its own until the shader cache provides the engine's programs.
void drawPositionColorStrip(const float* positions, const sgColor4F* colors, int count,
                            const sgBlendFunc& blendFunc);

// Deletes the program; the next draw builds it again. Needs the context it was built in.
void purgePositionColorProgram();

} // namespace engine2d
