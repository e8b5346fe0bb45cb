/*
 * Checks how a touch dispatcher shares touches among its delegates: who is served first, what
 * claiming and swallowing change, and what happens when registrations change in the middle of a
 * dispatch. Each test registers logging delegates, sends sets of touches through the dispatcher's
 * phases and compares the text the delegates wrote into one shared log. Reading that log empties
 * it, so each comparison covers the calls since the previous one. The fixture holds its own
 * references to delegates and touches, which lets a test reuse a set or a delegate after the
 * dispatcher has let go of it.
 */
#include "core/touch/SGTouchDispatcher.h"

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGSet.h"
#include "core/touch/SGTargetedTouchHandler.h"
#include "core/touch/SGTouch.h"
#include "core/touch/SGTouchDelegate.h"
#include "support/join_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine2d;
using engine2d::test::takeLines;

namespace
{

// A delegate that writes "name phase id…" lines into a shared log, claims began touches when
// told to, and can run a hook from any of its calls.
class LoggingDelegate : public SGObject, public SGTouchDelegate
{
public:
    // The log is kept by reference, so it must outlive the delegate; the fixture releases its
    // delegates in TearDown, while its log still exists.
    LoggingDelegate(std::vector<std::string>& log, std::string name, bool claims = true)
        : m_log(log), m_name(std::move(name)), m_claims(claims)
    {
    }

    // The hook runs inside record, before the claim is returned, so a hook can change
    // registrations before the dispatcher knows whether this touch was claimed.
    bool sgTouchBegan(SGTouch* touch, SGEvent* event) override
    {
        record("began", touch);
        return m_claims;
    }

    void sgTouchMoved(SGTouch* touch, SGEvent* event) override
    {
        record("moved", touch);
    }

    void sgTouchEnded(SGTouch* touch, SGEvent* event) override
    {
        record("ended", touch);
    }

    void sgTouchCancelled(SGTouch* touch, SGEvent* event) override
    {
        record("cancelled", touch);
    }

    // The set callbacks serve standard delegates. Their lines carry the word "set", so a test can
    // tell them from the single-touch calls of targeted delegates.
    void sgTouchesBegan(SGSet* touches, SGEvent* event) override
    {
        recordSet("began", touches);
    }

    void sgTouchesMoved(SGSet* touches, SGEvent* event) override
    {
        recordSet("moved", touches);
    }

    void sgTouchesEnded(SGSet* touches, SGEvent* event) override
    {
        recordSet("ended", touches);
    }

    void sgTouchesCancelled(SGSet* touches, SGEvent* event) override
    {
        recordSet("cancelled", touches);
    }

    // Runs on the next call of whatever phase, then is cleared; a test must assign it again to
    // have it run twice.
    std::function<void()> onCall;

private:
    // Logs before running the hook, so the line of this call stands ahead of lines the hook may
    // cause.
    void record(const char* phase, SGTouch* touch)
    {
        m_log.push_back(m_name + " " + phase + " " + std::to_string(touch->getID()));
        runHook();
    }

    // Writes one line for the whole set, such as "standard moved set 1", with the ids in the set's
    // own iteration order.
    void recordSet(const char* phase, SGSet* touches)
    {
        std::string line = m_name + " " + phase + " set";
        for (SGObject* object : *touches)
        {
            // The cast is unchecked: the set must hold nothing but SGTouch objects, as touchSet
            // builds it.
            line += " " + std::to_string(static_cast<SGTouch*>(object)->getID());
        }
        m_log.push_back(line);
        runHook();
    }

    void runHook()
    {
        if (onCall)
        {
            // Once: the hook changes registrations, which later calls should not repeat.
            std::function<void()> hook = std::move(onCall);
            // A moved-from std::function has an unspecified state, so it is emptied explicitly for
            // the test above to fail next time.
            onCall = nullptr;
            hook();
        }
    }

    std::vector<std::string>& m_log;
    std::string m_name;
    bool m_claims;
};

class TouchDispatcherTest : public testing::Test
{
protected:
    void SetUp() override
    {
        dispatcher.init();
    }

    // Unregisters each delegate before dropping the fixture's reference. This also covers
    // delegates that a test has already removed or did not register, for which the removal has
    // nothing to do.
    void TearDown() override
    {
        for (LoggingDelegate* delegate : delegates)
        {
            dispatcher.removeDelegate(delegate);
            delegate->release();
        }
        SGAutoreleasePoolManager::purgeSharedManager();
    }

