/*
 * Runs scene transitions under a director with a fake view and a test clock, and checks what
 * becomes of the scenes, the touch switch and the actions. A test creates a transition around an
 * incoming scene, hands it to the director and ticks; the director takes up a requested scene on a
 * tick, so checks follow one. A table of factories sends many kinds through the same checks.
 * Static counters in two scene classes show scenes that stay alive or miss their exit. Order
 * matters when creating a transition: it takes the scene running at that moment as its outgoing
 * one.
 */
#include "core/actions/SGDelayTime.h"
#include "core/actions/SGRepeatForever.h"
#include "core/color_layers/SGLayerColor.h"
#include "core/layers/create_initialised.h"
#include "core/layers/SGTransitionScene.h"
#include "core/touch/SGTouchDispatcher.h"
#include "core/transitions/SGTransitionFade.h"
#include "core/transitions/SGTransitionFlip.h"
#include "core/transitions/SGTransitionMoveIn.h"
#include "core/transitions/SGTransitionPageTurn.h"
#include "core/transitions/SGTransitionProgress.h"
#include "core/transitions/SGTransitionSlideIn.h"
#include "core/transitions/SGTransitionSplit.h"
#include "core/transitions/SGTransitionTiles.h"
#include "core/transitions/SGTransitionZoom.h"
#include "support/DirectorTest.h"
#include "support/geometry_printing.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine2d;
using engine2d::test::DirectorTest;
using engine2d::test::FakeGLView;

namespace
{

using MakeTransition = std::function<SGTransitionScene*(float, SGScene*)>;

// Pairs a factory with the name shown in the failure trace, so that a loop over kinds can tell
// which one failed.
struct Kind
{
    const char* name;
    MakeTransition make;
};

// Works for a class whose create can be called with just a duration and a scene. A kind that needs
// more arguments gets a lambda of its own, as the two page turns do.
template <typename T> Kind kind(const char* name)
{
    return {name, [](float duration, SGScene* scene) { return T::create(duration, scene); }};
}

// Every kind. Without a GL context the capture kinds (cross fade, progress) cannot take their
// pictures and the grid kinds get no grids; all must still end in the incoming scene.
const std::vector<Kind>& allKinds()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // throughout the tests.
    static const std::vector<Kind> kinds = {
        kind<SGTransitionRotoZoom>("RotoZoom"),
        kind<SGTransitionJumpZoom>("JumpZoom"),
        kind<SGTransitionMoveInL>("MoveInL"),
        kind<SGTransitionMoveInR>("MoveInR"),
        kind<SGTransitionMoveInT>("MoveInT"),
        kind<SGTransitionMoveInB>("MoveInB"),
        kind<SGTransitionSlideInL>("SlideInL"),
        kind<SGTransitionSlideInR>("SlideInR"),
        kind<SGTransitionSlideInT>("SlideInT"),
        kind<SGTransitionSlideInB>("SlideInB"),
        kind<SGTransitionShrinkGrow>("ShrinkGrow"),
        kind<SGTransitionFlipX>("FlipX"),
        kind<SGTransitionFlipY>("FlipY"),
        kind<SGTransitionFlipAngular>("FlipAngular"),
        kind<SGTransitionZoomFlipX>("ZoomFlipX"),
        kind<SGTransitionZoomFlipY>("ZoomFlipY"),
        kind<SGTransitionZoomFlipAngular>("ZoomFlipAngular"),
        kind<SGTransitionFade>("Fade"),
        kind<SGTransitionCrossFade>("CrossFade"),
        kind<SGTransitionTurnOffTiles>("TurnOffTiles"),
        kind<SGTransitionSplitCols>("SplitCols"),
        kind<SGTransitionSplitRows>("SplitRows"),
        kind<SGTransitionFadeTR>("FadeTR"),
        kind<SGTransitionFadeBL>("FadeBL"),
        kind<SGTransitionFadeUp>("FadeUp"),
        kind<SGTransitionFadeDown>("FadeDown"),
        {"PageTurn", [](float duration, SGScene* scene)
         { return SGTransitionPageTurn::create(duration, scene, false); }},
        {"PageTurnBackwards", [](float duration, SGScene* scene)
         { return SGTransitionPageTurn::create(duration, scene, true); }},
        kind<SGTransitionProgressRadialCCW>("ProgressRadialCCW"),
        kind<SGTransitionProgressRadialCW>("ProgressRadialCW"),
        kind<SGTransitionProgressHorizontal>("ProgressHorizontal"),
        kind<SGTransitionProgressVertical>("ProgressVertical"),
        kind<SGTransitionProgressInOut>("ProgressInOut"),
        kind<SGTransitionProgressOutIn>("ProgressOutIn"),
    };
    return kinds;
}

