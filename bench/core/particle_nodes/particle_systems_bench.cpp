#include "core/base/SGAutoreleasePoolManager.h"
#include "core/director/SGDirector.h"
#include "core/director/draw_call_count.h"
#include "core/layers/SGScene.h"
#include "core/particle_nodes/SGParticleBatchNode.h"
#include "core/particle_nodes/SGParticleSystemQuad.h"
#include "core/particle_nodes/default_particle_texture.h"
#include "support/frames_per_second.h"
#include "support/headless_bench_gl.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace engine2d;

namespace
{

constexpr int kSize = 512;
constexpr int kSystems = 20;
constexpr unsigned int kParticlesPerSystem = 1000;

// A director on a headless 512 × 512 view with 20 systems of 1,000 particles each, spread in
// a grid, emitting as fast as their particles die, so each stays full. The particles are
// small, so the figure shows the engine's work more than the rasteriser's. Batched, one batch node
// holds all of them; unbatched, each draws itself.
class ParticleScene
{
public:
    bool setUp(bool isBatched)
    {
        m_director = directorOnHeadlessView(kSize, kSize);
        if (m_director == nullptr)
        {
            return false;
        }
        m_director->setProjection(kSGDirectorProjection2D);
        std::srand(1);
        SGScene* scene = SGScene::create();
        SGTexture2D* texture = defaultParticleTexture();
        SGParticleBatchNode* batch = nullptr;
        if (isBatched)
        {
            batch = SGParticleBatchNode::createWithTexture(texture, kSystems * kParticlesPerSystem);
            scene->addChild(batch);
        }
        for (int i = 0; i < kSystems; ++i)
        {
            SGParticleSystemQuad* system = makeSystem(texture);
            system->setPosition(SGPoint(64.0f + 96.0f * static_cast<float>(i % 5),
                                        64.0f + 128.0f * static_cast<float>(i / 5)));
            // Full before the first measured frame.
            for (int step = 0; step < 25; ++step)
            {
                system->update(0.1f);
            }
            if (batch != nullptr)
            {
                batch->addChild(system);
            }
            else
            {
                scene->addChild(system);
            }
            m_systems.push_back(system);
        }
        m_director->runWithScene(scene);
        frame();
        return true;
    }

    void frame()
    {
        drawCallCount = 0;
        m_director->frameTick();
        m_lastDrawCalls = drawCallCount;
        glFinish();
    }

    void tearDown()
    {
        m_systems.clear();
        m_director->end();
        m_director->frameTick();
        SGAutoreleasePoolManager::purgeSharedManager();
    }

    unsigned int liveParticles() const
    {
        unsigned int count = 0;
        for (const SGParticleSystemQuad* system : m_systems)
        {
            count += system->getParticleCount();
        }
        return count;
    }

    uint32_t lastDrawCalls() const
    {
        return m_lastDrawCalls;
    }

private:
    static SGParticleSystemQuad* makeSystem(SGTexture2D* texture)
    {
        SGParticleSystemQuad* system =
            SGParticleSystemQuad::createWithTotalParticles(kParticlesPerSystem);
        system->setDuration(kSGParticleDurationInfinity);
        system->setLife(2);
        system->setEmissionRate(kParticlesPerSystem / 2.0f);
        system->setAngleVar(180);
        system->setSpeed(30);
        system->setSpeedVar(10);
        system->setGravity(SGPoint(0, -10));
        system->setStartSize(4);
        system->setStartSizeVar(2);
        system->setEndSize(1);
        system->setStartSpinVar(90);
        system->setStartColor({1, 0.6f, 0.2f, 1});
        system->setEndColor({0.2f, 0.2f, 1, 0});
        system->setTexture(texture);
        return system;
    }

    SGDirector* m_director = nullptr;
    std::vector<SGParticleSystemQuad*> m_systems;
    uint32_t m_lastDrawCalls = 0;
};

// Items are frames, so items per second is the frame rate; range(0) is 1 when batched.
void particleSystems(benchmark::State& state)
{
    ParticleScene scene;
    if (!scene.setUp(state.range(0) != 0))
    {
        state.SkipWithError("no headless GL surface");
        return;
    }
    for (auto _ : state)
    {
        scene.frame();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["live_particles"] = scene.liveParticles();
    state.counters["draw_calls_per_frame"] = scene.lastDrawCalls();
    scene.tearDown();
}
// Real time: the GL work runs on the driver's threads, outside this thread's CPU time.
BENCHMARK(particleSystems)
    ->ArgName("batched")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The batched frame rate beside the unbatched one as the baseline, measured in turn in the
// same process: their ratio holds on a busy machine where the rates themselves do not.
void particleBatchingAgainstUnbatched(benchmark::State& state)
{
    double unbatched = 0.0;
    double batched = 0.0;
    for (auto _ : state)
    {
        unbatched = framesPerSecond<ParticleScene>(false);
        batched = framesPerSecond<ParticleScene>(true);
    }
    if (unbatched <= 0.0 || batched <= 0.0)
    {
        state.SkipWithError("no headless GL surface");
        return;
    }
    state.counters["unbatched_fps"] = unbatched;
    state.counters["batched_fps"] = batched;
    state.counters["batched_over_unbatched"] = batched / unbatched;
}
BENCHMARK(particleBatchingAgainstUnbatched)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
