/*
 * Three benchmarks time whole frames of a director on a headless view: shapes rebuilt every frame,
 * deeply nested stencil clips, and a subtree rendered into a texture. Each one describes its
 * content in a callback given to setUp, which draws a first frame before timing starts, so
 * one-time work of that frame stays out of the figures. The timed loops then end every pass with
 * frame(). tearDown belongs only after a successful setUp, since a failed one leaves no director
 * to end.
 */
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/director/SGDirector.h"
#include "core/draw_nodes/SGDrawNode.h"
#include "core/layers/SGScene.h"
#include "core/misc_nodes/SGClippingNode.h"
#include "core/misc_nodes/SGRenderTexture.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/textures/SGTexture2D.h"
#include "support/headless_bench_gl.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

using namespace engine2d;

namespace
{

constexpr int kSize = 512;

// A director on a headless 512 × 512 view running a scene that setUp fills; frame() draws
// one frame and waits for the GL to finish it.
class DrawnScene
{
public:
    bool setUp(const std::function<void(SGScene*)>& fill)
    {
        m_director = directorOnHeadlessView(kSize, kSize);
        if (m_director == nullptr)
        {
            return false;
        }
        m_director->setProjection(kSGDirectorProjection2D);
        SGScene* scene = SGScene::create();
        fill(scene);
        // The scene is filled before it runs, so the untimed first frame below already draws the
        // full content.
        m_director->runWithScene(scene);
        frame();
        return true;
    }

    void frame()
    {
        m_director->frameTick();
        glFinish();
    }

    void tearDown()
    {
        m_director->end();
        m_director->frameTick();
        SGAutoreleasePoolManager::purgeSharedManager();
    }

private:
    // Null until setUp succeeds; frame() and tearDown() use it unchecked.
    SGDirector* m_director = nullptr;
};

// The result is autoreleased, so the caller must hand it to an owner, such as a sprite, before the
// pool drains.
SGTexture2D* whiteTexture()
{
    const std::vector<unsigned char> pixels(16 * 16 * 4, 255);
    auto* texture = new SGTexture2D();
    texture->initWithImagePixels(pixels.data(), 16, 16, 8, true, true);
    texture->autorelease();
    return texture;
}

// Items are frames: 10k segments and 10k dots rebuilt and drawn every frame.
void drawNodeRedrawnPerFrame(benchmark::State& state)
{
    // Assigned by the callback while setUp runs; the scene then holds the node, and this plain
    // pointer serves until tearDown.
    SGDrawNode* node = nullptr;
    DrawnScene drawn;
    if (!drawn.setUp([&node](SGScene* scene)
                     {
                         node = SGDrawNode::create();
                         scene->addChild(node);
                     }))
    {
        state.SkipWithError("no headless GL surface");
        return;
    }
    const sgColor4F colour = {0.2f, 0.6f, 1.0f, 1.0f};
    for (auto _ : state)
    {
        // Without this the shapes would pile up, 20,000 more on each pass.
        node->clear();
        for (int i = 0; i < 10000; ++i)
        {
            const auto x = static_cast<float>(i % kSize);
            // Positions repeat after 512 steps, as 512 * 7 is a multiple of 512. For example, i =
            // 100 gives x = 100 and y = 700 % 512 = 188.
            const auto y = static_cast<float>((i * 7) % kSize);
            node->drawSegment(SGPoint(x, y), SGPoint(x + 20, y + 5), 1.5f, colour);
            node->drawDot(SGPoint(y, x), 2, colour);
        }
        drawn.frame();
    }
    state.SetItemsProcessed(state.iterations());
    drawn.tearDown();
}
BENCHMARK(drawNodeRedrawnPerFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Items are frames of 100 clipping nodes nested in one another, each with its own stencil;
// only the first seven clip, the rest draw plainly, as the stencil's bits run out.
void nestedStencilClips(benchmark::State& state)
{
    DrawnScene drawn;
    if (!drawn.setUp(
            [](SGScene* scene)
            {
                SGNode* parent = scene;
                for (int level = 0; level < 100; ++level)
                {
                    SGDrawNode* stencil = SGDrawNode::create();
                    // Radii shrink from 250 at level 0 to 52 at level 99, so every stencil lies
                    // inside the one before it.
                    stencil->drawDot(SGPoint(256, 256), static_cast<float>(250 - level * 2),
                                     sgColor4F{1, 1, 1, 1});
                    SGClippingNode* clip = SGClippingNode::create(stencil);
                    parent->addChild(clip);
                    // The next clip goes under this one, which makes a chain 100 deep instead of
                    // 100 siblings.
                    parent = clip;
                }
                SGSprite* sprite = SGSprite::createWithTexture(whiteTexture());
                // 16 texels * 32 = 512, the width of the view, so the sprite is larger than every
                // stencil.
                sprite->setScale(32);
                sprite->setPosition(SGPoint(256, 256));
                parent->addChild(sprite);
            }))
    {
        state.SkipWithError("no headless GL surface");
        return;
    }
    for (auto _ : state)
    {
        drawn.frame();
    }
    state.SetItemsProcessed(state.iterations());
    drawn.tearDown();
}
BENCHMARK(nestedStencilClips)->Unit(benchmark::kMillisecond)->UseRealTime();

// Items are frames: a 100-sprite subtree rendered into a 256 × 256 texture every frame.
void renderTextureOfSprites(benchmark::State& state)
{
    SGRenderTexture* texture = nullptr;
    SGNode* subtree = nullptr;
    DrawnScene drawn;
    if (!drawn.setUp(
            [&texture, &subtree](SGScene* scene)
            {
                texture = SGRenderTexture::create(256, 256);
                texture->setPosition(SGPoint(256, 256));
                scene->addChild(texture);
                subtree = SGNode::create();
                // The subtree never joins the scene, so this reference alone keeps it alive
                // between frames; the release after the loop balances it.
                subtree->retain();
                SGTexture2D* white = whiteTexture();
                for (int i = 0; i < 100; ++i)
                {
                    SGSprite* sprite = SGSprite::createWithTexture(white);
                    // Ten columns by ten rows, 25 apart: i = 37 lands at (183, 83), and the last
                    // sprite at (233, 233), still inside the 256 × 256 texture.
                    sprite->setPosition(SGPoint(static_cast<float>((i % 10) * 25 + 8),
                                                static_cast<float>((i / 10) * 25 + 8)));
                    subtree->addChild(sprite);
                }
            }))
    {
        state.SkipWithError("no headless GL surface");
        return;
    }
    for (auto _ : state)
    {
        // What is visited between begin and end goes into the texture, so this pass comes before
        // the frame that shows it.
        texture->beginWithClear(0, 0, 0, 0);
        subtree->visit();
        texture->end();
        drawn.frame();
    }
    state.SetItemsProcessed(state.iterations());
    subtree->release();
    drawn.tearDown();
}
BENCHMARK(renderTextureOfSprites)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
