#include "core/actions/SGActionManager.h"

#include "core/actions/SGEaseRateAction.h"
#include "core/actions/SGFadeTo.h"
#include "core/actions/SGMoveTo.h"
#include "core/actions/SGRepeatForever.h"
#include "core/actions/SGRotateBy.h"
#include "core/actions/SGSequence.h"
#include "core/actions/back_eases.h"
#include "core/actions/sine_eases.h"
#include "core/base/SGArray.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/math/ease_curves.h"
#include "core/node/SGNode.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace engine2d;

namespace
{

constexpr int kNodes = 10000;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kStepSeconds = 0.5f;

std::vector<SGNode*> makeNodes()
{
    std::vector<SGNode*> nodes;
    for (int i = 0; i < kNodes; ++i)
    {
        auto* node = new SGNode();
        node->setPosition(static_cast<float>(i % 100), static_cast<float>(i / 100));
        nodes.push_back(node);
    }
    return nodes;
}

void releaseNodes(const std::vector<SGNode*>& nodes)
{
    for (SGNode* node : nodes)
    {
        node->release();
    }
}

// A move, a rotation and a fade one after the other, each eased, looping for ever.
SGAction* easedSequence(int index)
{
    auto* steps = SGArray::create();
    const float x = static_cast<float>(index % 100);
    steps->addObject(SGEaseInOut::create(SGMoveTo::create(kStepSeconds, SGPoint(x + 50, 10)), 2));
    steps->addObject(SGEaseSineOut::create(SGRotateBy::create(kStepSeconds, 90)));
    steps->addObject(SGEaseBackIn::create(SGFadeTo::create(kStepSeconds, 64)));
    return SGRepeatForever::create(SGSequence::create(steps));
}

// One frame of the action manager over 10k nodes, each running its eased sequence. Items are
// nodes.
void easedSequencesPerFrame(benchmark::State& state)
{
    auto* manager = new SGActionManager();
    std::vector<SGNode*> nodes = makeNodes();
    for (int i = 0; i < kNodes; ++i)
    {
        manager->addAction(easedSequence(i), nodes[i], false);
    }
    SGAutoreleasePoolManager::sharedManager()->pop();
    for (auto _ : state)
    {
        manager->update(kFrameSeconds);
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
    manager->release();
    releaseNodes(nodes);
}
BENCHMARK(easedSequencesPerFrame)->Unit(benchmark::kMicrosecond);

// The baseline: the same eased property writes on the same nodes, done by hand in a loop
// that keeps its own clock. The difference is what the actions cost. Items are nodes.
void handEasedWritesPerFrame(benchmark::State& state)
{
    std::vector<SGNode*> nodes = makeNodes();
    float elapsed = 0.0f;
    for (auto _ : state)
    {
        elapsed += kFrameSeconds;
        const float cycle = std::fmod(elapsed, 3 * kStepSeconds);
        const int step = static_cast<int>(cycle / kStepSeconds);
        const float t = (cycle - step * kStepSeconds) / kStepSeconds;
        for (int i = 0; i < kNodes; ++i)
        {
            SGNode* node = nodes[i];
            if (step == 0)
            {
                const float x = static_cast<float>(i % 100);
                node->setPosition(x + 50 * easeRateInOut(t, 2), 10);
            }
            else if (step == 1)
            {
                node->setRotation(90 * easeSineOut(t));
            }
            else
            {
                node->setOpacity(static_cast<uint8_t>(255 - 191 * easeBackIn(t)));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
    releaseNodes(nodes);
}
BENCHMARK(handEasedWritesPerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
