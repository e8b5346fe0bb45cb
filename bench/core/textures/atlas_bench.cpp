// Sprite-style load on the texture atlas: every quad moves each frame, then one draw call
// uploads and draws them all on the headless GL context.
#include "core/math/matrix_stacks.h"
#include "core/renderer/SGGLProgram.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureAtlas.h"
#include "support/headless_bench_gl.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

namespace
{

void BM_AtlasMoveAndDrawQuads(benchmark::State& state)
{
    // Creating the texture and the program needs a current GL context, so this comes first.
    engine2d::GLSurface* surface = engine2d::sharedBenchSurface();
    if (surface == nullptr || !surface->makeCurrent())
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    const auto count = static_cast<unsigned int>(state.range(0));
    const unsigned char white[4] = {255, 255, 255, 255};
    auto* texture = new engine2d::SGTexture2D();
    texture->initWithPixelData(white, engine2d::kSGTexture2DPixelFormat_RGBA8888, 1, 1,
                               engine2d::SGSize(1, 1));
    auto* atlas = new engine2d::SGTextureAtlas();
    atlas->initWithTexture(texture, count);
    texture->release();
    engine2d::SGGLProgram* program = engine2d::SGShaderCache::sharedShaderCache()->programForKey(
        engine2d::kSGShader_PositionTextureColor);

    float offset = 0.0f;
    for (auto _ : state)
    {
        // Steps from 0 to just above 0.5 and then starts again at 0, so the positions differ from
        // one frame to the next.
        offset = offset > 0.5f ? 0.0f : offset + 0.01f;
        for (unsigned int i = 0; i < count; ++i)
        {
            // A grid of 64 columns and 64 rows, 1/32 apart: quad 65 is in column 1, row 1, at x =
            // -0.96875 + offset, y = -0.96875. Rows wrap after 4096 quads, so 16384 quads lie four
            // deep on the same cells.
            const float x = -1.0f + static_cast<float>(i % 64) / 32.0f + offset;
            const float y = -1.0f + static_cast<float>(i / 64 % 64) / 32.0f;
            engine2d::sgQuad quad;
            quad.bl.vertices = {x, y, 0.0f};
            quad.tl.vertices = {x, y + 0.05f, 0.0f};
            quad.br.vertices = {x + 0.05f, y, 0.0f};
            quad.tr.vertices = {x + 0.05f, y + 0.05f, 0.0f};
            for (engine2d::sgQuadVertex* vertex : {&quad.tl, &quad.bl, &quad.tr, &quad.br})
            {
                vertex->colors = {255, 255, 255, 255};
            }
            atlas->setQuadAt(quad, i);
        }
        program->makeCurrent();
        program->applyBuiltinUniforms();
        atlas->drawAllQuads();
        // Waits until the GL work is done; otherwise an iteration could end with its drawing still
        // queued.
        glFinish();
    }
    // Items are quads, so the rates for both counts compare per quad.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
    atlas->release();
    // The program came from this cache and no reference to it was taken here, so it must not be
    // used after the purge.
    engine2d::SGShaderCache::purgeSharedShaderCache();
}
BENCHMARK(BM_AtlasMoveAndDrawQuads)->Arg(1000)->Arg(16384);

} // namespace
