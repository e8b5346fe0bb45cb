/*
 * Checks how the script event dispatcher and the listener handle report dropped handlers to the
 * script engine. The fixture installs a FakeScriptEngine in the shared holder, and the tests
 * compare the handler ids that arrive in its log, in order. Objects are put in inner blocks where
 * their destruction is what should cause the report.
 */
#include "core/script/SGScriptEventDispatcher.h"

#include "core/base/SGArray.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/script/SGScriptHandlePair.h"
#include "core/script/SGScriptListenerHandle.h"
#include "lib/engine2d/core/script/FakeScriptEngine.h"

#include <gtest/gtest.h>

using namespace engine2d;
using engine2d::test::FakeScriptEngine;
using engine2d::test::ScriptEngineLog;

namespace
{

class ScriptEventDispatcherTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SGAutoreleasePoolManager::purgeSharedManager();
        // The engine is handed to the holder and the fixture keeps no pointer to it; what it
        // recorded is read through log.
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(new FakeScriptEngine(log));
    }

    void TearDown() override
    {
        // Purged while the engine is still installed, so objects released here can still report to
        // it.
        SGAutoreleasePoolManager::purgeSharedManager();
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
    }

    // "id:removed" for each record.
    static std::string records(const SGScriptEventDispatcher& dispatcher)
    {
        // Gives text such as "10:o 11:x", where x marks a removed record. The list must exist, so
        // call this only after the first listener is added.
        std::string text;
        for (SGObject* object : *dispatcher.getListeners())
        {
            auto* pair = static_cast<SGScriptHandlePair*>(object);
            text += text.empty() ? "" : " ";
            text += std::to_string(pair->getHandler()) + (pair->isRemoved() ? ":x" : ":o");
        }
        return text;
    }

    ScriptEngineLog log;
};

TEST_F(ScriptEventDispatcherTest, NumbersListenersAndOnlyMarksRemovedOnes)
{
    SGScriptEventDispatcher dispatcher;
    EXPECT_EQ(dispatcher.getListeners(), nullptr);
    dispatcher.removeNodeEventListener(1); // nothing to remove yet

    const unsigned int first = dispatcher.addNodeEventListener(NODE_EVENT, 10);
    const unsigned int second = dispatcher.addNodeEventListener(NODE_TOUCH_EVENT, 11, 5);
    const unsigned int third = dispatcher.addNodeEventListener(NODE_TOUCH_EVENT, 12, 5);
    const unsigned int fourth = dispatcher.addNodeEventListener(KEYPAD_EVENT, 13);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, first + 2);

    // Removal goes by the returned id, not by the handler: this one drops handler 11.
    dispatcher.removeNodeEventListener(second);
    dispatcher.removeNodeEventListener(second); // already removed: its handler goes once
    EXPECT_EQ(records(dispatcher), "10:o 11:x 12:o 13:o");
    // Tag 5 belongs to handlers 11 and 12, but 11 is already marked, so only 12 is newly reported.
    dispatcher.removeNodeEventListenersByTag(5);
    EXPECT_EQ(records(dispatcher), "10:o 11:x 12:x 13:o");
    dispatcher.removeNodeEventListenersByEvent(KEYPAD_EVENT);
    // An id that was not handed out changes nothing.
    dispatcher.removeNodeEventListener(fourth + 100);
    EXPECT_EQ(records(dispatcher), "10:o 11:x 12:x 13:x");
    // One entry per removal, in order: 11 by id, 12 by tag, 13 by event. Handler 10 is still live
    // here.
    EXPECT_EQ(log.removedHandlers, (std::vector<int>{11, 12, 13}));
}

TEST_F(ScriptEventDispatcherTest, DropsTheLiveHandlersWhenDestroyed)
{
    {
        SGScriptEventDispatcher dispatcher;
        dispatcher.addNodeEventListener(NODE_EVENT, 20);
        dispatcher.addNodeEventListener(NODE_EVENT, 21);
        dispatcher.removeNodeEventListenersByEvent(NODE_EVENT);
        dispatcher.addNodeEventListener(NODE_ENTER_FRAME_EVENT, 22);
    }
    // 20 and 21 were reported by the removal by event, 22 by the destructor, which doesn't repeat
    // the first two.
    EXPECT_EQ(log.removedHandlers, (std::vector<int>{20, 21, 22}));
}

TEST_F(ScriptEventDispatcherTest, AListenerHandleOwnsItsHandler)
{
    {
        SGScriptListenerHandle handle(30);
        EXPECT_EQ(handle.getHandler(), 30);
    }
    EXPECT_EQ(log.removedHandlers, std::vector<int>{30});

    // Without an engine there is nobody to tell.
    SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
    {
        SGScriptListenerHandle handle(31);
    }
    EXPECT_EQ(log.removedHandlers, std::vector<int>{30});
}

} // namespace
