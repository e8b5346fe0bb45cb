// The emitter core without drawing: emission, births with their random draws, both update
// modes, position types, deaths and the life cycle, driven with fixed steps.
#include "core/particle_nodes/SGParticleSystem.h"

#include "core/particle_nodes/particle_random.h"
#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace engine2d;

namespace
{

// Records what the system hands to its drawing hooks.
class RecordingSystem : public SGParticleSystem
{
public:
    // Takes the place of the drawing hook and stores just the position the update hands over. The
    // tests compare these positions with the particles' own, so movement and drawing offset can be
    // checked without a GL context.
    void updateQuadWithParticle(sSGParticle* /*particle*/, const SGPoint& position) override
    {
        drawn.push_back(position);
    }

    void postStep() override
    {
        // The counter is optional. Tests that don't set it leave the pointer null and the hook
        // does nothing.
        if (postSteps != nullptr)
        {
            ++*postSteps;
        }
    }

    // One entry for each living particle in each visible update, oldest first. It is not emptied
    // between updates, so tests read back() for the latest position.
    std::vector<SGPoint> drawn;
    // Borrowed from the test, which must keep the integer alive as long as the system. Being
    // outside the node, it can still be read after the system has been destroyed.
    int* postSteps = nullptr;
};

class ParticleSystemTest : public engine2d::test::RuntimeTest
{
protected:
    RecordingSystem* makeSystem(unsigned int total)
    {
        auto* system = makeNode<RecordingSystem>("system");
        // EXPECT rather than ASSERT, because the fatal form returns without a value and so can't
        // be used in a function that returns a pointer.
        EXPECT_TRUE(system->initWithTotalParticles(total));
        return system;
    }

