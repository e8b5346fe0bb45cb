/*
 * Exercises the array's growth, edits, class and owner restrictions, copying and reference
 * counting. Table-driven tests build an array from a string of words, run one edit and compare the
 * space-joined texts, so order and content are checked together. Refused calls report on stdout,
 * which the tests capture to check the message. Objects from the create functions belong to an
 * autorelease pool and need no release, while those made with new or copy() are released by hand.
 */
#include "core/base/SGArray.h"

#include "core/base/SGElementClass.h"
#include "core/base/SGInteger.h"
#include "core/base/SGString.h"
#include "lib/engine2d/core/base/base_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace engine2d;
using engine2d::test::joinTexts;
using engine2d::test::Probe;

namespace
{
// An autoreleased array of one SGString per word of the text.
SGArray* arrayOf(const std::string& words)
{
    SGArray* array = SGArray::create();
    std::istringstream in(words);
    for (std::string word; in >> word;)
    {
        array->addObject(SGString::create(word));
    }
    return array;
}
} // namespace

class SGArrayTest : public engine2d::test::BaseTest
{
};

TEST_F(SGArrayTest, CapacityStartsAtOneAndDoubles)
{
    SGArray* array = SGArray::createWithCapacity(0);
    EXPECT_EQ(array->capacity(), 1u);
    std::vector<unsigned int> capacities;
    // Capacity is read after each add: the first object fills 1, the second doubles it to 2, the
    // third to 4, the fourth fits, and the fifth doubles it to 8.
    for (int i = 0; i < 5; ++i)
    {
        array->addObject(SGInteger::create(i));
        capacities.push_back(array->capacity());
    }
    EXPECT_EQ(capacities, (std::vector<unsigned int>{1, 2, 4, 4, 8}));

    array->removeAllObjects();
    EXPECT_EQ(array->capacity(), 8u);
    array->reduceMemoryFootprint();
    EXPECT_EQ(array->capacity(), 1u);

    // A capacity is a hint: an absurd one is lowered rather than allocated.
    EXPECT_EQ(SGArray::createWithCapacity(4000000000u)->capacity(), kMaxInitialCapacity);
}

