/*
 * Checks the ease actions, which wrap an inner interval action and bend the progress they pass to
 * it. A probe serves as the inner action and notes the progress, starts and stops it receives,
 * while a table says for an ease kind how to build it, which curve it must apply and which type
 * its reverse has. The curve, reverse and copy tests loop over that table, so one new row brings a
 * kind under all three. The other tests cover rates, periods, null input and runs over frames.
 */
#include "core/actions/SGActionEase.h"

#include "core/actions/SGEaseBounce.h"
#include "core/actions/SGEaseElastic.h"
#include "core/actions/SGEaseRateAction.h"
#include "core/actions/SGScaleTo.h"
#include "core/actions/back_eases.h"
#include "core/actions/exponential_eases.h"
#include "core/actions/sine_eases.h"
#include "core/math/ease_curves.h"
#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <typeinfo>

using namespace engine2d;
using engine2d::test::RuntimeTest;

namespace
{

// An inner action that records what it is given; its reverse is another probe marked so.
class ProgressProbe : public SGActionInterval
{
public:
    // The probe is autoreleased, so a test that reads it after its ease has been dropped must
    // retain it first.
    static ProgressProbe* create(float duration, bool isReversed = false)
    {
        auto* probe = new ProgressProbe();
        probe->initWithDuration(duration);
        probe->isReversed = isReversed;
        probe->autorelease();
        return probe;
    }

    // The base class copies its part into the same probe through a second SGCopyTarget, then the
    // mark is added. The counters and lastProgress are not carried over, so a newly made copy
    // begins with no starts and a progress of -1.
    SGObject* copyInto(SGCopyTarget* target) override
    {
        auto* copy = copyObjectFor<ProgressProbe>(target);
        SGCopyTarget base(copy);
        SGActionInterval::copyInto(&base);
        copy->isReversed = isReversed;
        return copy;
    }

    // The base call comes along because the start test reads the target back through getTarget.
    void startWithTarget(SGNode* target) override
    {
        SGActionInterval::startWithTarget(target);
        ++starts;
    }

    void stop() override
    {
        SGActionInterval::stop();
        ++stops;
    }

    // Keeps the value unrounded, so tests can compare it exactly with the curve's result.
    void update(float time) override
    {
        lastProgress = time;
    }

    // Flips the mark instead of setting it, so reversing a reversed probe clears it again.
    SGActionInterval* reverse() override
    {
        return create(getDuration(), !isReversed);
    }