    // A system whose particles all live 10 s, emitting rate particles per second.
    RecordingSystem* makeEmitter(unsigned int total, float rate, float duration)
    {
        RecordingSystem* system = makeSystem(total);
        // Ten seconds is longer than the emission cases run, so no particle dies in them and the
        // particle count equals the number of births.
        system->setLife(10);
        system->setEmissionRate(rate);
        system->setDuration(duration);
        return system;
    }
};

// Each case feeds its frames to a fresh emitter and compares the number of births and the active
// flag at the end.
TEST_F(ParticleSystemTest, EmissionFollowsRateRoomAndDuration)
{
    struct Case
    {
        const char* name;
        unsigned int total;
        float rate;
        float duration;
        // Frame times in seconds, passed to update() one by one. How the time is split matters,
        // since the unused remainder is carried from frame to frame.
        std::vector<float> frames;
        unsigned int count;
        bool isActive;
    };
    // A birth needs the counter to exceed the interval 1 / rate, not just reach it. At rate 10,
    // two frames of 0.05 s bring it to 0.1 and give no birth; a further 0.01 s gives one. For the
    // same reason three 1 s frames give 29 births and not 30. The duration is compared strictly
    // too: 0.1 s elapsed of 0.1 s is still active, 0.11 s is not.
    const Case cases[] = {
        {"a 0.35 s frame at 10 per second: 0.35, 0.25, 0.15 -> 0.05", 10, 10, -1, {0.35f}, 3, true},
        {"rate 0 never emits", 10, 0, -1, {1, 1}, 0, true},
        {"no room never emits", 0, 10, -1, {1, 1}, 0, true},
        {"a full system stops at its total", 2, 10, -1, {1, 1}, 2, true},
        {"forever keeps emitting", 50, 10, -1, {1, 1, 1}, 29, true},
        {"duration reached exactly keeps emitting", 10, 10, 0.1f, {0.05f, 0.05f}, 0, true},
        {"duration exceeded stops", 10, 10, 0.1f, {0.05f, 0.05f, 0.01f}, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingSystem* system = makeEmitter(c.total, c.rate, c.duration);
        for (float frame : c.frames)
        {
            system->update(frame);
        }
        EXPECT_EQ(system->getParticleCount(), c.count);
        EXPECT_EQ(system->isActive(), c.isActive);
        // Stopping sets the elapsed time to the duration, dropping the overshoot (0.11 s becomes
        // 0.1 s), and clears the emit counter so that no remainder survives.
        if (!c.isActive)
        {
            EXPECT_FLOAT_EQ(system->getElapsed(), c.duration);
            EXPECT_EQ(system->getEmitCounter(), 0.0f);
        }
    }
}

// Time that passes while there is no room must not be saved up, or the first death would release a
// burst of births.
TEST_F(ParticleSystemTest, AFullSystemKeepsItsEmitCounter)
{
    RecordingSystem* system = makeEmitter(2, 10, -1);
    system->update(1.0f);
    ASSERT_TRUE(system->isFull());
    const float counter = system->getEmitCounter();
    // One second at 10 per second, less the two births that fit: 1.0 - 2 * 0.1 = 0.8.
    EXPECT_NEAR(counter, 0.8f, 1e-5f);
    system->update(1.0f);
    EXPECT_EQ(system->getEmitCounter(), counter);
}

// The variance factors rand() gives after srand(seed), in draw order.
std::vector<float> drawsAfterSeed(unsigned int seed, int count)
{
    // Leaves the generator advanced by count draws. A caller that wants the system to see the same
    // numbers must seed again afterwards.
    std::srand(seed);
    std::vector<float> draws;
    for (int i = 0; i < count; ++i)
    {
        draws.push_back(randomMinus1To1());
    }
    return draws;
}

// The draw order is part of the behaviour: swapping two draws keeps the distribution but changes
// what a given seed produces. The test precomputes the sequence, seeds again and rebuilds each
// value as base + variance * draw.
TEST_F(ParticleSystemTest, BirthDrawsEachVarianceInItsOrder)
{
    // Four records are just enough for the birth checked first and the three births of the cases
    // at the end.
    RecordingSystem* system = makeSystem(4);
    system->setLife(2);
    system->setLifeVar(0.5f);
    system->setSourcePosition(SGPoint(10, 20));
    system->setPosVar(SGPoint(3, 4));
    system->setStartColor({0.5f, 0.5f, 0.5f, 0.5f});
    system->setStartColorVar({0.1f, 0.2f, 0.3f, 0.4f});
    system->setEndColor({0.2f, 0.2f, 0.2f, 0.2f});
    system->setEndColorVar({0.05f, 0.05f, 0.05f, 0.05f});
    system->setStartSize(10);
    system->setStartSizeVar(2);
    system->setEndSize(20);
    system->setEndSizeVar(4);
    system->setStartSpin(30);
    system->setStartSpinVar(6);
    system->setEndSpin(60);
    system->setEndSpinVar(12);
    system->setAngle(45);
    system->setAngleVar(9);
    system->setSpeed(100);
    system->setSpeedVar(10);
    system->setRadialAccel(5);
    system->setRadialAccelVar(1);
    system->setTangentialAccel(7);
    system->setTangentialAccelVar(2);

    const unsigned int seed = 1234;
    // Twenty values for 19 draws: the last one is what the generator must return next once the
    // birth is over.
    const std::vector<float> r = drawsAfterSeed(seed, 20);
    std::srand(seed);
    ASSERT_TRUE(system->addParticle());
    const sSGParticle& p = system->getParticles()[0];
    // Life comes first because the per-second changes below are divided by it.
    const float ttl = 2 + 0.5f * r[0];
    EXPECT_FLOAT_EQ(p.timeToLive, ttl);
    // Draws 1 and 2 give the position, 3 to 6 the start colour and 7 to 10 the end colour, each in
    // the order red, green, blue, alpha.
    EXPECT_FLOAT_EQ(p.pos.x, 10 + 3 * r[1]);
    EXPECT_FLOAT_EQ(p.pos.y, 20 + 4 * r[2]);
    EXPECT_FLOAT_EQ(p.color.r, 0.5f + 0.1f * r[3]);
    EXPECT_FLOAT_EQ(p.color.a, 0.5f + 0.4f * r[6]);
    // A change per second is (end - start) / life, with both ends already varied. Several
    // roundings add up here, hence the absolute tolerance.
    EXPECT_NEAR(p.deltaColor.g, (0.2f + 0.05f * r[8] - (0.5f + 0.2f * r[4])) / ttl, 1e-6f);
    EXPECT_NEAR(p.deltaColor.a, (0.2f + 0.05f * r[10] - (0.5f + 0.4f * r[6])) / ttl, 1e-6f);
    EXPECT_FLOAT_EQ(p.size, 10 + 2 * r[11]);
    // The end size is not stored in the particle; it shows only through the change per second. The
    // same goes for the end spin.
    EXPECT_NEAR(p.deltaSize, (20 + 4 * r[12] - p.size) / ttl, 1e-5f);
    EXPECT_FLOAT_EQ(p.rotation, 30 + 6 * r[13]);
    EXPECT_NEAR(p.deltaRotation, (60 + 12 * r[14] - p.rotation) / ttl, 1e-4f);
    // The variance is applied in degrees, before the conversion to radians.
    const float angle = (45 + 9 * r[15]) * 0.017453292f;
    const float speed = 100 + 10 * r[16];
    EXPECT_FLOAT_EQ(p.dir.x, std::cos(angle) * speed);
    EXPECT_FLOAT_EQ(p.dir.y, std::sin(angle) * speed);
    EXPECT_FLOAT_EQ(p.radialAccel, 5 + 1 * r[17]);
    EXPECT_FLOAT_EQ(p.tangentialAccel, 7 + 2 * r[18]);
    // If the birth took one draw more or fewer, the next number would not match r[19].
    EXPECT_EQ(randomMinus1To1(), r[19]) << "a gravity birth makes 19 draws";

    // Without an end size one draw fewer; the radius mode draws for the end radius even when
    // it keeps the start radius.
    struct Case
    {
        const char* name;
        int mode;
        float endSize;
        float endRadius;
        // Number of draws the birth is expected to take, which is also the index of the first
        // number it leaves over.
        int draws;
    };
    const Case cases[] = {
        {"gravity, end size kept", kSGParticleModeGravity, -1, 0, 18},
        {"radius, end radius set", kSGParticleModeRadius, 20, 5, 19},
        {"radius, end radius kept", kSGParticleModeRadius, 20, -1, 19},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        system->setEmitterMode(c.mode);
        system->setEndSize(c.endSize);
        system->setEndRadius(c.endRadius);
        const std::vector<float> draws = drawsAfterSeed(seed, c.draws + 1);
        std::srand(seed);
        ASSERT_TRUE(system->addParticle());
        EXPECT_EQ(randomMinus1To1(), draws[c.draws]);
    }
}

// Two runs with one seed must agree over a whole simulation, not just at birth, while another seed
// must give different particles.
TEST_F(ParticleSystemTest, SeededSystemsRepeatTheirParticles)
{
    auto run = [this](unsigned int seed)
    {
        RecordingSystem* system = makeSystem(40);
        // With the variance below, lives range from 0.1 to 1.9 s. The run lasts 60 / 30 = 2 s, so
        // it includes deaths and reused slots.
        system->setLife(1);
        system->setLifeVar(0.9f);
        system->setPosVar(SGPoint(50, 50));
        system->setSpeed(30);
        system->setSpeedVar(30);
        system->setAngleVar(180);
        system->setStartSizeVar(5);
        system->setStartColorVar({0.5f, 0.5f, 0.5f, 0.5f});
        system->setEmissionRate(30);
        system->setDuration(kSGParticleDurationInfinity);
        system->setGravity(SGPoint(0, -20));
        // Seeded after the set-up and right before the first update, so that the births start from
        // a known state.
        std::srand(seed);
        for (int frame = 0; frame < 60; ++frame)
        {
            system->update(1.0f / 30);
        }
        return std::vector<sSGParticle>(system->getParticles(),
                                        system->getParticles() + system->getParticleCount());
    };
    const std::vector<sSGParticle> first = run(99);
    const std::vector<sSGParticle> second = run(99);
    const std::vector<sSGParticle> other = run(100);
    // Guards against a comparison of empty or nearly empty lists, which would pass without proving
    // much.
    ASSERT_GT(first.size(), 10u);
    ASSERT_EQ(first.size(), second.size());
    // A bytewise comparison allows no rounding difference between the runs.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(sSGParticle)), 0);
    EXPECT_NE(std::memcmp(first.data(), other.data(),
                          std::min(first.size(), other.size()) * sizeof(sSGParticle)),
              0);
}

// One update and the state expected after it. Values are totals since birth, not changes within
// the step; pos is relative to the source.
struct Step
{
    float dt;
    SGPoint pos;
    sgColor4F color;
    float size;
    float rotation;
    float life;
};

// Adds one particle by hand and checks it after each step. Callers pass a system with a total of
// 1, so it is full at once and emission can't add a second particle.
void expectSteps(RecordingSystem* system, const std::vector<Step>& steps)
{
    ASSERT_TRUE(system->addParticle());
    for (const Step& step : steps)
    {
        system->update(step.dt);
        const sSGParticle& p = system->getParticles()[0];
        // Stops the checks if the particle has died, since slot 0 would then hold stale data.
        ASSERT_EQ(system->getParticleCount(), 1u);
        EXPECT_NEAR(p.pos.x, step.pos.x, 1e-4f);
        EXPECT_NEAR(p.pos.y, step.pos.y, 1e-4f);
        EXPECT_NEAR(p.color.r, step.color.r, 1e-6f);
        EXPECT_NEAR(p.color.b, step.color.b, 1e-6f);
        EXPECT_NEAR(p.color.a, step.color.a, 1e-6f);
        EXPECT_FLOAT_EQ(p.size, step.size);
        EXPECT_FLOAT_EQ(p.rotation, step.rotation);
        EXPECT_FLOAT_EQ(p.timeToLive, step.life);
        ASSERT_FALSE(system->drawn.empty());
        // For a node that stays put, the drawn position must equal the simulated one.
        EXPECT_NEAR(system->drawn.back().x, step.pos.x, 1e-4f);
        EXPECT_NEAR(system->drawn.back().y, step.pos.y, 1e-4f);
    }
}

// A particle living 2 s that fades from red to transparent blue, grows from 10 to 20 and
// turns 90 degrees.
void setAppearance(RecordingSystem* system)
{
    // Steps of 0.5 s are a quarter of this life: red goes from 1 to 0.75, the size from 10 to 12.5
    // and the rotation from 0 to 22.5.
    system->setLife(2);
    system->setStartColor({1, 0, 0, 1});
    system->setEndColor({0, 0, 1, 0});
    system->setStartSize(10);
    system->setEndSize(20);
    system->setEndSpin(90);
}

// Velocity is updated before position. In the second step the accelerations (-4, 2) over 0.5 s
// turn the velocity (0, 10) into (-2, 11), which moves the particle from (0, 5) to (-1, 10.5).
TEST_F(ParticleSystemTest, GravityModeMovesByDirectionAndAccelerations)
{
    RecordingSystem* system = makeSystem(1);
    setAppearance(system);
    system->setAngle(90);
    system->setSpeed(10);
    system->setRadialAccel(2);
    system->setTangentialAccel(4);
    // At the origin there is no radial direction: only gravity would act. Then the radial
    // acceleration points up along the position (0, 5) and the tangential one to the left.
    expectSteps(system, {
                            {0.5f, {0, 5}, {0.75f, 0, 0.25f, 0.75f}, 12.5f, 22.5f, 1.5f},
                            {0.5f, {-1, 10.5f}, {0.5f, 0, 0.5f, 0.5f}, 15, 45, 1.0f},
                        });

    RecordingSystem* falling = makeSystem(1);
    setAppearance(falling);
    falling->setSpeed(10);
    // Gravity already counts in the first step: the velocity becomes (10, -5) and the particle
    // drops by 2.5. Moving first would leave y at 0.
    falling->setGravity(SGPoint(0, -10));
    expectSteps(falling, {
                             {0.5f, {5, -2.5f}, {0.75f, 0, 0.25f, 0.75f}, 12.5f, 22.5f, 1.5f},
                             {0.5f, {10, -7.5f}, {0.5f, 0, 0.5f, 0.5f}, 15, 45, 1.0f},
                         });
}

TEST_F(ParticleSystemTest, RadiusModeCirclesTheSourceIgnoringGravityAndSpeed)
{
    RecordingSystem* system = makeSystem(1);
    setAppearance(system);
    system->setEmitterMode(kSGParticleModeRadius);
    // Gravity and speed are set to large values on purpose: if the radius mode used either, the
    // positions would be far off.
    system->setGravity(SGPoint(100, 100));
    system->setSpeed(50);
    system->setStartRadius(10);
    system->setEndRadius(20);
    // The position is minus the cosine and sine of the angle times the radius. After 0.5 s the
    // angle is 45 degrees and the radius 12.5, so both coordinates are -12.5 * 0.7071 = -8.8388;
    // after 1 s, 90 degrees and 15 give (0, -15).
    system->setRotatePerSecond(90);
    // A quarter turn per second while the radius grows by 5 per second.
    expectSteps(system,
                {
                    {0.5f, {-8.838835f, -8.838835f}, {0.75f, 0, 0.25f, 0.75f}, 12.5f, 22.5f, 1.5f},
                    {0.5f, {0, -15}, {0.5f, 0, 0.5f, 0.5f}, 15, 45, 1.0f},
                });

    RecordingSystem* still = makeSystem(1);
    still->setLife(1);
    still->setEmitterMode(kSGParticleModeRadius);
    // This constant asks for a constant radius. It must not be taken as a real end radius, which
    // would give a change other than 0.
    still->setEndRadius(kSGParticleStartRadiusEqualToEndRadius);
    still->setRotatePerSecond(90);
    ASSERT_TRUE(still->addParticle());
    still->update(0.25f);
    EXPECT_EQ(still->getParticles()[0].deltaRadius, 0.0f);
    EXPECT_NEAR(still->drawn.back().x, 0, 1e-6f) << "radius 0 sits on the source";
    EXPECT_NEAR(still->drawn.back().y, 0, 1e-6f);
}

TEST_F(ParticleSystemTest, RotationFollowsDirectionAndSizesStayWhenAsked)
{
    RecordingSystem* system = makeSystem(1);
    system->setLife(1);
    system->setAngle(90);
    system->setSpeed(10);
    system->setRotationIsDir(true);
    system->setStartSize(8);
    system->setEndSize(kSGParticleStartSizeEqualToEndSize);
    ASSERT_TRUE(system->addParticle());
    // The rotation is the negated direction angle, so a particle heading up at 90 degrees starts
    // at -90.
    EXPECT_FLOAT_EQ(system->getParticles()[0].rotation, -90);
    system->update(0.5f);
    EXPECT_FLOAT_EQ(system->getParticles()[0].size, 8);
}

// The drawn position is relative to the emitter, so a particle that stays behind while the emitter
// moves gets an offset. The emitter ends at world x 200 + 20 = 220: a free particle born at 110 is
// drawn at 110 - 220 = -110, a relative one at 10 - 20 = -10, and a grouped one keeps 0.
TEST_F(ParticleSystemTest, PositionTypesDecideWhatLivingParticlesFollow)
{
    struct Case
    {
        const char* name;
        int type;
        SGPoint drawn;
    };
    // Born with the parent at (100, 0) and the emitter at (10, 0) in it; then the emitter
    // moves to (20, 0) and the parent to (200, 0).
    const Case cases[] = {
        {"free: stays at world x 110", kSGPositionTypeFree, {-110, 0}},
        {"relative: follows the parent, not the emitter", kSGPositionTypeRelative, {-10, 0}},
        {"grouped: moves with the node", kSGPositionTypeGrouped, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGNode* parent = makeNode("parent");
        parent->setPosition(SGPoint(100, 0));
        RecordingSystem* system = makeSystem(1);
        system->setLife(10);
        system->setPositionType(c.type);
        parent->addChild(system);
        system->setPosition(SGPoint(10, 0));
        // The birth must come after the node is attached and placed and before the moves, because
        // the particle keeps the emitter's position from this moment.
        ASSERT_TRUE(system->addParticle());
        system->setPosition(SGPoint(20, 0));
        parent->setPosition(SGPoint(200, 0));
        // Only there to run the drawing hook once; the step is tiny compared with the life of 10
        // s.
        system->update(0.001f);
        ASSERT_EQ(system->drawn.size(), 1u);
        EXPECT_FLOAT_EQ(system->drawn[0].x, c.drawn.x);
        EXPECT_FLOAT_EQ(system->drawn[0].y, c.drawn.y);
    }
}

// Living particles stay packed at the front of the array. A slot index therefore doesn't identify
// a particle across updates.
TEST_F(ParticleSystemTest, TheLastLiveParticleTakesTheSlotOfADeadOne)
{
    RecordingSystem* system = makeSystem(4);
    for (float life : {1.0f, 3.0f, 2.0f, 0.0f})
    {
        system->setLife(life);
        ASSERT_TRUE(system->addParticle());
    }
    EXPECT_EQ(system->getParticles()[3].timeToLive, 0.0f);
    // The particle born dead goes at once; then the first one, whose slot takes the last.
    system->update(0.0f);
    EXPECT_EQ(system->getParticleCount(), 3u);
    // Slot 0 falls from 1.0 to below zero and receives the particle with 2.0 s left. That one must
    // still be aged in the same update, giving 0.5; skipping it would leave 2.0. Slot 1 goes from
    // 3.0 to 1.5.
    system->update(1.5f);
    ASSERT_EQ(system->getParticleCount(), 2u);
    EXPECT_FLOAT_EQ(system->getParticles()[0].timeToLive, 0.5f);
    EXPECT_FLOAT_EQ(system->getParticles()[1].timeToLive, 1.5f);
    // After an update the index has walked over the living particles and equals their count.
    EXPECT_EQ(system->getParticleIndex(), 2u);
}

TEST_F(ParticleSystemTest, ResetKillsTheLivingAtTheNextUpdate)
{
    RecordingSystem* system = makeEmitter(10, 10, -1);
    system->update(0.35f);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getElapsed(), 0.0f);
    // Reset walks over the three living particles but does not remove them, so they still take up
    // records until the next update.
    EXPECT_EQ(system->getParticleIndex(), 3u);
    // Without this the restarted emitter could add particles and hide whether the old ones are
    // gone.
    system->setEmissionRate(0);
    system->update(0.01f);
    EXPECT_EQ(system->getParticleCount(), 0u);
}

// At 4 per second the interval is 0.25 s. The first 0.3 s gives one birth and leaves 0.05; the
// second brings the counter to 0.35 and gives another. Both keep their full life, as ageing and
// drawing are skipped.
TEST_F(ParticleSystemTest, AnInvisibleSystemEmitsWithoutAgeing)
{
    RecordingSystem* system = makeEmitter(10, 4, -1);
    system->setVisible(false);
    system->update(0.3f);
    system->update(0.3f);
    ASSERT_EQ(system->getParticleCount(), 2u);
    EXPECT_EQ(system->getParticles()[0].timeToLive, 10.0f);
    EXPECT_TRUE(system->drawn.empty());
}

TEST_F(ParticleSystemTest, AutoRemoveLeavesTheParentInTheUpdateOfTheLastDeath)
{
    SGNode* parent = makeNode("parent");
    // The scheduler drives this test, so the parent is entered by hand here and left again at the
    // end.
    parent->onEnter();
    int postSteps = 0;
    auto* system = new RecordingSystem();
    ASSERT_TRUE(system->initWithTotalParticles(5));
    system->postSteps = &postSteps;
    system->setLife(0.5f);
    system->setEmissionRate(10);
    system->setDuration(0.25f);
    system->setAutoRemoveOnFinish(true);
    parent->addChild(system);
    // Gives up the test's own reference, leaving the parent's as the one that keeps the system
    // alive. Its removal can destroy it, so the pointer must not be used after the loop below.
    system->release();

    // Driven by the scheduler: emits for 0.25 s, then its particles die 0.5 s after birth.
    runFrames(3, 0.1f);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_FALSE(system->isActive());
    int frames = 3;
    int stepsBefore = postSteps;
    // The limit of 20 frames ends the loop if the system is never removed; the check of the frame
    // count then fails instead of the test hanging.
    while (parent->getChildrenCount() == 1 && frames < 20)
    {
        // Taken before each frame, so after the loop it holds the count from just before the
        // removing update.
        stepsBefore = postSteps;
        runFrames(1, 0.1f);
        ++frames;
    }
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // The emitter stops in the third frame, at 0.3 s; five more frames of 0.1 s cover the life of
    // 0.5 s.
    EXPECT_EQ(frames, 8);
    EXPECT_EQ(postSteps, stepsBefore) << "no post step in the update that removed it";
    parent->onExit();
}

// The total may exceed neither the global maximum nor the number of allocated records, since
// births write into those records.
TEST_F(ParticleSystemTest, TotalsStayWithinTheRecords)
{
    RecordingSystem* system = makeSystem(kSGParticleMaxCount + 1);
    EXPECT_EQ(system->getTotalParticles(), kSGParticleMaxCount);
    EXPECT_EQ(system->getAllocatedParticles(), kSGParticleMaxCount);

    // The emitter alone does not reallocate, so it cannot emit past its records.
    RecordingSystem* small = makeEmitter(2, 100, -1);
    small->setTotalParticles(50);
    EXPECT_EQ(small->getTotalParticles(), 2u);
    // One second at 100 per second would call for far more births than the two records can hold.
    small->update(1.0f);
    EXPECT_EQ(small->getParticleCount(), 2u);
}

} // namespace
