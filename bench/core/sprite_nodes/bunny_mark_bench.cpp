#include "core/base/SGAutoreleasePoolManager.h"
#include "core/director/SGDirector.h"
#include "core/director/draw_call_count.h"
#include "core/layers/SGScene.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/sprite_nodes/SGSpriteBatchNode.h"
#include "core/sprite_nodes/SpriteQuadBatcher.h"
#include "core/textures/SGTexture2D.h"
#include "support/bouncing_points.h"
#include "support/headless_bench_gl.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

using namespace engine2d;
using engine2d_bench::BouncingPoints;

namespace
{

constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr int kBunnySize = 26;

// How the bunnies reach GL: one node each, drawn alone or batched automatically, or all
// below one sprite batch node.
enum class Drawing
{
    kEachAlone = 0,
    kEachBatchedAutomatically = 1,
    kBatchNode = 2,
};

// A director on a headless view of 960 × 640 with a scene of bouncing sprites, each moved
// every frame, drawn as the Drawing says.
class BunnyMark
{
public:
    bool setUp(int count, Drawing drawing)
    {
        m_director = directorOnHeadlessView(kWidth, kHeight);
        if (m_director == nullptr)
        {
            return false;
        }
        m_director->setProjection(kSGDirectorProjection2D);
        SGScene* scene = SGScene::create();
        SGTexture2D* texture = bunnyTexture();

        // One batch node holds every bunny, whatever their number.
        SpriteQuadBatcher::shared().setEnabled(drawing != Drawing::kEachAlone);
        SGSpriteBatchNode* batch = nullptr;
        if (drawing == Drawing::kBatchNode)
        {
            batch = SGSpriteBatchNode::createWithTexture(texture, static_cast<unsigned int>(count));
            scene->addChild(batch);
        }
        m_bunnies = std::make_unique<BouncingPoints>(count, kWidth, kHeight);
        m_sprites.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
        {
            SGSprite* sprite = SGSprite::createWithTexture(texture);
            sprite->setPosition(m_bunnies->x(i), m_bunnies->y(i));
            if (batch != nullptr)
            {
                batch->addChild(sprite);
            }
            else
            {
                scene->addChild(sprite);
            }
            m_sprites.push_back(sprite);
        }
        m_director->runWithScene(scene);
        frame();
        return true;
    }

    // Moves every bunny, then draws and presents one frame and waits for the GL to finish it.
    void frame()
    {
        m_bunnies->move();
        for (size_t i = 0; i < m_sprites.size(); ++i)
        {
            m_sprites[i]->setPosition(m_bunnies->x(i), m_bunnies->y(i));
        }
        drawCallCount = 0;
        m_director->frameTick();
        m_lastDrawCalls = drawCallCount;
        glFinish();
    }

    void tearDown()
    {
        m_sprites.clear();
        m_director->end();
        m_director->frameTick();
        SGAutoreleasePoolManager::purgeSharedManager();
        SpriteQuadBatcher::shared().setEnabled(true);
    }

    uint32_t lastDrawCalls() const
    {
        return m_lastDrawCalls;
    }

private:
    // A 26 × 26 opaque square with a lighter border, autoreleased.
    static SGTexture2D* bunnyTexture()
    {
        std::vector<unsigned char> pixels;
        for (int y = 0; y < kBunnySize; ++y)
        {
            for (int x = 0; x < kBunnySize; ++x)
            {
                const bool isEdge = x == 0 || y == 0 || x == kBunnySize - 1 || y == kBunnySize - 1;
                const unsigned char shade = isEdge ? 255 : 180;
                pixels.insert(pixels.end(), {shade, shade, 255, 255});
            }
        }
        auto* texture = new SGTexture2D();
        texture->initWithImagePixels(pixels.data(), kBunnySize, kBunnySize, 8, true, true);
        texture->autorelease();
        return texture;
    }

