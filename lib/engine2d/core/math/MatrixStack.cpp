#include "core/math/MatrixStack.h"

#include "core/log/SGLog.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace engine2d
{

namespace
{

constexpr int kInitialCapacity = 30;
constexpr int kCapacityStep = 50;

// Moves the matrices into a block kCapacityStep larger. A failure keeps the old block.
bool growStack(MatrixStack* stack)
{
    if (stack->capacity > INT_MAX / static_cast<int>(sizeof(Mat4)) - kCapacityStep)
    {
        SGLogError("matrix stack: cannot grow past %d matrices", stack->capacity);
        return false;
    }
    const int capacity = stack->capacity + kCapacityStep;
    void* block = std::malloc(static_cast<size_t>(capacity) * sizeof(Mat4));
    if (block == nullptr)
    {
        SGLogError("matrix stack: out of memory growing to %d matrices", capacity);
        return false;
    }
    Mat4* storage = static_cast<Mat4*>(block);
    if (stack->itemCount > 0)
    {
        std::memcpy(storage, stack->storage, static_cast<size_t>(stack->itemCount) * sizeof(Mat4));
    }
    std::free(stack->storage);
    stack->storage = storage;
    stack->capacity = capacity;
    stack->top = stack->itemCount > 0 ? storage + stack->itemCount - 1 : nullptr;
    return true;
}

} // namespace

bool matrixStackCreate(MatrixStack* stack)
{
    *stack = MatrixStack();
    void* block = std::malloc(kInitialCapacity * sizeof(Mat4));
    if (block == nullptr)
    {
        SGLogError("matrix stack: out of memory creating %d matrices", kInitialCapacity);
        return false;
    }
    stack->storage = static_cast<Mat4*>(block);
    stack->capacity = kInitialCapacity;
    return true;
}

bool matrixStackPushCopy(MatrixStack* stack, const Mat4* matrix)
{
    // matrix may point into this stack's storage, which growing frees.
    const Mat4 copy = *matrix;
    // Normally the stack grew right after the previous push; this catches a growth that
    // failed then, and a record that was never created.
    if (stack->itemCount >= stack->capacity && !growStack(stack))
    {
        return false;
    }
    std::memcpy(stack->storage + stack->itemCount, &copy, sizeof(Mat4));
    stack->top = stack->storage + stack->itemCount;
    stack->itemCount += 1;
    if (stack->itemCount == stack->capacity)
    {
        // A failure here is retried by the next push.
        growStack(stack);
    }
    return true;
}

bool matrixStackPopTop(MatrixStack* stack)
{
    if (stack->itemCount <= 0)
    {
        return false;
    }
    stack->itemCount -= 1;
    stack->top = stack->itemCount > 0 ? stack->storage + stack->itemCount - 1 : nullptr;
    return true;
}

void matrixStackRelease(MatrixStack* stack)
{
    std::free(stack->storage);
    *stack = MatrixStack();
}

} // namespace engine2d
