/*
 * Exercises the dictionary with string and integer keys: iteration order, replacement, lookup,
 * removal, copying, reference counts, and limits on element class and owner. Iteration follows
 * insertion, so tests join allKeys() into one text to check keys and order together. The first
 * object stored fixes whether keys are strings or integers, and the tests keep to that kind
 * afterwards. Refusals are reported on stdout, which is captured to check the wording.
 */
#include "core/base/SGDictionary.h"

#include "core/base/SGArray.h"
#include "core/base/SGElementClass.h"
#include "core/base/SGInteger.h"
#include "core/base/SGString.h"
#include "lib/engine2d/core/base/base_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;
using engine2d::test::joinTexts;
using engine2d::test::Probe;

namespace
{
// The integer keys of an integer-keyed dictionary, in iteration order.
std::vector<int> intKeys(const SGDictionary* dictionary)
{
    std::vector<int> keys;
    // allKeys() gives null for a dictionary that has never been filled, so callers must pass one
    // with entries; the unchecked cast also needs the keys to be integers.
    for (SGObject* key : *dictionary->allKeys())
    {
        keys.push_back(static_cast<SGInteger*>(key)->getValue());
    }
    return keys;
}
} // namespace

class SGDictionaryTest : public engine2d::test::BaseTest
{
};

TEST_F(SGDictionaryTest, IteratesInInsertionOrderAndMovesReplacedKeysToTheEnd)
{
    std::vector<std::string> destroyed;
    SGDictionary* dictionary = SGDictionary::create();
    EXPECT_EQ(dictionary->getKeyKind(), SGDictionary::KeyKind::kUnknown);
    SGString* a = SGString::create("A");
    dictionary->setObject(a, "a");
    dictionary->setObject(SGString::create("B"), "b");
    dictionary->setObject(SGString::create("C"), "c");
    EXPECT_EQ(dictionary->getKeyKind(), SGDictionary::KeyKind::kString);
    EXPECT_EQ(joinTexts(dictionary->allKeys()), "a b c");

    dictionary->setObject(a, "a"); // the same object: nothing changes
    EXPECT_EQ(joinTexts(dictionary->allKeys()), "a b c");
    // One reference from the pool and one from the dictionary; storing the same object again must
    // not add a third.
    EXPECT_EQ(a->retainCount(), 2u);

    auto* replacement = new Probe(destroyed, "replacement");
    dictionary->setObject(replacement, "a");
    // Replacing takes the old entry out and adds the new one at the end, so key a moves behind c.
    EXPECT_EQ(joinTexts(dictionary->allKeys()), "b c a");
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_EQ(dictionary->objectForKey("a"), replacement);
    EXPECT_EQ(replacement->retainCount(), 2u);

    dictionary->removeObjectForKey("a");
    EXPECT_EQ(replacement->retainCount(), 1u);
    replacement->release();
    EXPECT_EQ(dictionary->count(), 2u);
    EXPECT_EQ(dictionary->objectForKey("a"), nullptr);
}

TEST_F(SGDictionaryTest, KeepsLongKeysWhole)
{
    const std::string tail(256, 'k');
    // Each key has 44 + 256 = 300 characters and the two share the last 256, so a store that kept
    // only that tail would merge them and count 1 entry instead of 2.
    const std::string longKey = std::string(44, 'x') + tail;
    const std::string otherKey = std::string(44, 'y') + tail;
    SGDictionary* dictionary = SGDictionary::create();
    dictionary->setObject(SGString::create("first"), longKey);
    dictionary->setObject(SGString::create("second"), otherKey);
    dictionary->setObject(SGString::create("third"), longKey);

    EXPECT_EQ(dictionary->count(), 2u);
    EXPECT_EQ(dictionary->valueForKey(longKey)->getString(), "third");
    EXPECT_EQ(dictionary->valueForKey(otherKey)->getString(), "second");
    EXPECT_EQ(dictionary->objectForKey(tail), nullptr);
    // Storing third replaced first, which moved longKey behind otherKey.
    EXPECT_EQ(joinTexts(dictionary->allKeys()), otherKey + " " + longKey);
    dictionary->removeObjectForKey(longKey);
    EXPECT_EQ(dictionary->count(), 1u);
}

