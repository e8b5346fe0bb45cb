/*
 * Keeps three matrix stacks in one file-local object and applies each operation to the stack
 * selected as current. Operations that read or change a matrix build the stacks on first use, so
 * callers need no start-up call; popping and inspecting do not build them. After a free, the next
 * operation that sets up starts again from identity matrices with model-view current.
 */
#include "core/math/matrix_stacks.h"

#include "core/log/SGLog.h"

namespace engine2d
{

namespace
{

// current points at one of the three members of this same object, so a copy of the struct would
// still refer to the stacks of the original.
struct MatrixStacks
{
    MatrixStack modelView;
    MatrixStack projection;
    MatrixStack texture;
    MatrixStack* current = nullptr;
    bool isInitialised = false;
};

MatrixStacks stacks;

MatrixStack* stackForMode(unsigned int mode)
{
    switch (mode)
    {
    case kMatrixModeModelView:
        return &stacks.modelView;
    case kMatrixModeProjection:
        return &stacks.projection;
    case kMatrixModeTexture:
        return &stacks.texture;
    default:
        return nullptr;
    }
}

// Texture is the fallback answer, which holds because current is only ever set to one of the three
// stacks.
const char* stackName(const MatrixStack* stack)
{
    if (stack == &stacks.modelView)
    {
        return "model-view";
    }
    return stack == &stacks.projection ? "projection" : "texture";
}

// Builds the three stacks with an identity at the base of each, model-view current.
bool setUpStacks()
{
    if (stacks.isInitialised)
    {
        return true;
    }
    MatrixStack* all[] = {&stacks.modelView, &stacks.projection, &stacks.texture};
    Mat4 identity;
    mat4Identity(&identity);
    for (MatrixStack* stack : all)
    {
        // A failure on one stack releases all three and leaves isInitialised false, so the next
        // operation tries the whole set-up again.
        if (!matrixStackCreate(stack) || !matrixStackPushCopy(stack, &identity))
        {
            for (MatrixStack* built : all)
            {
                matrixStackRelease(built);
            }
            return false;
        }
    }
    stacks.current = &stacks.modelView;
    stacks.isInitialised = true;
    return true;
}

} // namespace

void matrixStackSetMode(unsigned int mode)
{
    if (!setUpStacks())
    {
        return;
    }
    // Looked up into a local first: assigning straight to current would leave it null after an
    // unknown mode, and the other operations use it unchecked.
    MatrixStack* stack = stackForMode(mode);
    if (stack == nullptr)
    {
        SGLogError("matrix stack: unknown mode 0x%x, current stack kept", mode);
        return;
    }
    stacks.current = stack;
}

void matrixStackPush()
{
    if (!setUpStacks())
    {
        return;
    }
    matrixStackPushCopy(stacks.current, stacks.current->top);
}

void matrixStackPop()
{
    if (!stacks.isInitialised)
    {
        SGLogError("matrix stack: pop before set-up ignored");
        return;
    }
    // At a count of 1 only the base is left. Refusing the pop keeps top usable for the load,
    // multiply and get operations, which do not check for an empty stack; at a count of 2 the pop
    // goes through and uncovers the base.
    if (stacks.current->itemCount <= 1)
    {
        SGLogError("matrix stack: pop of the %s stack's base matrix ignored",
                    stackName(stacks.current));
        return;
    }
    matrixStackPopTop(stacks.current);
}

void matrixStackLoadIdentity()
{
    if (!setUpStacks())
    {
        return;
    }
    mat4Identity(stacks.current->top);
}

void matrixStackMultiply(const Mat4* matrix)
{
    if (!setUpStacks())
    {
        return;
    }
    // The top is both the left operand and the destination, so mat4Multiply has to accept an
    // output that is also an input.
    mat4Multiply(stacks.current->top, stacks.current->top, matrix);
}

void matrixStackTranslate(float x, float y, float z)
{
    if (!setUpStacks())
    {
        return;
    }
    Mat4 translation;
    mat4Translation(&translation, x, y, z);
    // The translation is the right-hand factor, so it acts before what the top already holds: with
    // a scale of 2 on top, translating by (3, 0, 0) moves the origin to x = 6.
    mat4Multiply(stacks.current->top, stacks.current->top, &translation);
}

void matrixStackGet(unsigned int mode, Mat4* out)
{
    if (!setUpStacks())
    {
        return;
    }
    const MatrixStack* stack = stackForMode(mode);
    if (stack == nullptr)
    {
        SGLogError("matrix stack: unknown mode 0x%x, nothing read", mode);
        return;
    }
    mat4Assign(out, stack->top);
}

Mat4 matrixStackModelViewProjection()
{
    Mat4 projection;
    Mat4 modelView;
    matrixStackGet(kMatrixModeProjection, &projection);
    matrixStackGet(kMatrixModeModelView, &modelView);
    Mat4 result;
    // Model-view is on the right so that it reaches a point first. Both tops are fetched by mode,
    // so the current stack neither matters nor changes.
    mat4Multiply(&result, &projection, &modelView);
    return result;
}

void matrixStackFreeAll()
{
    matrixStackRelease(&stacks.modelView);
    matrixStackRelease(&stacks.projection);
    matrixStackRelease(&stacks.texture);
    stacks.current = nullptr;
    stacks.isInitialised = false;
}

const MatrixStack* matrixStackCurrent()
{
    return stacks.current;
}

} // namespace engine2d
