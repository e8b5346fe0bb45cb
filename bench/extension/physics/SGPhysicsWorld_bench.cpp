#include "extension/physics/SGPhysicsWorld.h"

#include "core/base/SGAutoreleasePoolManager.h"
#include "extension/physics/SGPhysicsBody.h"

#include <benchmark/benchmark.h>

using namespace engine2d;

namespace
{

constexpr int kBodies = 2000;
constexpr float kBoxSize = 600.0f;

// A closed box of four static walls with 2,000 circles and boxes dropped in a grid, so the
// space is full of resting and sliding contacts once it has settled.
SGPhysicsWorld* buildCrowdedBox()
{
    SGPhysicsWorld* world = SGPhysicsWorld::create(0.0f, -300.0f);
    world->retain();
    SGPhysicsBody* walls = SGPhysicsBody::defaultStaticBody(world);
    world->addBody(walls);
    const SGPoint corners[] = {SGPoint(0, 0), SGPoint(kBoxSize, 0), SGPoint(kBoxSize, kBoxSize * 2),
                               SGPoint(0, kBoxSize * 2)};
    for (int i = 0; i < 4; ++i)
    {
        walls->addSegmentShape(corners[i], corners[(i + 1) % 4], 4.0f);
    }
    const int perRow = 50;
    for (int i = 0; i < kBodies; ++i)
    {
        SGPhysicsBody* body = (i % 2 == 0) ? world->createCircleBody(1.0f, 5.0f, 0.0f, 0.0f)
                                           : world->createBoxBody(1.0f, 9.0f, 9.0f);
        body->setPosition(10.0f + static_cast<float>(i % perRow) * 11.5f,
                          10.0f + static_cast<float>(i / perRow) * 11.5f);
    }
    SGAutoreleasePoolManager::sharedManager()->pop();
    return world;
}

void BM_StepCrowdedBox(benchmark::State& state)
{
    SGPhysicsWorld* world = buildCrowdedBox();
    // Let the pile settle first, so the measured steps see steady contacts.
    for (int i = 0; i < 120; ++i)
    {
        world->step(1.0f / 60.0f);
    }
    for (auto _ : state)
    {
        world->step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("steps per second = items_per_second");
    world->release();
    SGAutoreleasePoolManager::purgeSharedManager();
}
BENCHMARK(BM_StepCrowdedBox)->Unit(benchmark::kMillisecond);

} // namespace
