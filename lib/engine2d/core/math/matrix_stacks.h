#pragma once

#include "core/math/Mat4.h"
#include "core/math/MatrixStack.h"

// The three process-wide matrix stacks (model-view, projection, texture) and the current one.
// Main (GL) thread only. Each stack keeps its base identity: set-up pushes it, pops never
// remove it.

namespace engine2d
{

// The mode values GL uses for its matrix modes.
constexpr unsigned int kMatrixModeModelView = 0x1700;
constexpr unsigned int kMatrixModeProjection = 0x1701;
constexpr unsigned int kMatrixModeTexture = 0x1702;

// Selects the stack for mode; any other value leaves the current stack as it was.
void matrixStackSetMode(unsigned int mode);
// Pushes a copy of the current top.
void matrixStackPush();
// Drops the current top; refused, with a log line, on a stack's last matrix or before set-up.
void matrixStackPop();
void matrixStackLoadIdentity();
// top = top × matrix.
void matrixStackMultiply(const Mat4* matrix);
// top = top × translation(x, y, z).
void matrixStackTranslate(float x, float y, float z);
// Copies the top of the stack for mode into out; any other mode leaves out untouched.
void matrixStackGet(unsigned int mode, Mat4* out);
// The top of the projection stack times the top of the model-view stack: where a point of the
// current model-view space lands in clip space.
Mat4 matrixStackModelViewProjection();
// Releases the three stacks; the next operation builds them afresh. Test fixtures call it to
// start from a clean state.
void matrixStackFreeAll();
// The current stack, for inspection; null before set-up.
const MatrixStack* matrixStackCurrent();

} // namespace engine2d
