/*
 * Runs the actions that do their work in one frame (showing, hiding, toggling, placing, removing,
 * calling back) on real nodes and checks what is left afterwards. A test makes a node, enters it
 * so that its actions advance, hands it an action, steps time with runFrames and then reads the
 * node or the event log. New actions belong to the autorelease pool, which a frame ends, so
 * whatever a test needs later is either run on a node or retained. The script tests compare the
 * logged events as one string, which pins their order as well as their number.
 */
#include "core/actions/SGCallFunc.h"
#include "core/actions/SGCallFuncN.h"
#include "core/actions/SGDelayTime.h"
#include "core/actions/SGHide.h"
#include "core/actions/SGMoveBy.h"
#include "core/actions/SGPlace.h"
#include "core/actions/SGRemoveSelf.h"
#include "core/actions/SGRepeat.h"
#include "core/actions/SGSequence.h"
#include "core/actions/SGShow.h"
#include "core/actions/SGToggleVisibility.h"
#include "core/base/TypeInfo.h"
#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace engine2d;
using engine2d::test::RuntimeTest;

namespace
{

// A selector target whose member functions run a hook the test sets.
class Receiver : public SGObject
{
public:
    void called()
    {
        hook(nullptr);
    }

    void calledWithNode(SGNode* node)
    {
        hook(node);
    }

