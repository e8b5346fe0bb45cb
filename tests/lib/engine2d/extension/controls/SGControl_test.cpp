/*
 * Tests how a control stores and sends its event registrations, and how it keeps its state flags.
 * Native targets and the recording script engine write into one shared log, so a test sees both
 * what ran and in which order. The usual course is to register, send an event mask and compare
 * takeEvents(), which also empties the log for the next send. Script handler ids are followed
 * separately through the list of removed handlers.
 */
#include "extension/controls/SGControl.h"

#include "lib/engine2d/extension/controls/control_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using engine2d_test::ControlEventTarget;
using Lines = std::vector<std::string>;

namespace
{

class ControlTest : public engine2d_test::ControlSceneTest
{
protected:
    void SetUp() override
    {
        ControlSceneTest::SetUp();
        control = SGControl::create();
        scene->addChild(control);
        // Lets the log print the control as "c" in script events.
        scriptLog.names[control] = "c";
    }

    SGControl* control = nullptr;
};

TEST_F(ControlTest, SendsNativeInvocationsBeforeTheScriptHandlerOfEachBit)
{
    ControlEventTarget first(scriptLog.events, "first");
    ControlEventTarget second(scriptLog.events, "second");
    // One call with two bits registers the target under each bit, so first is told 1 or 32 and
    // never the combined mask.
    control->addTargetWithActionForControlEvents(&first, ControlEventTarget::action(),
                                                 SGControlEventTouchDown |
                                                     SGControlEventTouchUpInside);
    control->addTargetWithActionForControlEvent(&second, ControlEventTarget::action(),
                                                SGControlEventTouchDown);
    // The same registration a second time is kept, not merged, so second runs twice per touch
    // down.
    control->addTargetWithActionForControlEvent(&second, ControlEventTarget::action(),
                                                SGControlEventTouchDown);
    control->addHandleOfControlEvent(7, SGControlEventTouchDown);
    // 33 is touch down (1) plus touch up inside (32), stored as one key of its own. Sending 1
    // therefore finds only handler 7, sending 32 finds no handler, and sending 33 finds handler 9
    // but not 7.
    control->addHandleOfControlEvent(9, 33);

    struct Case
    {
        int events;
        Lines expected;
    };
    const Case cases[] = {
        {0, {}},
        {1 << 9, {}}, // only the lowest nine bits count
        {1, {"first 1", "second 1", "second 1", "generic 7  c nil"}},
        {32, {"first 32"}},
        // A multi-bit key runs once per set bit, and only for exactly that value.
        {33,
         {"first 1", "second 1", "second 1", "generic 9  c nil", "first 32", "generic 9  c nil"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.events);
        control->sendActionsForControlEvents(c.events);
        EXPECT_EQ(takeEvents(), c.expected);
    }
}

TEST_F(ControlTest, RemovesInvocationsByTargetActionAndEvent)
{
    ControlEventTarget first(scriptLog.events, "first");
    ControlEventTarget second(scriptLog.events, "second");
    const int all = SGControlEventTouchDown | SGControlEventValueChanged;
    // Each event's list now reads: first, first again, first with the other action, second. The
    // two equal entries stand side by side on purpose, since a removal that skips the entry after
    // an erased one would leave the second behind.
    control->addTargetWithActionForControlEvents(&first, ControlEventTarget::action(), all);
    control->addTargetWithActionForControlEvents(&first, ControlEventTarget::action(), all);
    control->addTargetWithActionForControlEvents(&first, ControlEventTarget::otherAction(), all);
    control->addTargetWithActionForControlEvents(&second, ControlEventTarget::action(), all);

    // Consecutive matches all go; the other action and the other target stay.
    control->removeTargetWithActionForControlEvent(&first, ControlEventTarget::action(),
                                                   SGControlEventTouchDown);
    control->sendActionsForControlEvents(SGControlEventTouchDown);
    EXPECT_EQ(takeEvents(), (Lines{"first other 1", "second 1"}));

    // A null target matches every target.
    control->removeTargetWithActionForControlEvent(nullptr, ControlEventTarget::action(),
                                                   SGControlEventTouchDown);
    control->sendActionsForControlEvents(SGControlEventTouchDown);
    EXPECT_EQ(takeEvents(), (Lines{"first other 1"}));

    // Both null empty only the lists of the events given.
    control->removeTargetWithActionForControlEvents(nullptr, nullptr, SGControlEventValueChanged);
    // The emptied event logs nothing, so the one expected line comes from the touch down that
    // follows.
    control->sendActionsForControlEvents(SGControlEventValueChanged);
    control->sendActionsForControlEvents(SGControlEventTouchDown);
    EXPECT_EQ(takeEvents(), (Lines{"first other 1"}));
}

TEST_F(ControlTest, ActionsThatChangeTheRegistrationsDoNotBreakTheSending)
{
    ControlEventTarget remover(scriptLog.events, "remover");
    ControlEventTarget other(scriptLog.events, "other");
    // While its own event is being sent, this callback empties the list, itself included, and then
    // registers other again.
    remover.onCall = [&]
    {
        control->removeTargetWithActionForControlEvents(nullptr, nullptr, SGControlEventTouchDown);
        control->addTargetWithActionForControlEvent(&other, ControlEventTarget::action(),
                                                    SGControlEventTouchDown);
    };
    control->addTargetWithActionForControlEvent(&remover, ControlEventTarget::action(),
                                                SGControlEventTouchDown);
    control->addTargetWithActionForControlEvent(&other, ControlEventTarget::action(),
                                                SGControlEventTouchDown);

    // The list the send started with runs whole; the new registration waits for the next send.
    control->sendActionsForControlEvents(SGControlEventTouchDown);
    // other appears once although it was registered twice by then: the old entry still runs, the
    // new one does not. The second send finds only the new entry.
    EXPECT_EQ(takeEvents(), (Lines{"remover 1", "other 1"}));
    control->sendActionsForControlEvents(SGControlEventTouchDown);
    EXPECT_EQ(takeEvents(), (Lines{"other 1"}));
}

TEST_F(ControlTest, ReleasesScriptHandlersWhenReplacedRemovedOrDestroyed)
{
    control->addHandleOfControlEvent(5, SGControlEventTouchDown);
    // A key holds one script handler, so storing 6 gives up 5 at once.
    control->addHandleOfControlEvent(6, SGControlEventTouchDown);
    EXPECT_EQ(scriptLog.removedHandlers, (std::vector<int>{5}));

    control->removeHandleOfControlEvent(SGControlEventValueChanged); // never stored
    // Shows that removing an unused key left handler 6 in place. The log also still holds the line
    // from the replacement of 5.
    control->sendActionsForControlEvents(SGControlEventTouchDown);
    EXPECT_EQ(takeEvents(), (Lines{"removeHandler 5", "generic 6  c nil"}));

    control->removeHandleOfControlEvent(SGControlEventTouchDown);
    // Handler 8 stays registered, so that destroying the control has something to release. 5 and 6
    // must not be released a second time.
    control->addHandleOfControlEvent(8, SGControlEventValueChanged);
    EXPECT_EQ(scriptLog.removedHandlers, (std::vector<int>{5, 6}));

    control->removeFromParent();
    // The control is gone once this frame has run, so the member must not be used afterwards.
    step();
    EXPECT_EQ(scriptLog.removedHandlers, (std::vector<int>{5, 6, 8}));
}

TEST_F(ControlTest, FlagsStateAndVisibleParents)
{
    EXPECT_TRUE(control->isEnabled());
    EXPECT_EQ(control->getState(), SGControlStateNormal);
    control->setEnabled(false);
    EXPECT_EQ(control->getState(), SGControlStateDisabled);
    // Neither flag may replace the disabled state, and neither shows through once the control is
    // enabled again.
    control->setHighlighted(true);
    control->setSelected(true);
    EXPECT_EQ(control->getState(), SGControlStateDisabled);
    control->setEnabled(true);
    EXPECT_EQ(control->getState(), SGControlStateNormal);

    // A plain node sits between the two controls, so the check has to climb beyond the direct
    // parent.
    SGNode* middle = SGNode::create();
    SGControl* inner = SGControl::create();
    middle->addChild(inner);
    control->addChild(middle);
    EXPECT_TRUE(inner->hasVisibleParents());
    control->setVisible(false); // the grandparent
    EXPECT_FALSE(inner->hasVisibleParents());
    // A control without a parent has nothing above it that could hide it.
    EXPECT_TRUE(SGControl::create()->hasVisibleParents());
}

} // namespace
