#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGObject.h"

#include <benchmark/benchmark.h>

using namespace engine2d;

namespace
{

// Autoreleases 100k objects and drains the pool, which destroys them: one frame's worth of
// temporary objects in a busy scene, many times over.
void BM_AutoreleasePoolDrain(benchmark::State& state)
{
    constexpr int kObjects = 100000;
    SGAutoreleasePoolManager* manager = SGAutoreleasePoolManager::sharedManager();
    manager->push();
    for (auto _ : state)
    {
        for (int i = 0; i < kObjects; ++i)
        {
            (new SGObject())->autorelease();
        }
        manager->pop();
    }
    SGAutoreleasePoolManager::purgeSharedManager();
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_AutoreleasePoolDrain)->Unit(benchmark::kMillisecond);

} // namespace
