// The window benchmark's particle frame (20 additive emitters of 1,000 particles on a 960 × 640
// view) drawn headless, first with the C library's heap defaults, then with the heap kept as the
// Linux main loop keeps it. The GL driver allocates and frees its vertex and binning buffers
// every frame; with the defaults that memory goes back to the kernel and is faulted in again.
// The setting cannot be undone, so this comparison has a binary of its own, and its two cases
// run in that order.
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/layers/SGScene.h"
#include "core/particle_nodes/particle_presets.h"
#include "core/platform/linux/heap_settings.h"
#include "support/headless_bench_gl.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

namespace
{

using namespace engine2d;

bool isHeapKept = false;

// Emitters that stay full: each emits its 1,000 particles over their two-second life.
SGScene* additiveEmitters()
{
    SGScene* scene = SGScene::create();
    for (int i = 0; i < 20; ++i)
    {
        SGParticleGalaxy* system = SGParticleGalaxy::createWithTotalParticles(1000);
        system->setLife(2);
        system->setLifeVar(0);
        system->setEmissionRate(500);
        system->setStartSize(16);
        system->setStartSizeVar(8);
        system->setBlendAdditive(true);
        system->setPosition(SGPoint(96.0f + 192.0f * static_cast<float>(i % 5),
                                    80.0f + 160.0f * static_cast<float>(i / 5)));
        for (int step = 0; step < 25; ++step)
        {
            system->update(0.1f);
        }
        scene->addChild(system);
    }
    return scene;
}

// range(0) is 1 with the heap kept. Real time: the driver draws on its own threads.
void particleFrameHeap(benchmark::State& state)
{
    const bool wantsHeapKept = state.range(0) != 0;
    if (isHeapKept && !wantsHeapKept)
    {
        state.SkipWithError("the heap is kept already; the library defaults run first");
        return;
    }
    if (wantsHeapKept && !isHeapKept)
    {
        keepHeapForFrameLoop();
        isHeapKept = true;
    }
    SGDirector* director = directorOnHeadlessView(960, 640);
    if (director == nullptr)
    {
        state.SkipWithError("no headless GL surface");
        return;
    }
    director->setProjection(kSGDirectorProjection2D);
    director->runWithScene(additiveEmitters());
    director->frameTick();
    for (auto _ : state)
    {
        director->frameTick();
        glFinish();
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    director->end();
    director->frameTick();
    SGAutoreleasePoolManager::purgeSharedManager();
}
BENCHMARK(particleFrameHeap)
    ->ArgName("heap_kept")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