    // The reference from new stays with the fixture until TearDown, so a test can go on using the
    // pointer after removing the delegate from the dispatcher.
    LoggingDelegate* makeDelegate(const std::string& name, bool claims = true)
    {
        auto* delegate = new LoggingDelegate(log, name, claims);
        delegates.push_back(delegate);
        return delegate;
    }

    // A set of new touches with the ids, held by the set.
    SGSet* touchSet(std::initializer_list<int> ids)
    {
        SGSet* set = SGSet::create();
        for (int id : ids)
        {
            touches.emplace_back(new SGTouch());
            touches.back()->setTouchInfo(id, 0.0f, 0.0f);
            set->addObject(touches.back().get());
            // Gives up the reference from new; the touch now lives through the Retained entry and
            // the set.
            touches.back()->release();
        }
        return set;
    }

    // Returns the lines joined by ", " and leaves the log empty.
    std::string takeEvents()
    {
        return takeLines(log);
    }

    SGTouchDispatcher dispatcher;
    std::vector<std::string> log;
    std::vector<LoggingDelegate*> delegates;
    std::vector<Retained<SGTouch>> touches;
};

// Priority -1 comes before 0, so "high" is asked first and declines; "low" then claims and
// swallows. The standard delegate was registered first, yet is served after the targeted ones and
// gets nothing until the claim ends.
TEST_F(TouchDispatcherTest, ServesTargetedDelegatesFirstAndSwallowsClaimedTouches)
{
    dispatcher.addStandardDelegate(makeDelegate("standard"), 0);
    dispatcher.addTargetedDelegate(makeDelegate("low"), 0, true);
    dispatcher.addTargetedDelegate(makeDelegate("high", false), -1, true);
    SGSet* set = touchSet({1});
    dispatcher.touchesBegan(set, nullptr);
    EXPECT_EQ(takeEvents(), "high began 1, low began 1")
        << "the claimed, swallowed touch reaches nobody after its claimer";
    dispatcher.touchesMoved(set, nullptr);
    dispatcher.touchesEnded(set, nullptr);
    EXPECT_EQ(takeEvents(), "low moved 1, low ended 1") << "later phases go only to the claimer";
    dispatcher.touchesMoved(set, nullptr);
    EXPECT_EQ(takeEvents(), "standard moved set 1") << "the ended touch is no longer claimed";
}

TEST_F(TouchDispatcherTest, StandardDelegatesAloneSeeEveryTouch)
{
    dispatcher.addStandardDelegate(makeDelegate("a"), 0);
    dispatcher.addStandardDelegate(makeDelegate("b"), 0);
    dispatcher.touchesBegan(touchSet({1, 2}), nullptr);
    // Set order is address order; both touches are in one set.
    const std::string events = takeEvents();
    // Compares just the 12 characters before the ids, because the ids may come in either order.
    EXPECT_EQ(events.substr(0, 12), "b began set ") << "the newer of equal priority first";
    EXPECT_NE(events.find("a began set"), std::string::npos);
}

// Both targeted delegates claim touch 3 without swallowing it, so it travels on through priorities
// 0 and 1 to the standard delegate.
TEST_F(TouchDispatcherTest, NonSwallowingClaimersShareTheTouch)
{
    dispatcher.addStandardDelegate(makeDelegate("standard"), 0);
    dispatcher.addTargetedDelegate(makeDelegate("first"), 0, false);
    dispatcher.addTargetedDelegate(makeDelegate("second"), 1, false);
    dispatcher.touchesBegan(touchSet({3}), nullptr);
    EXPECT_EQ(takeEvents(), "first began 3, second began 3, standard began set 3");
}

// Two touches are needed: the hook fires on the first, and the second shows which registrations
// still hold for the rest of the same dispatch.
TEST_F(TouchDispatcherTest, AppliesChangesMadeDuringADispatchAfterIt)
{
    LoggingDelegate* selfRemover = makeDelegate("remover", false);
    LoggingDelegate* added = makeDelegate("added", false);
    LoggingDelegate* addedThenRemoved = makeDelegate("fleeting", false);
    dispatcher.addTargetedDelegate(selfRemover, 0, false);
    selfRemover->onCall = [&]
    {
        dispatcher.removeDelegate(selfRemover);
        dispatcher.addTargetedDelegate(added, 0, false);
        dispatcher.addTargetedDelegate(addedThenRemoved, 0, false);
        dispatcher.removeDelegate(addedThenRemoved);
    };
    dispatcher.touchesBegan(touchSet({1, 2}), nullptr);
    // Set order is address order, so the two lines come in either order.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(takeEvents(), "remover began 1, remover began 2")
        << "the remover stays for the rest of the dispatch; the added one waits";
    EXPECT_EQ(dispatcher.findHandler(selfRemover), nullptr);
    EXPECT_NE(dispatcher.findHandler(added), nullptr);
    EXPECT_EQ(dispatcher.findHandler(addedThenRemoved), nullptr);
    dispatcher.touchesBegan(touchSet({3}), nullptr);
    EXPECT_EQ(takeEvents(), "added began 3");
}

// The removal and the new registration cancel out: the handler object is the same and keeps
// priority 5, not the 9 asked for inside the hook.
TEST_F(TouchDispatcherTest, RemovingAndAddingAgainDuringADispatchKeepsTheOldHandler)
{
    LoggingDelegate* delegate = makeDelegate("kept", false);
    dispatcher.addTargetedDelegate(delegate, 5, false);
    SGTouchHandler* handler = dispatcher.findHandler(delegate);
    delegate->onCall = [&]
    {
        dispatcher.removeDelegate(delegate);
        dispatcher.addTargetedDelegate(delegate, 9, true);
    };
    dispatcher.touchesBegan(touchSet({1}), nullptr);
    EXPECT_EQ(dispatcher.findHandler(delegate), handler);
    EXPECT_EQ(handler->getPriority(), 5);
}

// The standard delegate is served after the hook has asked for removal, and still gets touch 1;
// touch 2 finds nobody.
TEST_F(TouchDispatcherTest, RemovingEverythingDuringADispatchWaitsForItsEnd)
{
    LoggingDelegate* quitter = makeDelegate("quitter", false);
    dispatcher.addTargetedDelegate(quitter, 0, false);
    dispatcher.addStandardDelegate(makeDelegate("standard"), 0);
    quitter->onCall = [&] { dispatcher.removeAllDelegates(); };
    dispatcher.touchesBegan(touchSet({1}), nullptr);
    EXPECT_EQ(takeEvents(), "quitter began 1, standard began set 1");
    dispatcher.touchesBegan(touchSet({2}), nullptr);
    EXPECT_EQ(takeEvents(), "");
}

// The end sent while dispatching is off is dropped without clearing the claim, so the one sent
// after switching on again still reaches the claimer.
TEST_F(TouchDispatcherTest, DispatchingOffDeliversNothingAndKeepsClaims)
{
    LoggingDelegate* delegate = makeDelegate("claimer");
    dispatcher.addTargetedDelegate(delegate, 0, true);
    SGSet* set = touchSet({4});
    dispatcher.touchesBegan(set, nullptr);
    takeEvents();
    dispatcher.setDispatchEvents(false);
    dispatcher.touchesMoved(set, nullptr);
    dispatcher.touchesEnded(set, nullptr);
    EXPECT_EQ(takeEvents(), "");
    dispatcher.setDispatchEvents(true);
    dispatcher.touchesEnded(set, nullptr);
    EXPECT_EQ(takeEvents(), "claimer ended 4");
}

// Moving "first" from 0 to 2 puts it behind "second" at 1. The single line from "second" shows
// that registering it again adds no second handler, and the null and unregistered delegates leave
// no trace.
TEST_F(TouchDispatcherTest, PrioritiesCanChangeAndBadRequestsDoNothing)
{
    LoggingDelegate* first = makeDelegate("first", false);
    LoggingDelegate* second = makeDelegate("second", false);
    dispatcher.addTargetedDelegate(first, 0, false);
    dispatcher.addTargetedDelegate(second, 1, false);
    dispatcher.addTargetedDelegate(second, -5, false);
    dispatcher.setPriority(2, first);
    dispatcher.setPriority(0, makeDelegate("unregistered"));
    dispatcher.removeDelegate(nullptr);
    dispatcher.addStandardDelegate(nullptr, 0);
    dispatcher.touchesBegan(touchSet({1}), nullptr);
    EXPECT_EQ(takeEvents(), "second began 1, first began 1");
}

} // namespace
