/*
 * Checks that each autorelease books one entry in a pool and that draining pays back one release
 * per entry. Pools form a stack: push adds one, pop drains the top one, and purging drains them
 * all. Probes record their names when destroyed, so the list shows the order of release.
 */
#include "core/base/SGAutoreleasePoolManager.h"

#include "core/base/SGAutoreleasePool.h"
#include "lib/engine2d/core/base/base_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;
using engine2d::test::Probe;

class SGAutoreleasePoolTest : public engine2d::test::BaseTest
{
protected:
    SGAutoreleasePoolManager* manager()
    {
        return SGAutoreleasePoolManager::sharedManager();
    }

    std::vector<std::string> destroyed;
};

TEST_F(SGAutoreleasePoolTest, DrainReleasesOncePerEntry)
{
    EXPECT_EQ(manager()->getCurrentPool(), nullptr);
    auto* twice = new Probe(destroyed, "twice");
    twice->autorelease(); // no pool yet: the first one is pushed on the spot
    EXPECT_EQ(manager()->getPoolCount(), 1u);
    EXPECT_NE(manager()->getCurrentPool(), nullptr);
    twice->retain();
    twice->autorelease();
    // Autorelease leaves the count alone and only books a later release: twice has 2 references
    // and 2 entries and dies in the drain, while kept has 2 references and 1 entry and survives
    // with 1.
    EXPECT_EQ(twice->retainCount(), 2u);
    EXPECT_EQ(twice->getAutoreleaseCount(), 2u);

    auto* kept = new Probe(destroyed, "kept");
    kept->autorelease();
    kept->retain();
    EXPECT_EQ(kept->retainCount(), 2u);

    manager()->pop();
    EXPECT_EQ(destroyed, std::vector<std::string>{"twice"});
    EXPECT_EQ(kept->retainCount(), 1u);
    EXPECT_EQ(kept->getAutoreleaseCount(), 0u);
    kept->release();
}

TEST_F(SGAutoreleasePoolTest, PopDrainsTheTopPoolAndKeepsTheBottomOne)
{
    manager()->push();
    SGAutoreleasePool* bottom = manager()->getCurrentPool();
    (new Probe(destroyed, "lower"))->autorelease();
    manager()->push();
    (new Probe(destroyed, "upper"))->autorelease();

    manager()->pop();
    EXPECT_EQ(destroyed, std::vector<std::string>{"upper"});
    EXPECT_EQ(manager()->getCurrentPool(), bottom);
    EXPECT_EQ(manager()->getPoolCount(), 1u);

    manager()->pop();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"upper", "lower"}));
    // Popping the last pool drains it but leaves it in place, so the current pool is the same
    // object.
    EXPECT_EQ(manager()->getCurrentPool(), bottom);
    EXPECT_EQ(manager()->getPoolCount(), 1u);
}

TEST_F(SGAutoreleasePoolTest, SurplusReleaseLeavesNoEntryBehindInAnyPool)
{
    // Released once more than owned while still entered in a lower pool.
    manager()->push();
    auto* lower = new Probe(destroyed, "lower");
    lower->autorelease();
    manager()->push();
    // This destroys the object at once, so its entry must leave the lower pool too, not just the
    // top one; a stale entry would be released again by the second pop.
    lower->release();
    EXPECT_EQ(destroyed, std::vector<std::string>{"lower"});

    // Entered twice in the pool being drained with only one reference.
    auto* twice = new Probe(destroyed, "twice");
    twice->autorelease();
    twice->autorelease();

    manager()->pop();
    manager()->pop();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"lower", "twice"}));
}

TEST_F(SGAutoreleasePoolTest, ObjectsAutoreleasedDuringADrainAreDrainedToo)
{
    auto* outer = new Probe(destroyed, "outer");
    outer->onDestroy = [this] { (new Probe(destroyed, "inner"))->autorelease(); };
    outer->autorelease();
    // The pool is still being drained when inner enters, so one pop has to cover entries added on
    // the way.
    manager()->pop();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(SGAutoreleasePoolTest, PurgeDrainsEveryPoolAndStartsAfresh)
{
    (new Probe(destroyed, "bottom"))->autorelease();
    manager()->push();
    (new Probe(destroyed, "top"))->autorelease();

    SGAutoreleasePoolManager::purgeSharedManager();
    // Unlike repeated pops, the purge drains from the bottom pool up.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"bottom", "top"}));
    EXPECT_EQ(manager()->getPoolCount(), 0u);
    EXPECT_EQ(manager()->getCurrentPool(), nullptr);
}
