#include "core/base/SGAutoreleasePoolManager.h"
#include "core/config/SGConfiguration.h"
#include "core/director/SGDirector.h"
#include "core/layers/SGScene.h"

#include "support/headless_bench_gl.h"

#include <benchmark/benchmark.h>

using namespace engine2d;

namespace
{

constexpr int kNodes = 1000;

// The director's whole frame on a headless view with a scene of 1,000 plain nodes (ten
// branches of 99 leaves): delta time, scheduler, clear, visit, present, pool drain. Items
// are frames, so items per second is the frame rate.
void emptyFrame(benchmark::State& state)
{
    SGDirector* director = directorOnHeadlessView(480, 320);
    if (director == nullptr)
    {
        state.SkipWithError("no headless GL surface");
        return;
    }
    director->setProjection(kSGDirectorProjection2D);
    SGScene* scene = SGScene::create();
    for (int branchIndex = 0; branchIndex < 10; ++branchIndex)
    {
        SGNode* branch = SGNode::create();
        branch->setPosition(static_cast<float>(branchIndex * 40), 10.0f);
        for (int leafIndex = 0; leafIndex < kNodes / 10 - 1; ++leafIndex)
        {
            SGNode* leaf = SGNode::create();
            leaf->setPosition(static_cast<float>(leafIndex % 10), static_cast<float>(leafIndex));
            leaf->setContentSize(SGSize(4.0f, 4.0f));
            branch->addChild(leaf);
        }
        scene->addChild(branch);
    }
    director->runWithScene(scene);
    director->frameTick();

    for (auto _ : state)
    {
        director->frameTick();
    }
    state.SetItemsProcessed(state.iterations());

    director->end();
    director->frameTick();
    SGAutoreleasePoolManager::purgeSharedManager();
}
// Real time: the GL work runs on the driver's threads, outside this thread's CPU time.
BENCHMARK(emptyFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
