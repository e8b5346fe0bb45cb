#include "core/base/SGAutoreleasePoolManager.h"
#include "core/director/SGDirector.h"
#include "core/draw_nodes/SGDrawNode.h"
#include "core/grid_nodes/SGGrid3DEffects.h"
#include "core/layers/SGScene.h"
#include "support/frames_per_second.h"
#include "support/headless_bench_gl.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

using namespace engine2d;

namespace
{

constexpr int kWidth = 480;
constexpr int kHeight = 320;

enum Effect
{
    kNone,
    kWaves,
    kRipple
};

// A full-window picture on a headless 480 × 320 view, drawn plainly or through a 32 × 24 grid
// that a wave or ripple effect moves every frame.
class GridScene
{
public:
    bool setUp(Effect effect)
    {
        m_director = directorOnHeadlessView(kWidth, kHeight);
        if (m_director == nullptr)
        {
            return false;
        }
        m_director->setProjection(kSGDirectorProjection2D);
        SGScene* scene = SGScene::create();
        SGDrawNode* picture = SGDrawNode::create();
        const SGPoint corners[] = {{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}};
        picture->drawPolygon(corners, 4, {0.2f, 0.6f, 1, 1}, 0, {});
        picture->drawDot(SGPoint(240, 160), 100, {1, 0.5f, 0, 1});
        scene->addChild(picture);
        const SGSize grid(32, 24);
        if (effect == kWaves)
        {
            scene->runAction(SGWaves3D::create(1000, grid, 50, 20));
        }
        else if (effect == kRipple)
        {
            scene->runAction(SGRipple3D::create(1000, grid, SGPoint(240, 160), 240, 40, 80));
        }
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
    SGDirector* m_director = nullptr;
};

// The frame rate with a full-screen wave and ripple beside the plain picture as the baseline,
// measured in turn in the same process: the ratios hold on a busy machine.
void gridEffectsAgainstPlainFrame(benchmark::State& state)
{
    double plain = 0.0;
    double waves = 0.0;
    double ripple = 0.0;
    for (auto _ : state)
    {
        plain = framesPerSecond<GridScene>(kNone);
        waves = framesPerSecond<GridScene>(kWaves);
        ripple = framesPerSecond<GridScene>(kRipple);
    }
    if (plain <= 0.0 || waves <= 0.0 || ripple <= 0.0)
    {
        state.SkipWithError("no headless GL surface");
        return;
    }
    state.counters["plain_fps"] = plain;
    state.counters["waves_over_plain"] = waves / plain;
    state.counters["ripple_over_plain"] = ripple / plain;
}
BENCHMARK(gridEffectsAgainstPlainFrame)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
