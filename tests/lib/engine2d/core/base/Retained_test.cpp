/*
 * Checks that the smart pointer keeps the reference count exact when it adopts, retains or moves a
 * probe; probes append their names to a shared list as they are destroyed.
 */
#include "core/base/Retained.h"

#include "lib/engine2d/core/base/base_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace engine2d;
using engine2d::test::Probe;

class RetainedTest : public engine2d::test::BaseTest
{
protected:
    std::vector<std::string> m_destroyed;
};

TEST_F(RetainedTest, AdoptTakesOverTheCallersReference)
{
    {
        Retained<Probe> held = Retained<Probe>::adopt(new Probe(m_destroyed, "a"));
        // An extra retain here would give 2 and keep the probe alive past the scope.
        EXPECT_EQ(held->retainCount(), 1u);
    }
    EXPECT_EQ(m_destroyed, std::vector<std::string>{"a"});
}

TEST_F(RetainedTest, MovesHandTheReferenceOver)
{
    auto* a = new Probe(m_destroyed, "a");
    Retained<Probe> first(a);
    // Building from a raw pointer took a second reference, so dropping the creator's leaves first
    // as the sole owner with a count of 1.
    a->release();

    Retained<Probe> second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(second.get(), a);
    EXPECT_EQ(a->retainCount(), 1u);

    // Assigning by move releases what the target held, only once the new value is in place.
    Retained<Probe> target = Retained<Probe>::adopt(new Probe(m_destroyed, "b"));
    Probe* seenByB = nullptr;
    target->onDestroy = [&] { seenByB = target.get(); };
    target = std::move(second);
    EXPECT_EQ(m_destroyed, std::vector<std::string>{"b"});
    EXPECT_EQ(seenByB, a);
    EXPECT_FALSE(second);
    EXPECT_EQ(a->retainCount(), 1u);

    target.reset();
    EXPECT_EQ(m_destroyed, (std::vector<std::string>{"b", "a"}));
}