// A scene that counts its instances alive.
class CountedScene : public SGScene
{
public:
    static CountedScene* create()
    {
        return createInitialised<CountedScene>([](CountedScene* scene) { return scene->init(); });
    }

    // Counting in the constructor and destructor includes derived scenes, so a BusyScene is part
    // of this number too.
    CountedScene()
    {
        ++alive;
    }

    ~CountedScene() override
    {
        --alive;
    }

    // Not reset between cases: a scene that stays alive in one case also upsets the counts of the
    // cases after it.
    static inline int alive = 0;
};

// A counted scene that, as game scenes do, starts an endless action of its own when it
// enters, and counts the scenes between their entry and their exit.
class BusyScene : public CountedScene
{
public:
    static BusyScene* create()
    {
        return createInitialised<BusyScene>([](BusyScene* scene) { return scene->init(); });
    }

    // Calls the base first, so the scene has entered before it starts its action.
    void onEnter() override
    {
        CountedScene::onEnter();
        ++running;
        // A covered scene keeps its paused action and enters again when the scene above is popped.
        // Without this test it would then have two endless actions instead of one.
        if (numberOfRunningActions() == 0)
        {
            runAction(SGRepeatForever::create(SGDelayTime::create(1.0f)));
        }
    }

    void onExit() override
    {
        --running;
        CountedScene::onExit();
    }

    // Goes up on entry and down on exit, so a scene that entered without a matching exit leaves it
    // too high.
    static inline int running = 0;
};

// Adds to the director fixture the ways to stop a transition and the helpers to go on afterwards,
// even when a stop has ended the director itself.
class TransitionTest : public DirectorTest
{
protected:
    // One way to stop a transition; run receives a newly made one and both starts and stops it.
    struct Stop
    {
        const char* name;
        std::function<void(SGTransitionScene*)> run;
    };

    // The ways the director stops a transition before its end.
    std::vector<Stop> directorStops()
    {
        return {
            {"another scene replaces it", [this](SGTransitionScene* transition)
             {
                 // The first tick brings the transition in and the next takes the clock 0.3 s
                 // further, so a transition of 1 s is stopped well before its end.
                 director->replaceScene(transition);
                 tick();
                 tick(0.3);
                 director->replaceScene(SGScene::create());
                 tick();
             }},
            {"the director ends", [this](SGTransitionScene* transition)
             {
                 director->replaceScene(transition);
                 tick();
                 tick(0.3);
                 director->end();
                 // The end is carried out on a tick, not in the call to end; after it there is no
                 // current director and runScene has to set up a new one.
                 tick();
             }},
        };
    }

    // Runs the scene, on a new director when the last one was ended.
    void runScene(SGScene* scene)
    {
        if (SGDirector::currentDirector() == nullptr)
        {
            // The fixture's pointer still refers to the ended director, so it is replaced, and the
            // new director needs the test clock and a view again.
            director = SGDirector::sharedDirector();
            director->setClock(&clock);
            director->attachGLView(new FakeGLView(viewLog, kWidth, kHeight));
        }
        // A director without a running scene has to be started with runWithScene; otherwise the
        // scene replaces the running one.
        if (director->getRunningScene() == nullptr)
        {
            director->runWithScene(scene);
        }
        else
        {
            director->replaceScene(scene);
        }
        tick();
    }

    // Lets the director drop whatever scene it runs, when it still runs.
    void replaceWithEmptyScene()
    {
        // After a stop that ended the director there is nothing left to drop, and the old director
        // pointer must not be used.
        if (SGDirector::currentDirector() != nullptr)
        {
            director->replaceScene(SGScene::create());
            tick();
            tick();
        }
    }

    bool isTouchDispatchOn()
    {
        return director->getTouchDispatcher()->isDispatchEvents();
    }

