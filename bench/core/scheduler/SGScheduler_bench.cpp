#include "core/scheduler/SGScheduler.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine2d;

namespace
{

constexpr int kTargets = 10000;

// A target with a per-frame update and a callback, each only counting.
class Counter : public SGObject
{
public:
    void update(float dt) override
    {
        ++updates;
    }

    void tick(float seconds)
    {
        ++ticks;
    }

    int updates = 0;
    int ticks = 0;
};

// One frame of the scheduler with 10k per-frame updates over three priorities and 10k
// timers, one per target, firing every frame. Items are updates plus timer firings.
void schedulerTick(benchmark::State& state)
{
    auto* scheduler = new SGScheduler();
    std::vector<Counter*> targets;
    for (int i = 0; i < kTargets; ++i)
    {
        auto* target = new Counter();
        scheduler->scheduleUpdateForTarget(target, i % 3 - 1, false);
        scheduler->scheduleCallback(scheduleCallbackOf(&Counter::tick), target, 0.0f, false);
        targets.push_back(target);
    }
    scheduler->update(1.0f / 60.0f); // starts the timers
    for (auto _ : state)
    {
        scheduler->update(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * kTargets * 2);
    scheduler->release();
    for (Counter* target : targets)
    {
        target->release();
    }
}
BENCHMARK(schedulerTick)->Unit(benchmark::kMicrosecond);

} // namespace
