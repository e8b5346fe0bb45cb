/*
 * Feeds touches, key presses, accelerometer samples and menu clicks into the engine's entry
 * points, and checks both what Lua listeners receive and what the calls return. Most handlers come
 * from listener(): they log the call, keep a text form of the event and answer from the global
 * "answers". A test sets the answers first, sends events next and then reads the log with
 * takeCalls(), which also empties it.
 */
#include "support/lua/LuaHostTest.h"

#include "core/base/SGSet.h"
#include "core/input/SGAccelerometerDelegate.h"
#include "core/layers/SGLayer.h"
#include "core/menu_nodes/SGMenuItem.h"
#include "core/node/SGNode.h"
#include "core/script/SGScriptHandlePair.h"
#include "core/touch/SGTouch.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using engine2d::SGNode;
using engine2d::SGTouch;

// Input events reaching script listeners. Handlers append "<label> <event name>" to the global
// "calls" and keep the whole table described in "lastEvent"; without a director view, touch
// points reach the scripts as they are.
class LuaInputEventTest : public engine2d_test::LuaHostTest
{
protected:
    void SetUp() override
    {
        LuaHostTest::SetUp();
        // The key into answers is the same "label name" text as the logged line, so one entry
        // changes one listener's answer to one event. The test against nil keeps a stored false as
        // an answer; without an entry the handler answers true.
        run("calls = {}\n"
            "answers = {}\n"
            "function listener(label)\n"
            "    return function(event)\n"
            "        calls[#calls + 1] = label .. ' ' .. event.name\n"
            "        lastEvent = describe(event)\n"
            "        local answer = answers[label .. ' ' .. event.name]\n"
            "        if answer == nil then return true end\n"
            "        return answer\n"
            "    end\n"
            "end\n");
    }

    int listener(const std::string& label)
    {
        // The label is pasted between single quotes into Lua source, so it must hold no quote or
        // backslash.
        return storeFunction("listener('" + label + "')");
    }
};

TEST_F(LuaInputEventTest, SingleTouchTableCarriesPhaseAndPoints)
{
    auto* node = new SGNode();
    node->addNodeEventListener(engine2d::NODE_TOUCH_EVENT, listener("target"));
    auto* touch = new SGTouch();
    // Two calls give the touch a past: the first point (10, 20) becomes prevX and prevY once
    // (12.5, 24) is set.
    touch->setTouchInfo(4, 10.0f, 20.0f);
    touch->setTouchInfo(4, 12.5f, 24.0f);
    // The second argument is the phase, here 1 for "moved", and the last is the pass, here 1 for
    // the target pass.
    EXPECT_EQ(engine->handleTouchEvent(node, 1, touch, 1), 1);
    EXPECT_EQ(eval("lastEvent"),
              "{mode=1,name=moved,phase=targeting,prevX=10,prevY=20,x=12.5,y=24}");
    EXPECT_EQ(engine->handleTouchEvent(node, 4, touch, 1), 0) << "no phase 4 for one touch";
    EXPECT_EQ(takeCalls(), "target moved");
    // Any other pass flag reaches the target-phase listeners as "unknown".
    EXPECT_EQ(engine->handleTouchEvent(node, 2, touch, 2), 1);
    EXPECT_NE(eval("lastEvent").find("phase=unknown"), std::string::npos);
    touch->release();
    node->release();
}