    // Ticks of 0.1 s until the incoming scene runs or the time runs out; the time taken.
    double runUntilRunning(SGScene* scene, double limit)
    {
        // The limit keeps a transition that does not finish from looping forever. Reaching it is
        // not reported as a failure, so callers check the running scene themselves. A scene that
        // already runs gives 0.
        double elapsed = 0.0;
        while (director->getRunningScene() != scene && elapsed < limit)
        {
            tick(0.1);
            elapsed += 0.1;
        }
        return elapsed;
    }
};

TEST_F(TransitionTest, EveryKindEndsInTheIncomingSceneWithTouchesBackOn)
{
    // Gives the first kind an outgoing scene; each later kind goes out from the scene the previous
    // one brought in.
    director->runWithScene(SGScene::create());
    tick();
    for (const Kind& each : allKinds())
    {
        SCOPED_TRACE(each.name);
        SGScene* outgoing = director->getRunningScene();
        SGScene* incoming = SGScene::create();
        // Created before replaceScene, while the old scene still runs, because the transition
        // picks its outgoing scene on creation.
        SGTransitionScene* transition = each.make(1.0f, incoming);
        ASSERT_NE(transition, nullptr);
        EXPECT_EQ(transition->getOutScene(), outgoing);
        director->replaceScene(transition);
        tick();
        EXPECT_EQ(director->getRunningScene(), transition);
        EXPECT_FALSE(isTouchDispatchOn()) << "no touches while the transition runs";

        // Three seconds leave ample room for a transition of one second.
        runUntilRunning(incoming, 3.0);
        EXPECT_EQ(director->getRunningScene(), incoming);
        EXPECT_TRUE(isTouchDispatchOn());
        // Kinds hide, move or scale the incoming scene on the way, MoveInL for instance starting
        // it at x = -480, so it has to be back to normal at the end.
        EXPECT_TRUE(incoming->isVisible());
        EXPECT_EQ(incoming->getPosition(), SGPoint(0.0f, 0.0f));
        EXPECT_FLOAT_EQ(incoming->getScale(), 1.0f);
    }
}

// Whichever way a transition stops before its end, nothing it started may keep its scenes (or
// itself) alive once the director has let go of them.
TEST_F(TransitionTest, ATransitionStoppedBeforeItsEndLetsItsScenesGo)
{
    std::vector<Stop> stops = directorStops();
    // The third way bypasses the director: the transition is entered and exited directly and does
    // not become the running scene.
    stops.push_back({"entered and exited by hand", [](SGTransitionScene* transition)
                     {
                         transition->onEnter();
                         transition->onExit();
                     }});
    for (const Stop& stop : stops)
    {
        for (const Kind& each : allKinds())
        {
            SCOPED_TRACE(std::string(each.name) + ", " + stop.name);
            runScene(CountedScene::create());
            // Both the outgoing and the incoming scene are counted ones, so a reference left to
            // either shows in the count.
            stop.run(each.make(1.0f, CountedScene::create()));
            replaceWithEmptyScene();
            // Checked after the empty scene has taken over, when the director no longer has a
            // reason to hold a counted scene.
            EXPECT_EQ(CountedScene::alive, 0);
        }
    }
}

// Scenes that run actions of their own: the director's stop exits both and stops those
// actions, which would otherwise hold the scenes for good.
TEST_F(TransitionTest, AStoppedTransitionExitsBothScenesAndStopsTheirActions)
{
    for (const Stop& stop : directorStops())
    {
        for (const Kind& each : allKinds())
        {
            SCOPED_TRACE(std::string(each.name) + ", " + stop.name);
            runScene(BusyScene::create());
            stop.run(each.make(1.0f, BusyScene::create()));
            // Kinds that cannot draw here end at once; their switch may still win the frame.
            const bool isBusySceneRunning =
                SGDirector::currentDirector() != nullptr &&
                dynamic_cast<BusyScene*>(director->getRunningScene()) != nullptr;
            // One busy scene may count as running if the switch put it in charge, otherwise none.
            // The current director is tested first because the fixture's pointer is stale once the
            // director has ended.
            EXPECT_EQ(BusyScene::running, isBusySceneRunning ? 1 : 0)
                << "every entered scene but the running one exited";
            replaceWithEmptyScene();
            // Each busy scene has an endless action, so reaching zero needs those actions stopped
            // as well as the scenes exited.
            EXPECT_EQ(CountedScene::alive, 0);
        }
    }
}

