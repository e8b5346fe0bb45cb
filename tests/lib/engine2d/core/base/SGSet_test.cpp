/*
 * Checks a set's membership, order and reference counts, using retainCount to show who holds each
 * member.
 */
#include "core/base/SGSet.h"

#include "core/base/SGString.h"
#include "lib/engine2d/core/base/base_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine2d;

class SGSetTest : public engine2d::test::BaseTest
{
};

TEST_F(SGSetTest, HoldsEachMemberOnceInAddressOrder)
{
    SGSet* set = SGSet::create();
    EXPECT_EQ(set->anyObject(), nullptr);
    std::vector<SGObject*> members;
    for (const char* text : {"c", "a", "b"})
    {
        members.push_back(SGString::create(text));
        set->addObject(members.back());
    }
    set->addObject(members[0]);
    set->addObject(nullptr);
    EXPECT_EQ(set->count(), 3u);
    // One reference comes from creation and one from the set; adding the member a second time took
    // no further one.
    EXPECT_EQ(members[0]->retainCount(), 2u);

    // The set iterates by address, not by insertion or text, so the expected list is sorted by
    // pointer.
    std::sort(members.begin(), members.end());
    EXPECT_EQ(std::vector<SGObject*>(set->begin(), set->end()), members);
    EXPECT_EQ(set->anyObject(), members[0]);

    SGString* outsider = SGString::create("z");
    set->removeObject(outsider);
    // Removing an object that is no member must not release it.
    EXPECT_EQ(outsider->retainCount(), 1u);
    set->removeObject(members[1]);
    EXPECT_FALSE(set->containsObject(members[1]));
    EXPECT_EQ(members[1]->retainCount(), 1u);

    SGSet* copied = set->copy();
    EXPECT_EQ(copied->count(), 2u);
    // Creation, the set and its copy hold one reference each: the copy shares the members instead
    // of cloning them.
    EXPECT_EQ(members[0]->retainCount(), 3u);
    EXPECT_EQ(copied->retainCount(), 1u);
    copied->release();

    set->removeAllObjects();
    EXPECT_EQ(set->count(), 0u);
    EXPECT_EQ(members[0]->retainCount(), 1u);
}