TEST_F(SGDictionaryTest, IntegerKeysAndEmptyCases)
{
    SGDictionary* dictionary = SGDictionary::create();
    EXPECT_EQ(dictionary->allKeys(), nullptr);
    EXPECT_EQ(dictionary->allKeysForObject(dictionary), nullptr);
    EXPECT_EQ(dictionary->randomObject(), nullptr);
    dictionary->removeObjectForKey(3); // a fresh dictionary: nothing happens
    dictionary->removeObjectForKey("3");
    EXPECT_EQ(dictionary->objectForKey(3), nullptr);

    SGInteger* number = SGInteger::create(10);
    dictionary->setObject(number, -7);
    dictionary->setObject(SGString::create("text"), 3);
    // The same object goes in under a second key, at the upper limit of a 32-bit int; each entry
    // takes its own reference.
    dictionary->setObject(number, 2147483647);
    EXPECT_EQ(dictionary->getKeyKind(), SGDictionary::KeyKind::kInteger);
    EXPECT_EQ(intKeys(dictionary), (std::vector<int>{-7, 3, 2147483647}));
    EXPECT_EQ(dictionary->objectForKey(-7), number);

    std::vector<int> numberKeys;
    for (SGObject* key : *dictionary->allKeysForObject(number))
    {
        numberKeys.push_back(static_cast<SGInteger*>(key)->getValue());
    }
    EXPECT_EQ(numberKeys, (std::vector<int>{-7, 2147483647}));
    // Once the dictionary has entries, an object that is not in it gives an empty array; on the
    // fresh dictionary above the same call gave null, so callers need to handle both.
    EXPECT_EQ(dictionary->allKeysForObject(dictionary)->count(), 0u);

    // valueForKey answers with an empty string for anything that is not a string.
    EXPECT_EQ(dictionary->valueForKey(3)->getString(), "text");
    EXPECT_EQ(dictionary->valueForKey(-7)->getString(), "");
    EXPECT_EQ(dictionary->valueForKey(99)->getString(), "");

    for (int i = 0; i < 20; ++i)
    {
        SGObject* picked = dictionary->randomObject();
        EXPECT_TRUE(picked == number || picked == dictionary->objectForKey(3));
    }

    dictionary->removeAllObjects();
    EXPECT_EQ(dictionary->count(), 0u);
    EXPECT_EQ(number->retainCount(), 1u);
    // Emptying does not reset the key kind, so the dictionary stays integer-keyed.
    EXPECT_EQ(dictionary->getKeyKind(), SGDictionary::KeyKind::kInteger);
}

TEST_F(SGDictionaryTest, RefusesNullObjectsAndSkipsKeysThatAreNotStrings)
{
    SGDictionary* dictionary = SGDictionary::create();
    testing::internal::CaptureStdout();
    dictionary->setObject(nullptr, "a");
    dictionary->setObject(nullptr, 1);
    EXPECT_EQ(dictionary->count(), 0u);

    // The key "5" shows that the integer 5 in the key list is not turned into text: the integer is
    // skipped, "5" stays, and the c after it is still removed.
    for (const char* key : {"a", "b", "c", "5"})
    {
        dictionary->setObject(SGString::create(key), key);
    }
    SGArray* keys = SGArray::createWithObjects(SGString::create("a"), SGInteger::create(5),
                                               SGString::create("c"), nullptr);
    dictionary->removeObjectsForKeys(keys);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(joinTexts(dictionary->allKeys()), "b 5");
    EXPECT_NE(log.find("skips key 1, not a string"), std::string::npos);
}