// A pushed transition leaves the scene below on the stack: stopping the transition pauses
// that scene's actions but keeps them for its return.
TEST_F(TransitionTest, AStoppedPushedTransitionKeepsTheCoveredScenesActions)
{
    BusyScene* covered = BusyScene::create();
    // Keeps the pointer usable for the checks whatever the director does with its stack.
    held.emplace_back(covered);
    runScene(covered);
    // Pushing, unlike replacing, leaves the covered scene on the stack while the transition still
    // uses it as its outgoing scene.
    director->pushScene(SGTransitionMoveInL::create(1.0f, BusyScene::create()));
    tick();
    tick(0.3);
    // Replaces just the transition at the top of the stack; the covered scene stays below.
    director->replaceScene(SGScene::create());
    tick();
    EXPECT_EQ(BusyScene::running, 0);
    // The scene has exited, yet its action is still there, paused; a cleanup would have brought
    // this to 0.
    EXPECT_EQ(covered->numberOfRunningActions(), 1u);
    EXPECT_EQ(CountedScene::alive, 1) << "only the covered scene, still on the stack";

    // Removes the empty scene, which uncovers the scene below and makes it enter again.
    director->popScene();
    tick();
    EXPECT_EQ(director->getRunningScene(), covered);
    EXPECT_EQ(BusyScene::running, 1) << "back, with its own action";
    // Still one: the kept action resumed, and onEnter did not add another.
    EXPECT_EQ(covered->numberOfRunningActions(), 1u);
}

TEST_F(TransitionTest, ScenesEnterAndExitInOrder)
{
    SGScene* outgoing = makeScene("out");
    SGScene* incoming = makeScene("in");
    director->runWithScene(outgoing);
    tick();
    // Throws away the outgoing scene's own entry events, so the next comparison starts with the
    // transition.
    takeEvents();

    SGTransitionScene* transition = named(SGTransitionMoveInL::create(0.5f, incoming), "move");
    director->replaceScene(transition);
    tick();
    // The transition enters first, then the outgoing scene hears that its exit begins, then the
    // incoming scene enters. The incoming scene's enterTransitionFinish is missing on purpose: it
    // belongs to the end.
    EXPECT_EQ(takeEvents(), "enter move, exitTransitionStart out, enter in, "
                            "enterTransitionFinish move");
    runUntilRunning(incoming, 2.0);
    // The incoming scene finishes its entry only after the transition and the outgoing scene have
    // exited, and both cleanups come last.
    EXPECT_EQ(takeEvents(), "exitTransitionStart move, exit move, exit out, "
                            "enterTransitionFinish in, cleanup move, cleanup out")
        << "a replace passes its cleanup on to the outgoing scene";
}

TEST_F(TransitionTest, SwitchesSceneOneTickAfterFinish)
{
    director->runWithScene(SGScene::create());
    tick();
    SGScene* incoming = SGScene::create();
    SGTransitionScene* transition = SGTransitionScene::create(1.0f, incoming);
    // The transition is still examined after the director has switched away from it, so the test
    // needs a reference of its own.
    held.emplace_back(transition);
    director->replaceScene(transition);
    tick();
    tick();
    EXPECT_EQ(director->getRunningScene(), transition) << "the base alone never ends";

    // Leaves the scene distorted, as a zooming kind might, so that the scale of 1 below can only
    // come from finish.
    transition->getOutScene()->setScale(3.0f);
    // Finishing hides the outgoing scene and resets it at once, but the change of running scene is
    // left to the ticks that follow.
    transition->finish();
    EXPECT_FALSE(transition->getOutScene()->isVisible());
    EXPECT_FLOAT_EQ(transition->getOutScene()->getScale(), 1.0f);
    EXPECT_EQ(director->getRunningScene(), transition) << "not inside the action step";
    tick();
    tick();
    EXPECT_EQ(director->getRunningScene(), incoming);
    EXPECT_TRUE(transition->getOutScene()->isVisible()) << "shown again after the switch";
}

