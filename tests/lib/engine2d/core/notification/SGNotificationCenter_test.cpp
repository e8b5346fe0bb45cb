/*
 * Runs the notification centre against a fake script engine and compares what each post makes
 * happen with an expected line of text. Native listeners and the script engine write into one
 * shared log, so a single string shows who was called, in which order and when a script handler
 * was dropped. The fixture gives each test a new centre, and the tests then register observers,
 * post, and empty the log through takeEvents() before the next step. The centre and the engine
 * holder are shared state, so the order in which they are set up and torn down matters.
 */
#include "core/notification/SGNotificationCenter.h"

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGScriptEngineHolder.h"
#include "lib/engine2d/core/script/FakeScriptEngine.h"
#include "support/join_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;
using engine2d::test::FakeScriptEngine;
using engine2d::test::ScriptEngineLog;

namespace
{

// A target whose callback writes "name got <object name>" into the shared log.
class Listener : public SGObject
{
public:
    // The log is kept by reference and has to outlive the listener. Entering the name under this
    // address lets the log print the listener as an observer's name or as a sender.
    Listener(ScriptEngineLog& log, std::string name) : m_log(log), m_name(std::move(name))
    {
        log.names[this] = m_name;
    }

    void onEvent(SGObject* object)
    {
        m_log.events.push_back(m_name + " got " + m_log.nameOf(object));
    }

private:
    ScriptEngineLog& m_log;
    std::string m_name;
};

const SGNotificationCallback kOnEvent = notificationCallbackOf(&Listener::onEvent);

class NotificationCenterTest : public testing::Test
{
protected:
    // The centre is shared by the whole process, so it is purged and fetched again to keep one
    // test's observers out of the next. The center pointer holds good only until the next purge.
    void SetUp() override
    {
        SGAutoreleasePoolManager::purgeSharedManager();
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(new FakeScriptEngine(log));
        SGNotificationCenter::purgeNotificationCenter();
        center = SGNotificationCenter::sharedNotificationCenter();
    }

    // The engine is taken away last: dropping a script observer reports its handler to the engine,
    // and both the purge and the emptying of the pool can drop observers.
    void TearDown() override
    {
        SGNotificationCenter::purgeNotificationCenter();
        for (Listener* listener : listeners)
        {
            listener->release();
        }
        SGAutoreleasePoolManager::purgeSharedManager();
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
    }

    Listener* makeListener(const std::string& name)
    {
        listeners.push_back(new Listener(log, name));
        return listeners.back();
    }

    // Empties the log as it reads it, so each expectation covers only the events since the
    // previous call.
    std::string takeEvents()
    {
        return engine2d::test::takeLines(log.events);
    }

