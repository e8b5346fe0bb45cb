/*
 * Runs actions on nodes through whole frames and compares the order of events with one expected
 * line of text. Probe actions write their steps, stops and destruction into a list owned by the
 * fixture, so a test sees both the calls and the moment an action's last reference went. Hooks on
 * a probe change the manager's lists in the middle of a step or a stop. A node has to be entered
 * before its actions step.
 */
#include "core/actions/SGActionManager.h"

#include "core/actions/SGAction.h"
#include "core/base/SGSet.h"
#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

using namespace engine2d;
using engine2d::test::RuntimeTest;

namespace
{

// An action that writes "name step", "name stop" and "name gone" (destroyed) into a shared
// list, is done after a number of steps (never when negative) and can run hooks.
class ProbeAction : public SGAction
{
public:
    ProbeAction(std::vector<std::string>& calls, std::string name, int stepsUntilDone = -1)
        : m_calls(calls), m_name(std::move(name)), m_stepsUntilDone(stepsUntilDone)
    {
    }

    ~ProbeAction() override
    {
        m_calls.push_back(m_name + " gone");
    }

    // Autoreleased.
    static ProbeAction* create(std::vector<std::string>& calls, const std::string& name,
                               int stepsUntilDone = -1)
    {
        // The new object's one reference goes to the pool, so a probe that the manager does not
        // take on dies at the next drain.
        auto* action = new ProbeAction(calls, name, stepsUntilDone);
        action->autorelease();
        return action;
    }

    void step(float dt) override
    {
        m_calls.push_back(m_name + " step");
        ++m_steps;
        if (onStep)
        {
            // The closure moves to a local so that it outlives the member if the hook leads to
            // this action's destruction; no member is touched after the call.
            std::function<void()> hook = std::move(onStep); // runs once
            hook();
        }
    }

    // A limit of 2 gives false after one step and true after the second; a limit of 0 is done
    // before any step.
    bool isDone() const override
    {
        return m_stepsUntilDone >= 0 && m_steps >= m_stepsUntilDone;
    }

    void stop() override
    {
        m_calls.push_back(m_name + " stop");
        SGAction::stop();
        if (onStop)
        {
            std::function<void()> hook = std::move(onStop);
            hook();
        }
    }

    std::function<void()> onStep;
    std::function<void()> onStop;

private:
    // Borrowed: the list has to outlive the action, because the destructor still writes to it.
    std::vector<std::string>& m_calls;
    std::string m_name;
    int m_stepsUntilDone;
    int m_steps = 0;
};

// A node that writes "name update" when the scheduler updates it.
class UpdatedNode : public SGNode
{
public:
    explicit UpdatedNode(std::vector<std::string>& calls) : m_calls(calls)
    {
    }

    void update(float dt) override
    {
        m_calls.push_back("update");
    }

private:
    std::vector<std::string>& m_calls;
};

class ActionManagerTest : public RuntimeTest
{
public:
    // Joins the entries with ", " and empties the list, so the next call covers only what happened
    // since.
    std::string takeCalls()
    {
        return engine2d::test::takeLines(calls);
    }