    SGDirector* m_director = nullptr;
    std::unique_ptr<BouncingPoints> m_bunnies;
    std::vector<SGSprite*> m_sprites;
    uint32_t m_lastDrawCalls = 0;
};

// Items are frames, so items per second is the frame rate at range(0) sprites; range(1) is
// the Drawing.
void bunnyMark(benchmark::State& state)
{
    BunnyMark mark;
    if (!mark.setUp(static_cast<int>(state.range(0)), static_cast<Drawing>(state.range(1))))
    {
        state.SkipWithError("no headless GL surface");
        return;
    }
    for (auto _ : state)
    {
        mark.frame();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["draw_calls_per_frame"] = mark.lastDrawCalls();
    state.counters["sprites"] = static_cast<double>(state.range(0));
    mark.tearDown();
}
// Real time: the GL work runs on the driver's threads, outside this thread's CPU time.
BENCHMARK(bunnyMark)
    ->ArgNames({"sprites", "drawing"})
    ->ArgsProduct({{1000, 10000, 50000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Frames per second over a fixed run of frames, after one frame to settle.
double measureFramesPerSecond(int count, Drawing drawing, uint32_t& drawCalls)
{
    constexpr int kFrames = 20;
    BunnyMark mark;
    if (!mark.setUp(count, drawing))
    {
        return 0.0;
    }
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i)
    {
        mark.frame();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    drawCalls = mark.lastDrawCalls();
    mark.tearDown();
    return kFrames / elapsed.count();
}

// The most sprites that still draw at 60 frames per second: doubling from 100 until a count
// misses, then bisection to within 2 %.
void bunnyMarkLimitAt60Fps(benchmark::State& state)
{
    constexpr double kTarget = 60.0;
    constexpr int kMostSprites = 1 << 20;
    const auto drawing = static_cast<Drawing>(state.range(0));
    int best = 0;
    uint32_t drawCalls = 0;
    for (auto _ : state)
    {
        uint32_t calls = 0;
        int low = 0;
        int high = 100;
        while (high <= kMostSprites && measureFramesPerSecond(high, drawing, calls) >= kTarget)
        {
            low = high;
            drawCalls = calls;
            high *= 2;
        }
        while (low > 0 && high - low > low / 50)
        {
            const int middle = low + (high - low) / 2;
            if (measureFramesPerSecond(middle, drawing, calls) >= kTarget)
            {
                low = middle;
                drawCalls = calls;
            }
            else
            {
                high = middle;
            }
        }
        best = low;
    }
    state.counters["max_sprites_at_60fps"] = best;
    state.counters["draw_calls_per_frame"] = drawCalls;
}
BENCHMARK(bunnyMarkLimitAt60Fps)
    ->ArgName("drawing")
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// 10,000 sprites of one node each, drawn alone and batched automatically in the same run,
// with a batch node as the yardstick: the ratios are the speed-up of automatic batching and
// how near it comes to the batch node.
void bunnyMarkAutomaticBatchingSpeedUp(benchmark::State& state)
{
    constexpr int kSprites = 10000;
    double alone = 0.0;
    double automatic = 0.0;
    double batchNode = 0.0;
    uint32_t aloneCalls = 0;
    uint32_t automaticCalls = 0;
    uint32_t batchNodeCalls = 0;
    for (auto _ : state)
    {
        alone = measureFramesPerSecond(kSprites, Drawing::kEachAlone, aloneCalls);
        automatic =
            measureFramesPerSecond(kSprites, Drawing::kEachBatchedAutomatically, automaticCalls);
        batchNode = measureFramesPerSecond(kSprites, Drawing::kBatchNode, batchNodeCalls);
    }
    if (alone <= 0.0 || batchNode <= 0.0)
    {
        state.SkipWithError("no headless GL surface");
        return;
    }
    state.counters["fps_alone"] = alone;
    state.counters["fps_automatic"] = automatic;
    state.counters["fps_batch_node"] = batchNode;
    state.counters["draw_calls_alone"] = aloneCalls;
    state.counters["draw_calls_automatic"] = automaticCalls;
    state.counters["speed_up"] = automatic / alone;
    state.counters["of_batch_node"] = automatic / batchNode;
}
BENCHMARK(bunnyMarkAutomaticBatchingSpeedUp)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