    ScriptEngineLog log;
    SGNotificationCenter* center = nullptr;
    std::vector<Listener*> listeners;
};

TEST_F(NotificationCenterTest, FiltersBySenderObject)
{
    Listener* a = makeListener("a");
    Listener* b = makeListener("b");
    Listener* c = makeListener("c");
    Listener* first = makeListener("first");
    Listener* second = makeListener("second");
    center->addObserver(a, kOnEvent, "E", first);
    center->addObserver(b, kOnEvent, "E", nullptr);
    center->addObserver(c, kOnEvent, "F", nullptr);
    center->addObserver(a, kOnEvent, "E", nullptr); // a observes "E" already

    struct Case
    {
        const char* name;
        SGObject* object;
        const char* expected;
    };
    // The second row also shows that the repeated addObserver() did not widen a's filter: with
    // second as the sender only b hears "E".
    const Case cases[] = {
        {"E", first, "a got first, b got first"},
        {"E", second, "b got second"},
        // Without a sender everybody of the name hears it; a gets its own object.
        {"E", nullptr, "a got first, b got nil"},
        {"F", nullptr, "c got nil"},
        {"G", nullptr, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        center->postNotification(c.name, c.object);
        EXPECT_EQ(takeEvents(), c.expected);
    }
}

TEST_F(NotificationCenterTest, RunsEachScriptObserversOwnHandler)
{
    Listener* a = makeListener("a");
    Listener* b = makeListener("b");
    Listener* sender = makeListener("sender");
    center->registerScriptObserver(a, 5, "E");
    center->registerScriptObserver(b, 6, "E");
    center->registerScriptObserver(a, 7, "E"); // refused: its handler is dropped at once
    EXPECT_EQ(takeEvents(), "removeHandler 7");

    center->postNotification("E", sender);
    EXPECT_EQ(takeEvents(), "notification 5 E sender, notification 6 E sender");
    // Handlers 5 and 6 are both registered for "E"; the lookup answers with the one registered
    // first.
    EXPECT_EQ(center->getObserverHandlerByName("E"), 5);

    center->unregisterScriptObserver(a, "E");
    EXPECT_EQ(takeEvents(), "removeHandler 5");
    center->postNotification("E");
    EXPECT_EQ(takeEvents(), "notification 6 E nil");
}

TEST_F(NotificationCenterTest, ChangesDuringAPostApplyToLaterPosts)
{
    Listener* a = makeListener("a");
    Listener* b = makeListener("b");
    Listener* late = makeListener("late");
    center->registerScriptObserver(a, 1, "E");
    center->registerScriptObserver(b, 2, "E");
    // Runs in the middle of the post, as the script function of handler 1, and removes both
    // current observers while b has not yet been called.
    log.functions[1] = [&]
    {
        center->unregisterScriptObserver(a, "E");
        center->unregisterScriptObserver(b, "E");
        center->addObserver(late, kOnEvent, "E", nullptr);
        return 0;
    };
    center->postNotification("E");
    // b still hears this post; its handler goes when the post lets go of it.
    EXPECT_EQ(takeEvents(), "notification 1 E nil, notification 2 E nil, removeHandler 1, "
                            "removeHandler 2");
    center->postNotification("E");
    EXPECT_EQ(takeEvents(), "late got nil");
}

TEST_F(NotificationCenterTest, AHandlerMayPurgeTheCentre)
{
    Listener* a = makeListener("a");
    center->registerScriptObserver(a, 1, "E");
    center->registerScriptObserver(makeListener("b"), 2, "E");
    // The purge comes while the post is still going through its observers. After it center is
    // stale, which is why the checks at the end fetch the centre again.
    log.functions[1] = []
    {
        SGNotificationCenter::purgeNotificationCenter();
        return 0;
    };
    center->postNotification("E");
    // The array keeps the observers alive after the purge, so their handlers are dropped only when
    // this pop releases it.
    SGAutoreleasePoolManager::sharedManager()->pop(); // the observer array was autoreleased
    // An array releases its elements from the last to the first.
    EXPECT_EQ(takeEvents(), "notification 1 E nil, notification 2 E nil, removeHandler 2, "
                            "removeHandler 1");
    EXPECT_NE(SGNotificationCenter::sharedNotificationCenter(), nullptr);
    EXPECT_EQ(SGNotificationCenter::sharedNotificationCenter()->getObserverHandlerByName("E"), -1);
}

TEST_F(NotificationCenterTest, RemovesObservers)
{
    Listener* a = makeListener("a");
    Listener* b = makeListener("b");
    center->addObserver(a, kOnEvent, "E", nullptr);
    center->addObserver(a, kOnEvent, "F", nullptr);
    center->addObserver(b, kOnEvent, "E", nullptr);
    center->removeObserver(b, "F"); // b does not observe "F"
    // Counts the registrations removed, here "E" and "F", so a second call finds 0.
    EXPECT_EQ(center->removeAllObservers(a), 2);
    EXPECT_EQ(center->removeAllObservers(a), 0);
    center->postNotification("F");
    center->postNotification("E");
    EXPECT_EQ(takeEvents(), "b got nil");
    center->removeObserver(b, "E");
    center->postNotification("E");
    EXPECT_EQ(takeEvents(), "");
}

TEST_F(NotificationCenterTest, AnswersHandlerLookupsByName)
{
    EXPECT_EQ(center->getObserverHandlerByName(""), -1);
    EXPECT_EQ(center->getObserverHandlerByName(nullptr), -1);
    EXPECT_EQ(center->getObserverHandlerByName("E"), -1);
    center->registerScriptObserver(makeListener("a"), 9, "E");
    EXPECT_EQ(center->getObserverHandlerByName("E"), 9);
    // A null name is refused, and the handler passed in is given up at once as with a duplicate.
    center->registerScriptObserver(makeListener("b"), 10, nullptr);
    EXPECT_EQ(takeEvents(), "removeHandler 10");
    center->postNotification(nullptr);
    EXPECT_EQ(takeEvents(), "");
}

} // namespace