    std::function<void(SGNode*)> hook;
};

class InstantActionTest : public RuntimeTest
{
protected:
    // A node held only by its running parent, so removing it from the parent frees it.
    SGNode* childOfParent()
    {
        // The parent must be entered before the child is added, so that the child is running at
        // once and a later runAction on it advances without another onEnter.
        SGNode* parent = makeNode("parent");
        parent->onEnter();
        auto* child = new SGNode();
        log.names[child] = "child";
        parent->addChild(child);
        // Drops the reference that new gave; the one taken by addChild is now the last.
        child->release();
        return child;
    }
};

TEST_F(InstantActionTest, ActOnTheFirstFrame)
{
    // Each wasVisible is the opposite of isVisible, so an action that did nothing would fail its
    // row.
    struct Case
    {
        const char* name;
        std::function<SGFiniteTimeAction*()> make;
        bool wasVisible;
        bool isVisible;
        bool isVisibleAfterReverse;
    };
    const Case cases[] = {
        {"show", [] { return SGShow::create(); }, false, true, false},
        {"hide", [] { return SGHide::create(); }, true, false, true},
        {"toggle shown", [] { return SGToggleVisibility::create(); }, true, false, true},
        {"toggle hidden", [] { return SGToggleVisibility::create(); }, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGNode* node = makeNode(c.name);
        node->setVisible(c.wasVisible);
        node->onEnter();
        SGFiniteTimeAction* action = c.make();
        // Taken before the action runs, so the reverse cannot depend on what the node looked like.
        // For a toggle it is simply another toggle: shown, hidden, shown again.
        SGFiniteTimeAction* reverse = action->reverse();
        reverse->retain(); // the first frame ends the pool
        node->runAction(action);
        runFrames(1, 0.5f);
        EXPECT_EQ(node->isVisible(), c.isVisible);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
        node->runAction(reverse);
        // The node's run holds the reverse from here on, so the test's own reference can go.
        reverse->release();
        runFrames(1, 0.5f);
        EXPECT_EQ(node->isVisible(), c.isVisibleAfterReverse);
        node->onExit();
    }

    SGNode* placed = makeNode("placed");
    placed->onEnter();
    SGPlace* place = SGPlace::create(SGPoint(4.0f, 5.0f));
    // The copy is run and the first object never is, so the position can only have arrived through
    // copy(). The caller owns the copy and releases it once runAction has taken hold of it.
    auto* copy = static_cast<SGPlace*>(place->copy());
    placed->runAction(copy);
    copy->release();
    runFrames(1, 0.5f);
    EXPECT_FLOAT_EQ(placed->getPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(placed->getPosition().y, 5.0f);
    placed->onExit();
}

TEST_F(InstantActionTest, ToggleFiresOncePerSequencePass)
{
    SGNode* node = makeNode("n");
    node->onEnter();
    std::string seen;
    // Three passes of one second each hold three toggles. Frame 0 starts the first pass and hides
    // the node, frame 4 reaches 1.0 s, frame 5 toggles to shown, frame 8 reaches 2.0 s and frame 9
    // hides it again. Frame 13 lies past the end and must not add a fourth toggle.
    node->runAction(SGRepeat::create(
        SGSequence::createWithTwoActions(SGToggleVisibility::create(), SGDelayTime::create(1.0f)),
        3));
    for (int frame = 0; frame < 14; ++frame)
    {
        runFrames(1, 0.25f);
        seen += node->isVisible() ? 'v' : '-';
    }
    // A frame that lands exactly on a pass's end starts the next pass on the following frame.
    EXPECT_EQ(seen, "-----vvvv-----");
    node->onExit();
}

TEST_F(InstantActionTest, RemoveSelfKeepsItsCleanUpFlag)
{
    for (bool isCleanUp : {true, false})
    {
        SCOPED_TRACE(isCleanUp);
        SGNode* parent = makeNode("parent");
        SGNode* child = makeNode("child");
        parent->addChild(child);
        parent->onEnter();
        // This move lasts far longer than the single frame below, so it is the witness for whether
        // the removal also stopped the other actions.
        child->runAction(SGMoveBy::create(5.0f, SGPoint(1.0f, 0.0f)));
        // The reverse of a removal is a removal too, and the loop over both values shows that it
        // carries the flag over instead of falling back to one setting.
        auto* reverse = static_cast<SGRemoveSelf*>(SGRemoveSelf::create(isCleanUp)->reverse());
        child->runAction(reverse);
        runFrames(1, 0.25f);
        EXPECT_EQ(child->getParent(), nullptr);
        // Cleaning up stops the node's other actions.
        EXPECT_EQ(child->numberOfRunningActions(), isCleanUp ? 0u : 1u);
        // Without clean-up the move is still running on the detached child, so it is stopped by
        // hand before the next round.
        child->stopAllActions();
        parent->onExit();
    }
}

TEST_F(InstantActionTest, ASequenceMayRemoveItsOwnNode)
{
    SGNode* child = childOfParent();
    bool hasRunAfter = false;
    auto* receiver = new Receiver();
    receiver->hook = [&hasRunAfter](SGNode*) { hasRunAfter = true; };
    // The call is placed after the removal, so hasRunAfter turns true only if the step goes on
    // past the point where the child lost its last holder.
    child->runAction(SGSequence::createWithActions(
        SGMoveBy::create(0.25f, SGPoint(1.0f, 0.0f)), SGRemoveSelf::create(true),
        SGCallFunc::createWithTarget(receiver, static_cast<SEL_CallFunc>(&Receiver::called)),
        nullptr));
    // The call action must keep the receiver alive by itself, since the hook runs only in a later
    // frame.
    receiver->release();
    runFrames(3, 0.25f);
    // The clean-up stopped the sequence within its step; the step still ran to its end, and
    // the freed node was not touched after it.
    EXPECT_TRUE(hasRunAfter);
}

TEST_F(InstantActionTest, TheNodeOutlivesACallThatRemovesIt)
{
    SGNode* child = childOfParent();
    auto* receiver = new Receiver();
    unsigned int countAfterRemoval = 0;
    int tagAfterRemoval = 0;
    // The results are copied into locals inside the hook, because the node may be freed as soon as
    // the call returns and cannot be asked afterwards.
    receiver->hook = [&](SGNode* node)
    {
        // This drops the parent's reference, the only one childOfParent left. The two reads that
        // follow therefore need the running action to hold the node during the call.
        node->removeFromParentAndCleanup(true);
        countAfterRemoval = node->retainCount();
        tagAfterRemoval = node->getTag();
    };
    child->setTag(42);
    child->runAction(SGCallFuncN::createWithTarget(
        receiver, static_cast<SEL_CallFuncN>(&Receiver::calledWithNode)));
    receiver->release();
    runFrames(1, 0.25f);
    EXPECT_GE(countAfterRemoval, 1u);
    EXPECT_EQ(tagAfterRemoval, 42);
}

TEST_F(InstantActionTest, ScriptHandlersAreCalledCopiedAndReleased)
{
    int calls = 0;
    log.functions[7] = [&calls]
    {
        ++calls;
        return 0;
    };
    SGNode* node = makeNode("n");
    node->onEnter();

    SGCallFunc* original = SGCallFunc::create(7);
    EXPECT_EQ(original->getScriptHandler(), 7);
    auto* copy = static_cast<SGCallFunc*>(original->copy());
    // The copy gets a handler of its own, numbered 1000 here, rather than sharing 7. Each action
    // can then release its handler without taking it from the other.
    EXPECT_EQ(copy->getScriptHandler(), 1000);
    node->runAction(original);
    runFrames(2, 0.25f); // done after the first frame, released at its end
    EXPECT_EQ(takeEvents(), "copyHandler 7, callFunc 7 nil, removeHandler 7");

    // The copy keeps working after the original is gone.
    node->runAction(copy);
    copy->release();
    runFrames(2, 0.25f);
    EXPECT_EQ(takeEvents(), "callFunc 1000 nil, removeHandler 1000");
    // Handler 1000 leads to the function registered under 7, so both runs land in the same
    // counter.
    EXPECT_EQ(calls, 2);

    // The node form passes its target.
    node->runAction(SGCallFuncN::create(8));
    runFrames(2, 0.25f);
    EXPECT_EQ(takeEvents(), "callFunc 8 n, removeHandler 8");

    // An action that never ran releases its handler as well.
    SGCallFuncN::create(9);
    // The pool held the only reference to the action, so draining it destroys the action without a
    // node or a frame being involved.
    drainPool();
    EXPECT_EQ(takeEvents(), "removeHandler 9");
    node->onExit();
}

TEST_F(InstantActionTest, CopiesOfNativeCallsKeepTheirSelector)
{
    std::string seen;
    auto* receiver = new Receiver();
    // The separator makes a repeated call visible: two calls would give "n;n;".
    receiver->hook = [&seen, this](SGNode* node) { seen += log.nameOf(node) + ";"; };
    SGCallFuncN* original = SGCallFuncN::createWithTarget(
        receiver, static_cast<SEL_CallFuncN>(&Receiver::calledWithNode));
    receiver->release();
    auto* copy = static_cast<SGCallFuncN*>(original->copy());
    EXPECT_EQ(copy->getTargetCallback(), receiver);
    EXPECT_EQ(copy->getScriptHandler(), 0);
    SGNode* node = makeNode("n");
    node->onEnter();
    node->runAction(copy);
    copy->release();
    runFrames(1, 0.25f);
    EXPECT_EQ(seen, "n;");
    node->onExit();
}

TEST_F(InstantActionTest, CallFuncNReportsTheCallFuncClassId)
{
    SGCallFuncN* action = SGCallFuncN::create(0);
    // Code that tells actions apart by this id sees an SGCallFuncN as an SGCallFunc. The second
    // check asks through TypeInfo and must get the same answer as the direct call.
    EXPECT_EQ(action->getClassTypeInfo(), hashTypeName("N8engine2d10SGCallFuncE"));
    EXPECT_EQ(static_cast<TypeInfo*>(action)->getClassTypeInfo(), action->getClassTypeInfo());
}

} // namespace
