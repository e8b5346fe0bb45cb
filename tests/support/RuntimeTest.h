#pragma once

#include "core/actions/SGActionManager.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/math/matrix_stacks.h"
#include "core/director_services/DirectorServices.h"
#include "core/node/SGNode.h"
#include "core/scheduler/SGScheduler.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/script/SGScriptHandlePair.h"
#include "lib/engine2d/core/script/FakeScriptEngine.h"
#include "support/join_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine2d::test
{

// A headless runtime standing in for the director: a scheduler and an action manager (its
// update first, at kSGPrioritySystem) installed as director services, a fake script engine
// that records the events it gets, and simulated frames. Each test starts and ends with no
// pools, no script engine, fresh matrix stacks and a zero visit counter, and fails when the
// scheduler or the action manager is still held by something at its end.
class RuntimeTest : public testing::Test, public DirectorServices
{
protected:
    void SetUp() override
    {
        SGAutoreleasePoolManager::purgeSharedManager();
        matrixStackFreeAll();
        SGNode::resetVisitCounter();
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(new FakeScriptEngine(log));
        scheduler = new SGScheduler();
        actionManager = new SGActionManager();
        scheduler->scheduleUpdateForTarget(actionManager, kSGPrioritySystem, false);
        DirectorServices::install(this);
    }

    void TearDown() override
    {
        scheduler->unscheduleAll();
        actionManager->removeAllActions();
        for (SGNode* node : nodes)
        {
            node->release();
        }
        nodes.clear();
        SGAutoreleasePoolManager::purgeSharedManager();
        DirectorServices::install(nullptr);
        EXPECT_EQ(actionManager->retainCount(), 1u) << "a node or target kept the manager";
        EXPECT_EQ(scheduler->retainCount(), 1u) << "a node or target kept the scheduler";
        actionManager->release();
        scheduler->release();
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
        matrixStackFreeAll();
        SGNode::resetVisitCounter();
    }

    SGScheduler* getScheduler() override
    {
        return scheduler;
    }

    SGActionManager* getActionManager() override
    {
        return actionManager;
    }

    SGSize getWinSize() override
    {
        return winSize;
    }

    // Runs count frames of dt seconds; objects autoreleased during a frame go at its end, as
    // in the frame loop.
    void runFrames(int count, float dt)
    {
        for (int i = 0; i < count; ++i)
        {
            scheduler->update(dt);
            SGAutoreleasePoolManager::sharedManager()->pop();
        }
    }

    // Releases what the current pool holds, so that only the engine's own references remain.
    static void drainPool()
    {
        SGAutoreleasePoolManager::sharedManager()->pop();
    }

    // Builds a node of type T held by the test until its end, under a name the script log
    // shows.
    template <typename T = SGNode, typename... Args>
    T* makeNode(const std::string& name, Args&&... args)
    {
        T* node = new T(std::forward<Args>(args)...);
        nodes.push_back(node);
        log.names[node] = name;
        return node;
    }

    // Gives the node a life-cycle listener, so its node events reach the script log.
    static void listen(SGNode* node, int event = NODE_EVENT)
    {
        node->addNodeEventListener(event, 1);
    }

    // The script log's lines joined with ", ", then cleared.
    std::string takeEvents()
    {
        return takeLines(log.events);
    }

    ScriptEngineLog log;
    SGScheduler* scheduler = nullptr;
    SGActionManager* actionManager = nullptr;
    SGSize winSize{480.0f, 320.0f};
    std::vector<SGNode*> nodes;
};

} // namespace engine2d::test
