/*
 * Measures the arithmetic behind node transforms: affine concatenation, 4 × 4 multiplication, and
 * a push, multiply and pop on the matrix stack. The first two feed each result into the next step,
 * so no iteration can be computed ahead of the one before it.
 */
#include "core/math/Mat4.h"
#include "core/math/SGAffineTransform.h"
#include "core/math/matrix_stacks.h"

#include <benchmark/benchmark.h>

using namespace engine2d;

namespace
{

// One node's transform step: the parent's transform concatenated with the child's.
void concatAffineTransforms(benchmark::State& state)
{
    // A pure rotation, as 0.8² + 0.6² = 1, so endless concatenation does not make the scale grow.
    const SGAffineTransform child = makeAffineTransform(0.8f, 0.6f, -0.6f, 0.8f, 12.0f, -7.0f);
    SGAffineTransform parent = identityAffineTransform;
    for (auto _ : state)
    {
        // The qualifier is needed: unqualified, the name would find this benchmark function.
        parent = engine2d::concatAffineTransforms(child, parent);
        benchmark::DoNotOptimize(parent);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(concatAffineTransforms);

void multiplyMatrices(benchmark::State& state)
{
    Mat4 m;
    for (int i = 0; i < 16; ++i)
    {
        m.m[i] = 0.25f * static_cast<float>(i % 5) + 0.5f;
    }
    Mat4 accumulated;
    mat4Identity(&accumulated);
    for (auto _ : state)
    {
        mat4Multiply(&accumulated, &accumulated, &m);
        benchmark::DoNotOptimize(accumulated);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(multiplyMatrices);

// What every visited node costs on the model-view stack.
void pushMultiplyPop(benchmark::State& state)
{
    // Starts from a fresh stack, whatever ran earlier in the process.
    matrixStackFreeAll();
    matrixStackSetMode(kMatrixModeModelView);
    Mat4 nodeTransform;
    affineTransformToGL(makeAffineTransform(1.0f, 0.0f, 0.0f, 1.0f, 3.0f, 4.0f), &nodeTransform);
    for (auto _ : state)
    {
        matrixStackPush();
        matrixStackMultiply(&nodeTransform);
        benchmark::ClobberMemory();
        // Balances the push, so the depth stays constant over any number of iterations.
        matrixStackPop();
    }
    state.SetItemsProcessed(state.iterations());
    matrixStackFreeAll();
}
BENCHMARK(pushMultiplyPop);

} // namespace