TEST_F(SGArrayTest, EditsKeepTheDescribedOrder)
{
    struct Case
    {
        const char* name;
        const char* words;
        std::function<void(SGArray*)> edit;
        const char* expected;
    };
    // Some rows capture this helper by reference, so it has to stay in scope until the loop below
    // has run them.
    auto at = [](SGArray* array, unsigned int index) { return array->objectAtIndex(index); };
    // Fast removal gives up order for less shifting: taking index 0 from "a b c" moves c into the
    // gap and gives "c b", while the ordered removal of index 1 from "a b c d" gives "a c d". The
    // rows that pass the array to itself cover an argument that changes while it is being read:
    // removal must still end empty, and appending must stop at six elements instead of chasing its
    // own growing end.
    const Case cases[] = {
        {"fast remove moves the last into the gap", "a b c",
         [](SGArray* a) { a->fastRemoveObjectAtIndex(0); }, "c b"},
        {"fast remove by object", "a b c d", [&](SGArray* a) { a->fastRemoveObject(at(a, 1)); },
         "a d c"},
        {"reverse odd count leaves the middle", "a b c d e",
         [](SGArray* a) { a->reverseObjects(); }, "e d c b a"},
        {"reverse even count", "a b c d", [](SGArray* a) { a->reverseObjects(); }, "d c b a"},
        {"exchange objects", "a b c d", [&](SGArray* a) { a->exchangeObject(at(a, 0), at(a, 2)); },
         "c b a d"},
        {"exchange with an absent object", "a b c",
         [](SGArray* a) { a->exchangeObject(a->objectAtIndex(0), SGString::create("a")); },
         "a b c"},
        {"exchange indexes", "a b c", [](SGArray* a) { a->exchangeObjectAtIndex(0, 2); }, "c b a"},
        {"insert at the end", "a b", [](SGArray* a) { a->insertObject(SGString::create("z"), 2); },
         "a b z"},
        {"insert in the middle", "a b",
         [](SGArray* a) { a->insertObject(SGString::create("z"), 1); }, "a z b"},
        {"replace", "a b c", [](SGArray* a) { a->replaceObjectAtIndex(1, SGString::create("z")); },
         "a z c"},
        {"ordered remove", "a b c d", [](SGArray* a) { a->removeObjectAtIndex(1); }, "a c d"},
        {"remove last", "a b c", [](SGArray* a) { a->removeLastObject(); }, "a b"},
        {"remove the elements of another array", "a b c d",
         [&](SGArray* a)
         { a->removeObjectsInArray(SGArray::createWithObjects(at(a, 3), at(a, 0), nullptr)); },
         "b c"},
        {"remove an array from itself", "a b c d", [](SGArray* a) { a->removeObjectsInArray(a); },
         ""},
        {"append another array", "a b", [](SGArray* a) { a->addObjectsFromArray(arrayOf("c d")); },
         "a b c d"},
        {"append an array to itself", "a b c", [](SGArray* a) { a->addObjectsFromArray(a); },
         "a b c a b c"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGArray* array = arrayOf(c.words);
        c.edit(array);
        EXPECT_EQ(joinTexts(array), c.expected);
    }
}

TEST_F(SGArrayTest, BadIndexesAndNullObjectsChangeNothing)
{
    SGArray* array = arrayOf("a b c");
    SGObject* first = array->objectAtIndex(0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(array->objectAtIndex(3), nullptr);
    array->removeObjectAtIndex(3);
    // This index exceeds the signed 32-bit range; read as an int it would turn negative and slip
    // past a plain upper-bound check.
    array->fastRemoveObjectAtIndex(4000000000u);
    array->exchangeObjectAtIndex(0, 3);
    // Inserting at an index equal to the count appends, so with three elements 4 is the first
    // index to be refused.
    array->insertObject(SGString::create("z"), 4);
    array->replaceObjectAtIndex(3, SGString::create("z"));
    array->addObject(nullptr);
    array->insertObject(nullptr, 0);
    array->replaceObjectAtIndex(0, nullptr);
    SGArray::create()->removeLastObject();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(joinTexts(array), "a b c");
    // A count of 1 here would mean that the refused replacement at index 0 had already released
    // the old element.
    EXPECT_EQ(first->retainCount(), 2u); // its pool entry and the array
    EXPECT_NE(log.find("objectAtIndex index 3 out of range (count 3)"), std::string::npos);
    EXPECT_NE(log.find("removeLastObject on an empty array"), std::string::npos);
}

TEST_F(SGArrayTest, ArrayOfOneClassRefusesEveryOtherObject)
{
    // Arrays take the descriptor by address, so static storage keeps that address valid however
    // long an array lives.
    static constexpr SGElementClass kStrings = elementClassOf<SGString>("SGString");
    struct Case
    {
        const char* operation;
        std::function<void(SGArray*, SGObject*)> edit;
        const char* afterRightObject;
    };
    const Case cases[] = {
        {"addObject", [](SGArray* a, SGObject* o) { a->addObject(o); }, "a b z"},
        {"insertObject", [](SGArray* a, SGObject* o) { a->insertObject(o, 0); }, "z a b"},
        {"replaceObjectAtIndex", [](SGArray* a, SGObject* o) { a->replaceObjectAtIndex(1, o); },
         "a z"},
        // One wrong element among right ones refuses the whole array.
        {"addObjectsFromArray",
         [](SGArray* a, SGObject* o)
         {
             // This helper array has no element class and so accepts the integer. Refusing x along
             // with it shows that the elements are checked before the first one is added.
             SGArray* other = arrayOf("x");
             other->addObject(o);
             a->addObjectsFromArray(other);
         },
         "a b x z"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.operation);
        SGArray* array = arrayOf("a b");
        array->setElementClass(&kStrings);
        testing::internal::CaptureStdout();
        c.edit(array, SGInteger::create(1));
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(joinTexts(array), "a b");
        EXPECT_NE(log.find(std::string(c.operation) + " refused an object of class SGInteger: " +
                           "the array holds SGString objects only"),
                  std::string::npos)
            << log;
        c.edit(array, SGString::create("z"));
        EXPECT_EQ(joinTexts(array), c.afterRightObject);
    }
    // A copy belongs to its caller and holds any object.
    SGArray* typed = arrayOf("a");
    typed->setElementClass(&kStrings);
    SGArray* copy = SGArray::createWithArray(typed);
    copy->addObject(SGInteger::create(2));
    EXPECT_EQ(copy->count(), 2u);
    EXPECT_EQ(copy->getElementClass(), nullptr);
}

TEST_F(SGArrayTest, HoldsOneReferencePerElement)
{
    std::vector<std::string> destroyed;
    auto* kept = new Probe(destroyed, "kept");
    auto* replaced = new Probe(destroyed, "replaced");
    auto* array = new SGArray();
    array->addObject(kept);
    array->addObject(replaced);
    array->addObject(kept);
    EXPECT_EQ(kept->retainCount(), 3u);
    EXPECT_EQ(array->indexOfObject(kept), 0u);
    // An absent object gives the largest 32-bit unsigned value, so callers must test for it before
    // using the result as an index.
    EXPECT_EQ(array->indexOfObject(array), 4294967295u);
    EXPECT_TRUE(array->containsObject(replaced));
    EXPECT_EQ(array->lastObject(), kept);

    array->removeObject(kept, false); // the first occurrence, not released
    EXPECT_EQ(kept->retainCount(), 3u);
    EXPECT_EQ(array->count(), 2u);

    // The replaced element is released even when the caller asks otherwise.
    replaced->release();
    // With the first kept gone, index 0 is replaced, and the array now holds its last reference.
    array->replaceObjectAtIndex(0, kept, false);
    EXPECT_EQ(destroyed, std::vector<std::string>{"replaced"});

    array->release();
    // The replacement retained kept and raised its count to 4; the array then gave back one
    // reference for each of its two places, which leaves 2.
    EXPECT_EQ(kept->retainCount(), 2u); // the unreleased removal left one reference behind
    kept->release();
    kept->release();
}

TEST_F(SGArrayTest, ComparesCountsAndElements)
{
    EXPECT_TRUE(arrayOf("a b")->isEqualToArray(arrayOf("a b")));
    EXPECT_FALSE(arrayOf("a b")->isEqualToArray(arrayOf("a c")));
    // Unequal lengths are tried both ways round, because a comparison that ran only over the
    // shorter array would find the two equal.
    EXPECT_FALSE(arrayOf("a b")->isEqualToArray(arrayOf("a b c")));
    EXPECT_FALSE(arrayOf("a b c")->isEqualToArray(arrayOf("a b")));
    EXPECT_FALSE(arrayOf("a")->isEqualToArray(nullptr));
}

TEST_F(SGArrayTest, CreatesFromNullTerminatedObjects)
{
    SGString* a = SGString::create("a");
    SGString* b = SGString::create("b");
    EXPECT_EQ(joinTexts(SGArray::createWithObjects(a, b, a, nullptr)), "a b a");
    // The first null ends the list, so a leading one yields no array at all, not an empty one.
    EXPECT_EQ(SGArray::createWithObjects(nullptr, a, nullptr), nullptr);
    EXPECT_EQ(joinTexts(SGArray::createWithObject(b)), "b");
}

TEST_F(SGArrayTest, CopiesDeeplyAndSharesWhatCannotBeCopied)
{
    SGArray* source = arrayOf("a b");
    SGInteger* number = SGInteger::create(5);
    source->addObject(number);
    SGArray* inner = arrayOf("x");
    source->addObject(inner);

    auto* copied = static_cast<SGArray*>(source->copy());
    // Unlike the create functions, copy() hands its caller the one reference and makes no pool
    // entry, so the caller must release the result.
    EXPECT_EQ(copied->retainCount(), 1u);
    EXPECT_EQ(copied->getAutoreleaseCount(), 0u);
    ASSERT_EQ(copied->count(), 4u);
    EXPECT_NE(copied->objectAtIndex(0), source->objectAtIndex(0));
    EXPECT_TRUE(copied->objectAtIndex(0)->isEqual(source->objectAtIndex(0)));
    EXPECT_EQ(copied->objectAtIndex(0)->retainCount(), 1u);
    // An SGInteger has no copy, so both arrays hold the same object, whereas the nested array
    // below is copied in turn.
    EXPECT_EQ(copied->objectAtIndex(2), number);
    EXPECT_NE(copied->objectAtIndex(3), inner);
    EXPECT_EQ(joinTexts(static_cast<SGArray*>(copied->objectAtIndex(3))), "x");
    copied->release();

    EXPECT_EQ(SGArray::createWithArray(source)->count(), 4u);
    EXPECT_EQ(SGArray::createWithArray(nullptr), nullptr);

    // An array that holds itself copies a bounded number of levels.
    auto* cyclic = new SGArray();
    // Holding itself raises the count to 2, so release alone could not destroy it; the cycle is
    // broken by removeAllObjects before the last release.
    cyclic->addObject(cyclic);
    testing::internal::CaptureStdout();
    SGObject* cyclicCopy = cyclic->copy();
    testing::internal::GetCapturedStdout();
    cyclicCopy->release();
    cyclic->removeAllObjects();
    cyclic->release();
}

TEST_F(SGArrayTest, RandomObjectPicksAnElement)
{
    EXPECT_EQ(SGArray::create()->randomObject(), nullptr);
    SGArray* array = arrayOf("a b c");
    for (int i = 0; i < 100; ++i)
    {
        EXPECT_TRUE(array->containsObject(array->randomObject()));
    }
}

TEST_F(SGArrayTest, OwnedArrayRefusesScriptChangesButNotItsOwners)
{
    static constexpr SGContainerOwner kOwner{"SGNode", "addChild or removeChild"};
    // A null second field marks an owner that offers scripts no way to change the container, which
    // selects the read-only wording of the message.
    static constexpr SGContainerOwner kReadOnlyOwner{"SGTMXMapInfo", nullptr};
    SGArray* array = arrayOf("a b");
    EXPECT_FALSE(array->refusesScriptChange("addObject"));
    array->setOwner(&kOwner);
    testing::internal::CaptureStdout();
    // The call only answers and logs under the operation name it is given; it changes nothing, so
    // the caller has to act on the answer.
    EXPECT_TRUE(array->refusesScriptChange("removeObjectAtIndex"));
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("removeObjectAtIndex refused: the SGNode owns this container; change it "
                       "with addChild or removeChild"),
              std::string::npos)
        << log;
    // The owner's own code changes it as before.
    array->removeObjectAtIndex(0);
    EXPECT_EQ(joinTexts(array), "b");
    array->setOwner(&kReadOnlyOwner);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(array->refusesScriptChange("addObject"));
    log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("addObject refused: the SGTMXMapInfo owns this container and scripts only "
                       "read it"),
              std::string::npos)
        << log;
    // A copy belongs to its caller.
    EXPECT_EQ(SGArray::createWithArray(array)->getOwner(), nullptr);
}