TEST_F(SGDictionaryTest, CopiesEachObjectUnderTheSameKey)
{
    SGDictionary* source = SGDictionary::create();
    source->setObject(SGString::create("one"), "1");
    source->setObject(SGInteger::create(2), "2");

    auto* copied = static_cast<SGDictionary*>(source->copy());
    EXPECT_EQ(copied->retainCount(), 1u);
    EXPECT_EQ(copied->getAutoreleaseCount(), 0u);
    EXPECT_EQ(joinTexts(copied->allKeys()), "1 2");
    EXPECT_NE(copied->objectForKey("1"), source->objectForKey("1"));
    EXPECT_TRUE(copied->objectForKey("1")->isEqual(source->objectForKey("1")));
    EXPECT_EQ(copied->objectForKey("2"), source->objectForKey("2")); // not copyable: shared
    copied->release();

    SGDictionary* numbers = SGDictionary::create();
    numbers->setObject(SGString::create("x"), 40);
    SGDictionary* numbersCopy = SGDictionary::createWithDictionary(numbers);
    EXPECT_EQ(intKeys(numbersCopy), std::vector<int>{40});

    SGDictionary* emptyCopy = SGDictionary::createWithDictionary(SGDictionary::create());
    // An empty source gives an empty dictionary with its key kind still open, whereas a null
    // source gives null.
    EXPECT_EQ(emptyCopy->count(), 0u);
    EXPECT_EQ(emptyCopy->getKeyKind(), SGDictionary::KeyKind::kUnknown);
    EXPECT_EQ(SGDictionary::createWithDictionary(nullptr), nullptr);
}

TEST_F(SGDictionaryTest, ReleasesItsObjectsAfterLettingGoOfThem)
{
    // A destructor run by the dictionary's release finds the dictionary already updated.
    std::vector<std::string> destroyed;
    // The probe's callback reads this dictionary, so it must outlive the probe; the test holds its
    // own reference until the end.
    auto* dictionary = new SGDictionary();
    auto* probe = new Probe(destroyed, "probe");
    // The dictionary holds at most two entries here, so a 99 left in place means that the callback
    // never ran.
    unsigned int countSeen = 99;
    probe->onDestroy = [&] { countSeen = dictionary->count(); };
    dictionary->setObject(probe, "p");
    dictionary->setObject(SGString::create("other"), "o");
    // With the creator's reference gone, the dictionary holds the last one and removeAllObjects
    // runs the destructor.
    probe->release();
    dictionary->removeAllObjects();
    // Both entries must be out before the release: a count of 1 or 2 would let a destructor reach
    // an object on its way out.
    EXPECT_EQ(countSeen, 0u);
    dictionary->release();
}

TEST_F(SGDictionaryTest, DictionaryOfOneClassRefusesEveryOtherObject)
{
    static constexpr SGElementClass kStrings = elementClassOf<SGString>("SGString");
    SGDictionary* dictionary = SGDictionary::create();
    dictionary->setElementClass(&kStrings);
    dictionary->setObject(SGString::create("kept"), "a");
    testing::internal::CaptureStdout();
    // Refusal has to come before the old entry is taken out, or key a would lose its object; key b
    // must not appear either.
    dictionary->setObject(SGInteger::create(1), "a");
    dictionary->setObject(SGInteger::create(2), "b");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(joinTexts(dictionary->allKeys()), "a");
    EXPECT_EQ(dictionary->valueForKey("a")->getCString(), std::string("kept"));
    EXPECT_NE(log.find("setObject refused an object of class SGInteger: the dictionary holds "
                       "SGString objects only"),
              std::string::npos)
        << log;
}

TEST_F(SGDictionaryTest, OwnedDictionaryRefusesScriptChanges)
{
    static constexpr SGContainerOwner kOwner{"SGArmature", "addBone or removeBone"};
    SGDictionary* dictionary = SGDictionary::create();
    dictionary->setOwner(&kOwner);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(dictionary->refusesScriptChange("setObject"));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("SGDictionary " + std::to_string(dictionary->getUniqueId()) +
                       ": setObject refused: the SGArmature owns this container; change it with "
                       "addBone or removeBone"),
              std::string::npos)
        << log;
    // An owner blocks scripts, not native callers: this setObject goes through, and a copy starts
    // without an owner.
    dictionary->setObject(SGString::create("kept"), "a");
    EXPECT_EQ(dictionary->count(), 1u);
    EXPECT_EQ(SGDictionary::createWithDictionary(dictionary)->getOwner(), nullptr);
}
