/*
 * Times SGActionManager::update alone: nodes and actions are built before the timed loop and
 * released after it, so items per second reflects stepping only.
 */
#include "core/actions/SGActionManager.h"

#include "core/actions/SGScaleTo.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/node/SGNode.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine2d;

namespace
{

constexpr int kNodes = 5000;
constexpr int kActionsPerNode = 2;

// One frame of the action manager with 10k scale actions running on 5k nodes; none finishes.
// Items are action steps.
void actionManagerUpdate(benchmark::State& state)
{
    auto* manager = new SGActionManager();
    std::vector<SGNode*> nodes;
    for (int i = 0; i < kNodes; ++i)
    {
        auto* node = new SGNode();
        for (int j = 0; j < kActionsPerNode; ++j)
        {
            // At 1/60 s per update, 1.0e6 seconds spans about 60 million updates, which keeps the
            // workload constant across iterations.
            manager->addAction(SGScaleTo::create(1.0e6f, 2.0f), node, false);
        }
        nodes.push_back(node);
    }
    // Drained before timing, so objects autoreleased during setup don't linger through the
    // measured loop.
    SGAutoreleasePoolManager::sharedManager()->pop();
    for (auto _ : state)
    {
        manager->update(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * kNodes * kActionsPerNode);
    manager->release();
    for (SGNode* node : nodes)
    {
        node->release();
    }
}
BENCHMARK(actionManagerUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
