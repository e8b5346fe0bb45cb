// The effect node's play events reach a listener through the event sink, with no script host
// linked into this binary.
#include "effects/node/CEffect.h"
#include "effects/node/EffectEventSink.h"

#include "sources/effects/effect_scene_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Two events are equal when they name the same effect object, not merely effects with like
// content, so the tests can tell apart effects loaded from one file.
struct Event
{
    qkfx::CEffect* effect;
    int listener;
    qkfx::PlayEvent kind;

    bool operator==(const Event& other) const
    {
        return effect == other.effect && listener == other.listener && kind == other.kind;
    }
};

// GoogleTest finds this overload through the argument's type and uses it to show events in failure
// messages.
void PrintTo(const Event& event, std::ostream* out)
{
    *out << "{" << event.effect << ", listener " << event.listener << ", kind " << event.kind
         << "}";
}

// Records every event, then runs the reaction a test gives it.
struct FakeSink : qkfx::EffectEventSink
{
    void onPlayEvent(qkfx::CEffect* effect, int listener, qkfx::PlayEvent kind) override
    {
        // Recorded before the reaction runs, so events that a replay causes come after the one
        // that set it off.
        events.push_back({effect, listener, kind});
        if (react)
        {
            react(effect, kind);
        }
    }

    std::vector<Event> events;
    // Empty unless a test sets it, in which case events are just recorded.
    std::function<void(qkfx::CEffect*, qkfx::PlayEvent)> react;
};

class EffectEvents : public effects_test::EffectSceneTest
{
protected:
    void SetUp() override
    {
        EffectSceneTest::SetUp();
        qkfx::EffectEventSink::install(&sink);
        drawFrame(); // the scene enters
    }

    void TearDown() override
    {
        for (qkfx::CEffect* effect : effects)
        {
            effect->release();
        }
        // The sink stays installed while the effects and the scene go, and is taken out last. It
        // is a member of this fixture, so the installed pointer must not outlive the test.
        EffectSceneTest::TearDown();
        qkfx::EffectEventSink::install(nullptr);
    }

    // A loaded effect in the scene: periods of 0.2 s with its event frame 0.1 s in.
    qkfx::CEffect* makeEffect(int listener)
    {
        writeFile("e.xml", "<e frames='6'><events><ev type='3' frame='3'/></events></e>");
        auto* effect = new qkfx::CEffect();
        effects.push_back(effect);
        EXPECT_TRUE(effect->init("e.xml", nullptr, nullptr));
        scene->addChild(effect);
        effect->setPlayEventHandler(listener);
        return effect;
    }

    FakeSink sink;
    std::vector<qkfx::CEffect*> effects;
};

TEST_F(EffectEvents, ListenersHearTheirOwnEffectsEventsInOrder)
{
    qkfx::CEffect* first = makeEffect(7);
    // 0 is a valid listener; -1 means that there is none.
    qkfx::CEffect* second = makeEffect(0);
    qkfx::CEffect* unheard = makeEffect(-1);
    first->play(2);
    second->play(1);
    unheard->play(1);
    runFramesFor(0.15f);
    EXPECT_EQ(sink.events, (std::vector<Event>{{first, 7, qkfx::kPlayEventFrame},
                                               {second, 0, qkfx::kPlayEventFrame}}));
    // About 0.23 s have run since the timers started: the single 0.2 s period of second is over,
    // while first is in the second of its two.
    runFramesFor(0.1f);
    EXPECT_FALSE(second->isPlaying());
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(sink.events.back(), (Event{second, 0, qkfx::kPlayEventStopped}));
    first->stop();
    EXPECT_EQ(sink.events.size(), 4u) << "the event frame comes once per play, not per period";
    EXPECT_EQ(sink.events.back(), (Event{first, 7, qkfx::kPlayEventStopped}));

    // Setting a listener returns the one it replaces.
    EXPECT_EQ(first->setPlayEventHandler(-1), 7);
    first->play(-1);
    first->stop();
    qkfx::EffectEventSink::install(nullptr);
    second->play(-1);
    runFramesFor(0.15f);
    second->stop();
    EXPECT_EQ(sink.events.size(), 4u) << "no listener, or no sink: the events are dropped";
}

TEST_F(EffectEvents, TheSinkMayPlayTheEffectAgainWhenItStops)
{
    // Three plays, the first and two replays, take 0.6 s in all, which leaves the 0.75 s run below
    // some room. Each yields an event frame and a stop, hence six events.
    qkfx::CEffect* effect = makeEffect(1);
    int replays = 0;
    sink.react = [&](qkfx::CEffect* stopped, qkfx::PlayEvent kind)
    {
        // The limit ends the chain; without it each stop would start another play.
        if (kind == qkfx::kPlayEventStopped && replays < 2)
        {
            ++replays;
            stopped->play(1);
        }
    };
    effect->play(1);
    runFramesFor(0.75f);
    EXPECT_EQ(replays, 2);
    EXPECT_FALSE(effect->isPlaying()) << "the last play ran its period to the end";
    ASSERT_EQ(sink.events.size(), 6u);
    for (size_t i = 0; i < sink.events.size(); ++i)
    {
        // Frames and stops alternate, so even places hold the event frame and odd ones the stop of
        // the same play.
        EXPECT_EQ(sink.events[i].kind, i % 2 == 0 ? qkfx::kPlayEventFrame : qkfx::kPlayEventStopped)
            << i;
    }
}

} // namespace