// The transition is made before a scene runs, so it has to supply an outgoing scene itself,
// distinct from the incoming one. It can then be started with runWithScene like an ordinary scene
// and still ends in the incoming scene.
TEST_F(TransitionTest, WithoutARunningSceneAnEmptySceneGoesOut)
{
    SGScene* incoming = SGScene::create();
    SGTransitionScene* transition = SGTransitionSlideInR::create(0.5f, incoming);
    ASSERT_NE(transition, nullptr);
    ASSERT_NE(transition->getOutScene(), nullptr);
    EXPECT_NE(transition->getOutScene(), incoming);
    director->runWithScene(transition);
    runUntilRunning(incoming, 2.0);
    EXPECT_EQ(director->getRunningScene(), incoming);
}

// A scene cannot be both the outgoing and the incoming one, so the running scene is refused just
// like null. The calls go through several kinds and, for the flip, through the create that takes
// an orientation.
TEST_F(TransitionTest, RefusesAMissingOrRunningIncomingScene)
{
    EXPECT_EQ(SGTransitionFade::create(1.0f, nullptr), nullptr);
    EXPECT_EQ(SGTransitionFlipX::create(1.0f, nullptr, 0), nullptr);
    SGScene* running = SGScene::create();
    director->runWithScene(running);
    // The scene counts as running only after this tick, and the refusals below depend on that.
    tick();
    EXPECT_EQ(SGTransitionMoveInL::create(1.0f, running), nullptr);
    EXPECT_EQ(SGTransitionProgressInOut::create(1.0f, running), nullptr);
}

TEST_F(TransitionTest, KindsPlaceAndOrderTheirScenes)
{
    // Expected layout of one kind: where the incoming scene stands right after entry, and whether
    // it is drawn over the outgoing one.
    struct Case
    {
        Kind kind;
        SGPoint incomingStart;
        bool isInSceneOnTop;
    };
    // The window is 480 × 320; slides stop half a point short of it.
    const std::vector<Case> cases = {
        {kind<SGTransitionMoveInL>("MoveInL"), SGPoint(-480.0f, 0.0f), true},
        {kind<SGTransitionMoveInR>("MoveInR"), SGPoint(480.0f, 0.0f), true},
        {kind<SGTransitionMoveInT>("MoveInT"), SGPoint(0.0f, 320.0f), true},
        {kind<SGTransitionMoveInB>("MoveInB"), SGPoint(0.0f, -320.0f), true},
        {kind<SGTransitionSlideInL>("SlideInL"), SGPoint(-479.5f, 0.0f), false},
        {kind<SGTransitionSlideInR>("SlideInR"), SGPoint(479.5f, 0.0f), true},
        {kind<SGTransitionSlideInT>("SlideInT"), SGPoint(0.0f, 319.5f), false},
        {kind<SGTransitionSlideInB>("SlideInB"), SGPoint(0.0f, -319.5f), true},
        {kind<SGTransitionJumpZoom>("JumpZoom"), SGPoint(480.0f, 0.0f), true},
        {kind<SGTransitionTurnOffTiles>("TurnOffTiles"), SGPoint(0.0f, 0.0f), false},
        {kind<SGTransitionFadeTR>("FadeTR"), SGPoint(0.0f, 0.0f), false},
        {kind<SGTransitionFadeDown>("FadeDown"), SGPoint(0.0f, 0.0f), false},
        {kind<SGTransitionSplitRows>("SplitRows"), SGPoint(0.0f, 0.0f), true},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.kind.name);
        SGScene* incoming = SGScene::create();
        SGTransitionScene* transition = each.kind.make(1.0f, incoming);
        // The drawing order is already settled on creation, while the start position is set by
        // onEnter and so is checked after it.
        EXPECT_EQ(transition->isInSceneOnTop(), each.isInSceneOnTop);
        transition->onEnter();
        // For SlideInL the expected x is -(480 - 0.5) = -479.5, so the two pictures overlap by
        // half a point; MoveInL starts the full 480 away.
        EXPECT_EQ(incoming->getPosition(), each.incomingStart);
        // Balances the onEnter made by hand, since the director does not run these transitions.
        transition->onExit();
    }
}