    ProbeAction* probe(const std::string& name, int stepsUntilDone = -1)
    {
        return ProbeAction::create(calls, name, stepsUntilDone);
    }

protected:
    std::vector<std::string> calls;
};

// Frame 1 steps x and y. In frame 2 x reaches its limit of 2 and is stopped and released on the
// spot, before y steps. Frame 3 has y alone.
TEST_F(ActionManagerTest, StopsAndRemovesActionsThatAreDone)
{
    SGNode* node = makeNode("a");
    node->onEnter();
    node->runAction(probe("x", 2));
    node->runAction(probe("y"));
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    runFrames(3, 0.25f);
    EXPECT_EQ(takeCalls(), "x step, y step, x step, x stop, x gone, y step, y step");
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    // Removal does not call stop(), so y leaves only a "gone" entry.
    node->stopAllActions();
    EXPECT_EQ(takeCalls(), "y gone");
    EXPECT_EQ(node->retainCount(), 1u);
    node->onExit();
}

// Each case changes the manager's lists while it walks through them. The action being stepped must
// stay alive until its step returns, and the actions that remain must step exactly once.
TEST_F(ActionManagerTest, RemovalsDuringAStepTakeEffectSafely)
{
    struct Case
    {
        const char* name;
        // Runs inside x's first step; a holds x, y, z and b holds w.
        std::function<void(ActionManagerTest* test, SGNode* a, SGNode* b)> inStep;
        const char* expected;
    };
    // When x clears its own node, z and y die at once, last one first, but x's release waits for
    // the end of its step, so "x gone" follows them. The walk then goes on to w.
    const Case cases[] = {
        {"x stops every action of its own node",
         [](ActionManagerTest*, SGNode* a, SGNode*) { a->stopAllActions(); },
         "x step, z gone, y gone, x gone, w step"},
        {"x removes y: z still steps once",
         [](ActionManagerTest* t, SGNode* a, SGNode*) { a->stopActionByTag(2); },
         "x step, y gone, z step, w step"},
        {"x removes itself", [](ActionManagerTest*, SGNode* a, SGNode*) { a->stopActionByTag(1); },
         "x step, x gone, y step, z step, w step"},
        {"x adds an action to its node, which steps in the same pass",
         [](ActionManagerTest* t, SGNode* a, SGNode*) { a->runAction(t->probe("v")); },
         "x step, y step, z step, v step, w step"},
        {"x removes the actions of a node after its own",
         [](ActionManagerTest*, SGNode*, SGNode* b) { b->stopAllActions(); },
         "x step, w gone, y step, z step"},
        {"x removes every action of every node",
         [](ActionManagerTest*, SGNode* a, SGNode*) { a->getActionManager()->removeAllActions(); },
         "x step, z gone, y gone, w gone, x gone"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGNode* a = makeNode("a");
        SGNode* b = makeNode("b");
        a->onEnter();
        b->onEnter();
        ProbeAction* x = probe("x");
        x->setTag(1);
        a->runAction(x);
        a->runAction(probe("y"))->setTag(2);
        a->runAction(probe("z"));
        b->runAction(probe("w"));
        x->onStep = [this, &c, a, b] { c.inStep(this, a, b); };
        // Drops the pool's references first; otherwise a removed action would live on until the
        // next drain and "gone" would not mark its removal.
        drainPool();
        runFrames(1, 0.25f);
        EXPECT_EQ(takeCalls(), c.expected);
        actionManager->removeAllActions();
        a->onExit();
        b->onExit();
        calls.clear();
    }
}

// x is done after one step, and its stop hook removes the node's actions, x included, before the
// manager can remove x itself. y dies at once, x after its stop() returns, and the second frame
// adds nothing.
TEST_F(ActionManagerTest, AnActionWhoseStopRemovesItIsReleasedOnce)
{
    SGNode* node = makeNode("a");
    node->onEnter();
    ProbeAction* x = probe("x", 1);
    node->runAction(x);
    node->runAction(probe("y"));
    x->onStop = [node] { node->stopAllActions(); };
    drainPool();
    runFrames(2, 0.25f);
    EXPECT_EQ(takeCalls(), "x step, x stop, y gone, x gone");
    EXPECT_EQ(node->retainCount(), 1u);
    node->onExit();
}

// Lookup by tag goes by the target whose list holds the action, while removal also compares the
// start target. With b as start target x is found but stays; with a put back it goes.
TEST_F(ActionManagerTest, RemoveByTagNeedsTheTargetToBeTheStartTarget)
{
    SGNode* a = makeNode("a");
    SGNode* b = makeNode("b");
    ProbeAction* x = probe("x");
    x->setTag(7);
    a->runAction(x);
    x->setStartTarget(b);
    actionManager->removeActionByTag(7, a);
    EXPECT_EQ(actionManager->getActionByTag(7, a), x);
    EXPECT_EQ(actionManager->getActionByTag(8, a), nullptr);
    x->setStartTarget(a);
    actionManager->removeActionByTag(7, a);
    EXPECT_EQ(actionManager->numberOfRunningActionsInTarget(a), 0u);
}

TEST_F(ActionManagerTest, StepsTargetsInTheOrderTheyGotActions)
{
    SGNode* root = makeNode("root");
    SGNode* a = makeNode("a");
    SGNode* b = makeNode("b");
    // The z-orders put b before a among the children, the reverse of the order in which they get
    // actions, so the two orders can be told apart.
    root->addChild(b, -5);
    root->addChild(a, 5);
    root->onEnter();
    a->runAction(probe("a"));
    b->runAction(probe("b"));
    runFrames(1, 0.25f);
    EXPECT_EQ(takeCalls(), "a step, b step");
    root->onExit();
    root->cleanup(); // in child order
    EXPECT_EQ(takeCalls(), "b gone, a gone");
}

TEST_F(ActionManagerTest, StepsActionsBeforeEveryOtherUpdate)
{
    UpdatedNode* node = makeNode<UpdatedNode>("a", calls);
    node->onEnter();
    // Lower priorities update first, so this is the earliest slot short of INT_MIN, and the action
    // still has to step before it.
    node->scheduleUpdateWithPriority(INT_MIN + 1);
    node->runAction(probe("x"));
    runFrames(1, 0.25f);
    EXPECT_EQ(takeCalls(), "x step, update");
    node->onExit();
    node->cleanup();
    calls.clear();
}

TEST_F(ActionManagerTest, PausesAndResumesAllRunningTargets)
{
    SGNode* a = makeNode("a");
    SGNode* b = makeNode("b");
    a->onEnter();
    a->runAction(probe("a"));
    b->runAction(probe("b")); // b is not running: its actions start paused
    // The set holds only targets that this call paused. b was paused already and is left out, so
    // resuming the set does not start b.
    SGSet* paused = actionManager->pauseAllRunningActions();
    paused->retain(); // autoreleased, and frames drain the pool
    EXPECT_EQ(paused->count(), 1u);
    EXPECT_TRUE(paused->containsObject(a));
    runFrames(1, 0.25f);
    EXPECT_EQ(takeCalls(), "");
    actionManager->resumeTargets(paused);
    paused->release();
    runFrames(1, 0.25f);
    EXPECT_EQ(takeCalls(), "a step");
    a->onExit();
    actionManager->removeAllActions();
    calls.clear();
}

// Both runs of x are separate entries, so it steps twice in a frame but dies once, when the last
// entry goes. The refused orphan is held by the pool alone and dies when the frame drains it,
// after the steps.
TEST_F(ActionManagerTest, AcceptsDuplicatesAndRefusesNulls)
{
    SGNode* a = makeNode("a");
    a->onEnter();
    ProbeAction* x = probe("x");
    a->runAction(x);
    a->runAction(x); // runs twice
    actionManager->addAction(nullptr, a, false);
    actionManager->addAction(probe("orphan"), nullptr, false);
    actionManager->removeAction(nullptr);
    actionManager->removeAllActionsFromTarget(nullptr);
    runFrames(1, 0.25f);
    EXPECT_EQ(takeCalls(), "x step, x step, orphan gone");
    a->onExit();
    a->cleanup();
    EXPECT_EQ(takeCalls(), "x gone");
}

} // namespace
