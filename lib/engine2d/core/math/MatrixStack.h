#pragma once

#include "core/math/Mat4.h"

namespace engine2d
{

// A growable stack of matrices in one malloc block. top points at the last pushed matrix
// inside storage, null when the stack is empty. The record owns storage until
// matrixStackRelease.
struct MatrixStack
{
    int capacity = 0;
    int itemCount = 0;
    Mat4* top = nullptr;
    Mat4* storage = nullptr;
};

// Room for 30 matrices, none pushed. False, with the record left empty, when out of memory.
bool matrixStackCreate(MatrixStack* stack);
// Pushes a copy of matrix; the stack grows by 50 right after the push that fills it. False,
// with the stack unchanged, when it is full and cannot grow.
bool matrixStackPushCopy(MatrixStack* stack, const Mat4* matrix);
// Drops the top matrix. False, nothing changed, when the stack is empty.
bool matrixStackPopTop(MatrixStack* stack);
void matrixStackRelease(MatrixStack* stack);

} // namespace engine2d