// Without an orientation the X flip turns right over and the Y flip up over; the value 0 passed
// explicitly has to be kept as it is.
TEST_F(TransitionTest, FlipsChooseTheirTurnFromTheOrientation)
{
    SGTransitionFlipX* flipX = SGTransitionFlipX::create(1.0f, SGScene::create());
    SGTransitionFlipY* flipY = SGTransitionFlipY::create(1.0f, SGScene::create());
    SGTransitionZoomFlipAngular* zoomFlip =
        SGTransitionZoomFlipAngular::create(1.0f, SGScene::create(), 0);
    EXPECT_EQ(flipX->getOrientation(), kSGTransitionOrientationRightOver);
    EXPECT_EQ(flipY->getOrientation(), kSGTransitionOrientationUpOver);
    EXPECT_EQ(zoomFlip->getOrientation(), 0);

    zoomFlip->onEnter();
    EXPECT_FALSE(zoomFlip->getInScene()->isVisible()) << "hidden until its half";
    // The zooming flip prepares the incoming scene at half size while it is still hidden.
    EXPECT_FLOAT_EQ(zoomFlip->getInScene()->getScale(), 0.5f);
    zoomFlip->onExit();
}

// Forwards, the outgoing page turns away and must lie on top. Backwards, the incoming page is laid
// over it, so the order is reversed and the page stays hidden until its action starts.
TEST_F(TransitionTest, BackwardsPageTurnsTheIncomingSceneInOnTop)
{
    SGTransitionPageTurn* forwards = SGTransitionPageTurn::create(1.0f, SGScene::create(), false);
    SGTransitionPageTurn* backwards = SGTransitionPageTurn::create(1.0f, SGScene::create(), true);
    EXPECT_FALSE(forwards->isInSceneOnTop());
    EXPECT_TRUE(backwards->isInSceneOnTop());
    backwards->onEnter();
    EXPECT_FALSE(backwards->getInScene()->isVisible()) << "shown by its first action";
    backwards->onExit();
}

TEST_F(TransitionTest, SplitsRunOnTheTransitionAndSwapTheScenesHalfWay)
{
    director->runWithScene(SGScene::create());
    tick();
    SGScene* incoming = SGScene::create();
    SGTransitionScene* split = SGTransitionSplitCols::create(1.0f, incoming);
    director->replaceScene(split);
    tick();
    // The action belongs to the transition and not to the outgoing scene, which is why the next
    // check expects none there.
    EXPECT_EQ(split->numberOfRunningActions(), 1u) << "the transition carries the split";
    EXPECT_EQ(split->getOutScene()->numberOfRunningActions(), 0u);
    EXPECT_FALSE(incoming->isVisible());
    tick(); // the actions' first step takes no time
    // The checks at 0.45 s and 0.55 s lie on either side of the middle of the 1 s transition, so
    // the swap is pinned to the half without depending on the exact frame.
    tick(0.45);
    EXPECT_FALSE(incoming->isVisible()) << "still splitting the outgoing scene";
    tick(0.1);
    EXPECT_TRUE(incoming->isVisible());
    EXPECT_FALSE(split->getOutScene()->isVisible());
}

TEST_F(TransitionTest, FadeLayerIsOpaqueWhenTheScenesSwap)
{
    SGScene* outgoing = SGScene::create();
    director->runWithScene(outgoing);
    tick();
    SGScene* incoming = SGScene::create();
    SGTransitionFade* fade = SGTransitionFade::create(1.0f, incoming, sgColor3B{255, 0, 0});
    director->replaceScene(fade);
    tick();
    // The tag does not fit a signed int as written, so it needs the cast to match the int taken by
    // getChildByTag.
    auto* layer = dynamic_cast<SGLayerColor*>(fade->getChildByTag(static_cast<int>(0xFADEFADE)));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getDisplayedColor(), (sgColor3B{255, 0, 0}));
    EXPECT_EQ(layer->getOpacity(), 0) << "starts transparent";
    EXPECT_FALSE(incoming->isVisible());

    // Lets the actions take their first step, which uses no time, so that the next tick lands at
    // 0.5 s.
    tick();
    tick(0.5);
    // At half of the 1 s the layer covers everything, and the scenes have already changed places
    // behind it, so the swap is not seen.
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_TRUE(incoming->isVisible());
    EXPECT_FALSE(outgoing->isVisible());
}

} // namespace
