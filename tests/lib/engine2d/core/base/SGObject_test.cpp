/*
 * Checks the base object's identity, reference counting and its report to the script engine on
 * destruction. The last test puts a fake engine into the shared holder, which outlasts a single
 * case, and takes it out again each time.
 */
#include "core/base/SGObject.h"

#include "lib/engine2d/core/base/base_test_support.h"
#include "lib/engine2d/core/script/FakeScriptEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

using namespace engine2d;
using engine2d::test::FakeScriptEngine;
using engine2d::test::ScriptEngineLog;

class SGObjectTest : public engine2d::test::BaseTest
{
};

TEST_F(SGObjectTest, StartsWithOneOwnerAndCountsReferences)
{
    auto* first = new SGObject();
    auto* second = new SGObject();
    // Ids come from one counter that rises by 1 per object, so no other object may be created
    // between these two.
    EXPECT_EQ(second->getUniqueId(), first->getUniqueId() + 1);
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_TRUE(first->isSingleReference());
    EXPECT_EQ(first->getAutoreleaseCount(), 0u);
    EXPECT_EQ(first->getScriptRefId(), 0);

    first->retain();
    EXPECT_EQ(first->retainCount(), 2u);
    EXPECT_FALSE(first->isSingleReference());
    first->release();
    EXPECT_TRUE(first->isSingleReference());

    EXPECT_EQ(first->copy(), nullptr);
    EXPECT_TRUE(first->isEqual(first));
    EXPECT_FALSE(first->isEqual(second));
    first->release();
    second->release();
}

TEST_F(SGObjectTest, IdsStayUniqueWhenThreadsCreateObjects)
{
    constexpr int kThreads = 4;
    constexpr int kObjectsPerThread = 20000;
    // Sized up front, so each thread appends only to its own inner vector and needs no lock.
    std::vector<std::vector<uint32_t>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&ids, t]
            {
                for (int i = 0; i < kObjectsPerThread; ++i)
                {
                    auto* object = new SGObject();
                    ids[t].push_back(object->getUniqueId());
                    object->release();
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    std::vector<uint32_t> all;
    for (const std::vector<uint32_t>& perThread : ids)
    {
        all.insert(all.end(), perThread.begin(), perThread.end());
    }
    // Sorting brings equal ids together, so one pass over neighbours finds a duplicate among all 4
    // * 20000 = 80000.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

TEST_F(SGObjectTest, DestructionIsReportedToTheScriptEngine)
{
    struct Case
    {
        const char* name;
        int scriptType;
        int32_t scriptRefId;
        bool isReported;
    };
    // Destruction is reported when the object has a nonzero script id or when the engine tracks
    // all objects; the last row has id 0 and is still reported.
    const Case cases[] = {
        {"never seen by a script", kScriptTypeLua, 0, false},
        {"pushed to a script", kScriptTypeLua, 42, true},
        {"engine tracks all objects", kScriptTypeTracksAllObjects, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScriptEngineLog log;
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(
            new FakeScriptEngine(log, c.scriptType));
        auto* object = new SGObject();
        *object->getScriptRefIdPointer() = c.scriptRefId;
        EXPECT_EQ(object->getScriptRefId(), c.scriptRefId);
        object->release();
        EXPECT_EQ(log.removedObjects.size(), c.isReported ? 1u : 0u);
        if (c.isReported)
        {
            // The object is already destroyed, so only its address may be compared.
            EXPECT_EQ(log.removedObjects[0], object);
        }
        // The engine writes to this round's log, so it must be out of the holder before the log
        // goes out of scope.
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
    }

    // With no engine set, even an object that a script has seen goes quietly.
    auto* object = new SGObject();
    *object->getScriptRefIdPointer() = 7;
    object->release();
}