// Both listeners refuse the same phase while began, moved and ended are sent in turn. On the
// target pass a listener that refuses began hears no more of that touch, while refusing moved
// changes nothing. On the capture pass a refusal of began or moved gives 0 for that phase alone,
// and the listeners still hear the rest.
TEST_F(LuaInputEventTest, RefusedTouchesFollowTheClaimRules)
{
    struct Case
    {
        const char* name;
        int isTargetPhase;
        const char* refusedPhase; // the phase whose answer is false
        int results[3];           // began, moved, ended
        const char* calls;
    };
    // In the first row both answers to began are false, so the result is 0 and nobody is called
    // again, yet moved and ended still return 1. In the last row the refusal of ended is not
    // reported: the result stays 1.
    const Case cases[] = {
        {"target refuses began", 1, "began", {0, 1, 1}, "second began | first began"},
        {"target refuses moved",
         1,
         "moved",
         {1, 1, 1},
         "second began | first began | second moved | first moved | second ended | "
         "first ended"},
        {"capture refuses began",
         0,
         "began",
         {0, 1, 1},
         "second began | first began | second moved | first moved | second ended | "
         "first ended"},
        {"capture refuses moved",
         0,
         "moved",
         {1, 0, 1},
         "second began | first began | second moved | first moved | second ended | "
         "first ended"},
        {"capture refuses ended",
         0,
         "ended",
         {1, 1, 1},
         "second began | first began | second moved | first moved | second ended | "
         "first ended"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int type =
            c.isTargetPhase == 0 ? engine2d::NODE_TOUCH_CAPTURE_EVENT : engine2d::NODE_TOUCH_EVENT;
        auto* node = new SGNode();
        node->addNodeEventListener(type, listener("first"));
        node->addNodeEventListener(type, listener("second"));
        // Listeners of the other pass never hear this one.
        node->addNodeEventListener(type == engine2d::NODE_TOUCH_EVENT
                                       ? engine2d::NODE_TOUCH_CAPTURE_EVENT
                                       : engine2d::NODE_TOUCH_EVENT,
                                   listener("other"));
        // For the first row this runs answers = {['first began'] = false, ['second began'] =
        // false}. The table is replaced as a whole, so no answer carries over from the row before.
        run(std::string("answers = {['first ") + c.refusedPhase + "'] = false, ['second " +
            c.refusedPhase + "'] = false}");
        auto* touch = new SGTouch();
        touch->setTouchInfo(0, 1.0f, 1.0f);
        // Phases 0, 1 and 2 are began, moved and ended, and also index the expected results.
        for (int phase = 0; phase < 3; ++phase)
        {
            EXPECT_EQ(engine->handleTouchEvent(node, phase, touch, c.isTargetPhase),
                      c.results[phase])
                << phase;
        }
        EXPECT_EQ(takeCalls(), c.calls);
        touch->release();
        node->release();
    }
}

// A refusal lasts for one touch only. After a refused began the cancel (phase 3) is not delivered
// though the call returns 1; the next began asks the same listener again, and once accepted its
// cancel arrives.
TEST_F(LuaInputEventTest, ANewTouchClaimsAgainForListenersThatRefusedTheLastOne)
{
    auto* node = new SGNode();
    node->addNodeEventListener(engine2d::NODE_TOUCH_EVENT, listener("only"));
    auto* touch = new SGTouch();
    touch->setTouchInfo(0, 1.0f, 1.0f);
    // Lua itself treats 0 as true, but as an answer it refuses the touch just as false does.
    run("answers = {['only began'] = 0}");
    EXPECT_EQ(engine->handleTouchEvent(node, 0, touch, 1), 0);
    EXPECT_EQ(engine->handleTouchEvent(node, 3, touch, 1), 1);
    EXPECT_EQ(takeCalls(), "only began");
    run("answers = {}");
    EXPECT_EQ(engine->handleTouchEvent(node, 0, touch, 1), 1);
    EXPECT_EQ(engine->handleTouchEvent(node, 3, touch, 1), 1);
    EXPECT_EQ(takeCalls(), "only began | only cancelled");
    touch->release();
    node->release();
}

TEST_F(LuaInputEventTest, SeveralTouchesAreKeyedByTheirIdAsText)
{
    auto* node = new SGNode();
    node->addNodeEventListener(engine2d::NODE_TOUCH_CAPTURE_EVENT, listener("capture"));
    engine2d::SGSet* touches = engine2d::SGSet::create();
    for (int id : {0, 3})
    {
        auto* touch = new SGTouch();
        // Each touch is placed once, so its previous point stays (0, 0), while x is 5 * id: 0 for
        // the first and 15 for the second.
        touch->setTouchInfo(id, 5.0f * id, 1.0f);
        touches->addObject(touch);
        // The set keeps the touch alive, so the creator's reference can go at once.
        touch->release();
    }
    run("answers = {['capture added'] = false}");
    EXPECT_EQ(engine->handleTouchesEvent(node, 4, touches, 0), 1) << "answers are not looked at";
    // The points are keyed by the id as text, "0" and "3", so a script must not look them up by
    // number. Mode 0 marks an event with several touches, where a single touch has mode 1.
    EXPECT_EQ(eval("lastEvent"),
              "{mode=0,name=added,phase=capturing,points={"
              "0={id=0,prevX=0,prevY=0,x=0,y=1},3={id=3,prevX=0,prevY=0,x=15,y=1}}}");
    // Phase 6 is unknown and returns 0. Phase 5 is accepted but goes to the target pass, where
    // nobody listens, and returns 1. Neither adds a line to the log.
    EXPECT_EQ(engine->handleTouchesEvent(node, 6, touches, 0), 0);
    EXPECT_EQ(engine->handleTouchesEvent(node, 5, touches, 1), 1) << "no target listener";
    EXPECT_EQ(takeCalls(), "capture added");
    node->release();
}

TEST_F(LuaInputEventTest, KeypadAndAccelerometer)
{
    auto* layer = new engine2d::SGLayer();
    layer->addNodeEventListener(engine2d::KEYPAD_EVENT, listener("keypad"));
    layer->addNodeEventListener(engine2d::ACCELERATE_EVENT, listener("motion"));
    EXPECT_EQ(engine->handleKeypadEvent(layer, 1), 0);
    EXPECT_EQ(eval("lastEvent"), "{key=back,name=clicked}");
    EXPECT_EQ(engine->handleKeypadEvent(layer, 2), 0);
    EXPECT_EQ(eval("lastEvent"), "{key=menu,name=clicked}");
    // Kind 3 stands for no key. The result is 0 as for the known keys, so only the log, with two
    // lines rather than three, shows that no listener ran.
    EXPECT_EQ(engine->handleKeypadEvent(layer, 3), 0);
    EXPECT_EQ(takeCalls(), "keypad clicked | keypad clicked");

    engine2d::SGAcceleration sample;
    sample.x = 0.1;
    sample.y = -1.0;
    sample.z = 2.0;
    sample.timestamp = 12.25;
    EXPECT_EQ(engine->handleAccelerometerEvent(layer, &sample), 0);
    EXPECT_EQ(takeCalls(), "motion changed");
    // This handler keeps the event table itself instead of its text, so the numbers can be
    // compared exactly.
    run("function check(event) motion = event end");
    layer->addNodeEventListener(engine2d::ACCELERATE_EVENT, storeFunction("check"));
    engine->handleAccelerometerEvent(layer, &sample);
    EXPECT_EQ(eval("motion.x == 0.1"), "false") << "values are narrowed to floats";
    // As a float 0.1 is off by about 1.5e-9, so equality fails while a tolerance of 1e-7 holds.
    EXPECT_EQ(eval("math.abs(motion.x - 0.1) < 1e-7"), "true");
    // These three values have exact float forms and come through unchanged.
    EXPECT_EQ(eval("motion.y .. ' ' .. motion.z .. ' ' .. motion.timestamp"), "-1 2 12.25");
    layer->release();
}

TEST_F(LuaInputEventTest, MenuClicksPassTheTagAndTheItemLastListenerFirst)
{
    engine2d::SGMenuItem* item = engine2d::SGMenuItem::create();
    item->setTag(7);
    // The item is also kept as a Lua global, so the handlers can check that their sender is that
    // very object.
    stack->pushSGObject(item, "SGMenuItem");
    lua_setglobal(L, "theItem");
    run("function clicked(label)\n"
        "    return function(tag, sender)\n"
        "        calls[#calls + 1] = label .. ' ' .. tag .. ' ' .. tostring(sender == theItem)\n"
        "    end\n"
        "end");
    item->addNodeEventListener(engine2d::MENU_ITEM_CLICKED_EVENT,
                               storeFunction("clicked('first')"));
    // The returned handle is what removeNodeEventListener takes later.
    const unsigned int removed = item->addNodeEventListener(engine2d::MENU_ITEM_CLICKED_EVENT,
                                                            storeFunction("clicked('gone')"));
    item->addNodeEventListener(engine2d::MENU_ITEM_CLICKED_EVENT, storeFunction("clicked('last')"));
    item->addNodeEventListener(engine2d::NODE_EVENT, listener("node"));
    item->removeNodeEventListener(removed);
    // The removed listener and the one for NODE_EVENT stay silent; the other two run in reverse
    // order of registration.
    EXPECT_EQ(engine->handleMenuClickedEvent(item), 0);
    EXPECT_EQ(takeCalls(), "last 7 true | first 7 true");
    // An item without listeners gives 0 and calls nothing.
    EXPECT_EQ(engine->handleMenuClickedEvent(engine2d::SGMenuItem::create()), 0);
    EXPECT_EQ(takeCalls(), "");
}

} // namespace