    // Lies outside the 0 to 1 range of progress, so a probe that was never updated cannot pass for
    // one updated with 0.
    float lastProgress = -1.0f;
    bool isReversed = false;
    int starts = 0;
    int stops = 0;
};

// The cast is unchecked, so the ease must wrap a probe; one built around an SGScaleTo must not be
// passed in.
ProgressProbe* probeOf(SGActionEase* ease)
{
    return static_cast<ProgressProbe*>(ease->getInnerAction());
}

struct EaseKind
{
    const char* name;
    // The factories take different extra arguments, such as a rate or a period. The lambda in the
    // row fixes them and leaves one signature for the loops to call.
    std::function<SGActionEase*(SGActionInterval*)> create;
    // Must use the same rate or period as create in its row, because the results are compared
    // exactly.
    std::function<float(float)> curve;
    // The In and Out forms of the exponential, sine, elastic, bounce and back eases swap on
    // reversal. SGEaseIn and SGEaseOut keep their type and change their rate instead, and the
    // InOut forms keep theirs too.
    const std::type_info& reverseType;
};

// SGActionEase, SGEaseRateAction and SGEaseBounce expect easeLinear: they pass progress on
// unchanged, even with a rate of 2. SGEaseElasticIn is built without a period and compared at 0.3,
// which pins the default, while the other two elastic rows use 0.5 and 0.4 so that a lost period
// would show. SGEaseElastic has no row because its reverse is null, which the reverse test
// rejects.
const EaseKind kKindsTable[] = {
    {"SGActionEase", [](SGActionInterval* a) { return SGActionEase::create(a); }, easeLinear,
     typeid(SGActionEase)},
    {"SGEaseRateAction", [](SGActionInterval* a) { return SGEaseRateAction::create(a, 2.0f); },
     easeLinear, typeid(SGEaseRateAction)},
    {"SGEaseIn", [](SGActionInterval* a) { return SGEaseIn::create(a, 2.0f); },
     [](float t) { return easeRateIn(t, 2.0f); }, typeid(SGEaseIn)},
    {"SGEaseOut", [](SGActionInterval* a) { return SGEaseOut::create(a, 2.0f); },
     [](float t) { return easeRateOut(t, 2.0f); }, typeid(SGEaseOut)},
    {"SGEaseInOut", [](SGActionInterval* a) { return SGEaseInOut::create(a, 2.0f); },
     [](float t) { return easeRateInOut(t, 2.0f); }, typeid(SGEaseInOut)},
    {"SGEaseExponentialIn", [](SGActionInterval* a) { return SGEaseExponentialIn::create(a); },
     easeExpoIn, typeid(SGEaseExponentialOut)},
    {"SGEaseExponentialOut", [](SGActionInterval* a) { return SGEaseExponentialOut::create(a); },
     easeExpoOut, typeid(SGEaseExponentialIn)},
    {"SGEaseExponentialInOut",
     [](SGActionInterval* a) { return SGEaseExponentialInOut::create(a); }, easeExpoInOut,
     typeid(SGEaseExponentialInOut)},
    {"SGEaseSineIn", [](SGActionInterval* a) { return SGEaseSineIn::create(a); }, easeSineIn,
     typeid(SGEaseSineOut)},
    {"SGEaseSineOut", [](SGActionInterval* a) { return SGEaseSineOut::create(a); },
     easeSineOut, typeid(SGEaseSineIn)},
    {"SGEaseSineInOut", [](SGActionInterval* a) { return SGEaseSineInOut::create(a); },
     easeSineInOut, typeid(SGEaseSineInOut)},
    {"SGEaseElasticIn", [](SGActionInterval* a) { return SGEaseElasticIn::create(a); },
     [](float t) { return easeElasticIn(t, 0.3f); }, typeid(SGEaseElasticOut)},
    {"SGEaseElasticOut", [](SGActionInterval* a) { return SGEaseElasticOut::create(a, 0.5f); },
     [](float t) { return easeElasticOut(t, 0.5f); }, typeid(SGEaseElasticIn)},
    {"SGEaseElasticInOut",
     [](SGActionInterval* a) { return SGEaseElasticInOut::create(a, 0.4f); },
     [](float t) { return easeElasticInOut(t, 0.4f); }, typeid(SGEaseElasticInOut)},
    {"SGEaseBounce", [](SGActionInterval* a) { return SGEaseBounce::create(a); }, easeLinear,
     typeid(SGEaseBounce)},
    {"SGEaseBounceIn", [](SGActionInterval* a) { return SGEaseBounceIn::create(a); },
     easeBounceIn, typeid(SGEaseBounceOut)},
    {"SGEaseBounceOut", [](SGActionInterval* a) { return SGEaseBounceOut::create(a); },
     easeBounceOut, typeid(SGEaseBounceIn)},
    {"SGEaseBounceInOut", [](SGActionInterval* a) { return SGEaseBounceInOut::create(a); },
     easeBounceInOut, typeid(SGEaseBounceInOut)},
    {"SGEaseBackIn", [](SGActionInterval* a) { return SGEaseBackIn::create(a); }, easeBackIn,
     typeid(SGEaseBackOut)},
    {"SGEaseBackOut", [](SGActionInterval* a) { return SGEaseBackOut::create(a); }, easeBackOut,
     typeid(SGEaseBackIn)},
    {"SGEaseBackInOut", [](SGActionInterval* a) { return SGEaseBackInOut::create(a); },
     easeBackInOut, typeid(SGEaseBackInOut)},
};

class ActionEaseTest : public RuntimeTest
{
};

// Calls update directly, with no target and no frames, which is enough because the probe's update
// just stores the number. The comparison is exact, so an ease must compute the very float that the
// curve function returns.
TEST_F(ActionEaseTest, EachEaseHandsItsCurveToTheInnerAction)
{
    const float samples[] = {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f};
    for (const EaseKind& kind : kKindsTable)
    {
        SCOPED_TRACE(kind.name);
        SGActionEase* ease = kind.create(ProgressProbe::create(2.0f));
        ASSERT_NE(ease, nullptr);
        EXPECT_FLOAT_EQ(ease->getDuration(), 2.0f);
        for (float t : samples)
        {
            ease->update(t);
            EXPECT_EQ(probeOf(ease)->lastProgress, kind.curve(t)) << "at " << t;
        }
    }
}

// A one-second action takes five frames of 0.25 s here: the first reports progress 0 whatever its
// length, and the other four add up to the second.
TEST_F(ActionEaseTest, RunsTheInnerActionOverFramesAndEndsWithIt)
{
    SGNode* node = makeNode("n");
    node->onEnter();
    ProgressProbe* probe = ProgressProbe::create(1.0f);
    probe->retain(); // read after the finished ease has gone
    node->runAction(SGEaseIn::create(probe, 2.0f));
    // The start reaches the inner action inside runAction, before a frame has run.
    EXPECT_EQ(probe->starts, 1);
    runFrames(1, 0.25f); // the first step reports the start
    EXPECT_EQ(probe->lastProgress, 0.0f);
    runFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(probe->lastProgress, 0.25f); // 0.5 squared
    // These frames bring the elapsed time to 1 s. The end stops the inner action once and takes
    // the ease off the node.
    runFrames(2, 0.25f);
    EXPECT_EQ(probe->lastProgress, 1.0f);
    EXPECT_EQ(probe->stops, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    probe->release();

    // A real property through an ease: a sine-out scale at half time.
    node->setScale(1.0f);
    node->runAction(SGEaseSineOut::create(SGScaleTo::create(1.0f, 3.0f)));
    // One starting frame and two counted ones give 0.5 s of 1 s. The scale goes from 1 to 3, so
    // the eased half is multiplied by 2 and added to 1.
    runFrames(3, 0.25f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f + 2.0f * easeSineOut(0.5f));
    node->onExit();
}

TEST_F(ActionEaseTest, EachReverseWrapsTheInnerReverse)
{
    for (const EaseKind& kind : kKindsTable)
    {
        SCOPED_TRACE(kind.name);
        SGActionEase* ease = kind.create(ProgressProbe::create(2.0f));
        auto* reversed = dynamic_cast<SGActionEase*>(ease->reverse());
        ASSERT_NE(reversed, nullptr);
        // typeid on the dereferenced pointer gives the dynamic class, so an ease that reversed
        // into a mere base class would fail.
        EXPECT_EQ(typeid(*reversed), kind.reverseType);
        // The mark proves that the reversed ease wraps what the probe's reverse returned, not the
        // original probe.
        EXPECT_TRUE(probeOf(reversed)->isReversed);
        EXPECT_FLOAT_EQ(reversed->getDuration(), 2.0f);
    }
}

// SGEaseIn, SGEaseOut and SGEaseRateAction reverse to the reciprocal rate: 2 becomes 0.5 and 4
// becomes 0.25, both exact in binary, so EXPECT_EQ is fitting. SGEaseInOut keeps its rate of 3,
// and an elastic ease keeps its period.
TEST_F(ActionEaseTest, ReversesCarryTheirRateAndPeriod)
{
    auto* easeIn = static_cast<SGEaseIn*>(SGEaseIn::create(ProgressProbe::create(1.0f), 2.0f)
                                              ->reverse());
    EXPECT_EQ(easeIn->getRate(), 0.5f);
    auto* easeOut = static_cast<SGEaseOut*>(SGEaseOut::create(ProgressProbe::create(1.0f), 4.0f)
                                                ->reverse());
    EXPECT_EQ(easeOut->getRate(), 0.25f);
    auto* rate = static_cast<SGEaseRateAction*>(
        SGEaseRateAction::create(ProgressProbe::create(1.0f), 4.0f)->reverse());
    EXPECT_EQ(rate->getRate(), 0.25f);
    auto* inOut = static_cast<SGEaseInOut*>(
        SGEaseInOut::create(ProgressProbe::create(1.0f), 3.0f)->reverse());
    EXPECT_EQ(inOut->getRate(), 3.0f);
    // The reverse is an SGEaseElasticOut, so the cast goes to the elastic base, which gives access
    // to the period.
    auto* elastic = static_cast<SGEaseElastic*>(
        SGEaseElasticIn::create(ProgressProbe::create(1.0f), 0.7f)->reverse());
    EXPECT_EQ(elastic->getPeriod(), 0.7f);
}

TEST_F(ActionEaseTest, WithoutAnInnerReverseThereIsNoReverse)
{
    // The elastic base has no reverse; a scale-to has none, so no ease around it has one.
    EXPECT_EQ(SGEaseElastic::create(ProgressProbe::create(1.0f))->reverse(), nullptr);
    for (const EaseKind& kind : kKindsTable)
    {
        SCOPED_TRACE(kind.name);
        // A null inner reverse must be passed on as null rather than wrapped in a new ease.
        EXPECT_EQ(kind.create(SGScaleTo::create(1.0f, 2.0f))->reverse(), nullptr);
    }
}

TEST_F(ActionEaseTest, EachCopyIsTheSameEaseAroundACopiedInnerAction)
{
    for (const EaseKind& kind : kKindsTable)
    {
        SCOPED_TRACE(kind.name);
        SGActionEase* ease = kind.create(ProgressProbe::create(2.0f));
        ease->setTag(7);
        // The caller owns what copy returns, hence the release at the end of the loop body.
        auto* copy = static_cast<SGActionEase*>(ease->copy());
        EXPECT_EQ(typeid(*copy), typeid(*ease));
        EXPECT_NE(copy->getInnerAction(), ease->getInnerAction());
        EXPECT_NE(dynamic_cast<ProgressProbe*>(copy->getInnerAction()), nullptr);
        EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f);
        // Only the plain ease copies its tag; the concrete eases leave it behind.
        EXPECT_EQ(copy->getTag(), typeid(*ease) == typeid(SGActionEase) ? 7 : kSGActionTagInvalid);
        const float t = 0.3f;
        // Updating the copy shows that its parameters came along: the SGEaseElasticOut row uses
        // 0.5, so a copy that fell back to the default period would give another value.
        copy->update(t);
        EXPECT_EQ(probeOf(copy)->lastProgress, kind.curve(t));
        copy->release();
    }
}

// A period of zero is replaced on the first update between the end points, and the replacement
// stays in the ease. The order of the updates therefore matters here.
TEST_F(ActionEaseTest, ElasticInOutWithPeriodZeroSettlesOnOnePointFive)
{
    auto* ease = SGEaseElasticInOut::create(ProgressProbe::create(1.0f), 0.0f);
    ease->update(0.0f);
    EXPECT_EQ(ease->getPeriod(), 0.0f); // the end points need no period
    ease->update(0.3f);
    // 0.45000002 is the next float above 0.45f, so writing 0.45f here would fail the exact
    // comparison.
    EXPECT_EQ(ease->getPeriod(), 0.45000002f);
    EXPECT_EQ(probeOf(ease)->lastProgress, easeElasticInOut(0.3f, 0.45000002f));
    auto* copy = static_cast<SGEaseElasticInOut*>(ease->copy());
    // The copy takes over the settled period, not the zero that the ease was created with.
    EXPECT_EQ(copy->getPeriod(), 0.45000002f);
    copy->release();
}

// A period of zero must not lead to an infinite or undefined progress. The samples stay between
// the end points, which need no period.
TEST_F(ActionEaseTest, ElasticInAndOutWithPeriodZeroStayFinite)
{
    SGActionEase* eases[] = {SGEaseElasticIn::create(ProgressProbe::create(1.0f), 0.0f),
                             SGEaseElasticOut::create(ProgressProbe::create(1.0f), 0.0f)};
    for (SGActionEase* ease : eases)
    {
        for (float t : {0.1f, 0.5f, 0.9f})
        {
            ease->update(t);
            EXPECT_TRUE(std::isfinite(probeOf(ease)->lastProgress)) << "at " << t;
        }
    }
    // The last update in the loop was 0.9, so the probe still holds that result. It matches the
    // curve at 0.3, the period that zero stands for in SGEaseElasticOut.
    EXPECT_EQ(probeOf(eases[1])->lastProgress, easeElasticOut(0.9f, 0.3f));
}

// The factories return null instead of an ease with nothing to drive, so callers can test the
// result. These are samples from several families, not the whole table.
TEST_F(ActionEaseTest, ANullInnerActionIsRefused)
{
    EXPECT_EQ(SGActionEase::create(nullptr), nullptr);
    EXPECT_EQ(SGEaseIn::create(nullptr, 2.0f), nullptr);
    EXPECT_EQ(SGEaseElasticOut::create(nullptr), nullptr);
    EXPECT_EQ(SGEaseBounceIn::create(nullptr), nullptr);
    EXPECT_EQ(SGEaseBackInOut::create(nullptr), nullptr);
}

// Drives the ease by hand, without a running node. The inner action must get the same target as
// the ease, and stopping must clear the ease's own target.
TEST_F(ActionEaseTest, StartAndStopReachTheInnerAction)
{
    SGNode* node = makeNode("n");
    ProgressProbe* probe = ProgressProbe::create(1.0f);
    SGActionEase* ease = SGEaseSineIn::create(probe);
    ease->startWithTarget(node);
    EXPECT_EQ(probe->starts, 1);
    EXPECT_EQ(probe->getTarget(), node);
    ease->stop();
    EXPECT_EQ(probe->stops, 1);
    EXPECT_EQ(ease->getTarget(), nullptr);
}

} // namespace
