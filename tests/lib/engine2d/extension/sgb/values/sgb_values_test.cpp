/*
 * Checks the value objects that hold an sgb document's contents: typed values, byte data, the
 * chain from sequence through channel and keyframe to value, and a placeholder's embedded node.
 * Ownership is tested by draining the autorelease pool in the middle of a test and then reading
 * retain counts, which leaves only the references held by the test and by the owning objects.
 * Anything a test uses after such a drain must therefore be retained by it or by an owner.
 */
#include "extension/sgb/values/SGBFile.h"
#include "extension/sgb/values/SGBKeyframe.h"
#include "extension/sgb/values/SGBSequence.h"
#include "extension/sgb/values/SGBSequenceProperty.h"
#include "extension/sgb/values/SGBValue.h"
#include "extension/sgb/values/SGData.h"
#include "extension/sgb/values/sgColor3BWapper.h"

#include "core/base/SGAutoreleasePoolManager.h"

#include <gtest/gtest.h>

#include <utility>

using namespace engine2d;
using namespace engine2d::extension;

namespace
{

// Drains what the tests autorelease, so the leak checker sees every object freed.
class SgbValuesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SGAutoreleasePoolManager::purgeSharedManager();
    }
    void TearDown() override
    {
        SGAutoreleasePoolManager::purgeSharedManager();
    }
};

} // namespace

TEST_F(SgbValuesTest, ValuesKeepTheirTypeAndReadTheStoredWord)
{
    // The argument's C++ type selects the create overload and with it the stored type. The objects
    // are not retained, so they last only until the pool is drained in TearDown.
    const SGBValue* trueValue = SGBValue::create(true);
    EXPECT_EQ(trueValue->getType(), SGBValue::Type::kBool);
    EXPECT_TRUE(trueValue->getBoolValue());
    EXPECT_EQ(trueValue->getIntValue(), 1);
    EXPECT_FALSE(SGBValue::create(false)->getBoolValue());

    // The getters do not convert: only the word 1 reads as true.
    const SGBValue* two = SGBValue::create(2);
    EXPECT_EQ(two->getType(), SGBValue::Type::kInt);
    EXPECT_EQ(two->getIntValue(), 2);
    EXPECT_FALSE(two->getBoolValue());
    EXPECT_EQ(SGBValue::create(-1)->getIntValue(), -1);

    // The cast matters: a plain 200 is an int and would give a kInt value.
    const SGBValue* byte = SGBValue::create(static_cast<unsigned char>(200));
    EXPECT_EQ(byte->getType(), SGBValue::Type::kUnsignedChar);
    EXPECT_EQ(byte->getByteValue(), 200);
    // The byte getter takes the low eight bits of the stored int, so 0x1234 reads as 0x34.
    EXPECT_EQ(SGBValue::create(0x1234)->getByteValue(), 0x34);

    const SGBValue* number = SGBValue::create(1.5f);
    EXPECT_EQ(number->getType(), SGBValue::Type::kFloat);
    EXPECT_EQ(number->getFloatValue(), 1.5f);

    // A literal is a text, not a bool.
    const SGBValue* text = SGBValue::create("hello");
    EXPECT_EQ(text->getType(), SGBValue::Type::kString);
    EXPECT_EQ(text->getStringValue(), "hello");
    // The cast picks the text overload for a null pointer, which is stored as an empty text.
    EXPECT_EQ(SGBValue::create(static_cast<const char*>(nullptr))->getStringValue(), "");

    EXPECT_EQ(sgColor3BWapper::create({1, 2, 3})->getColor(), (sgColor3B{1, 2, 3}));
}

TEST_F(SgbValuesTest, DataKeepsItsOwnCopy)
{
    unsigned char source[3] = {1, 2, 3};
    SGData data(source, 3);
    // Changing the source after construction exposes a shared buffer: the first byte must still
    // read 1, not 9.
    source[0] = 9;
    ASSERT_EQ(data.getLength(), 3u);
    EXPECT_EQ(data.getBytes()[0], 1);
    EXPECT_EQ(data.getBytes()[2], 3);

    // A null source gives length 0 whatever length was asked for, so the length never promises
    // bytes that are not there.
    const SGData empty(nullptr, 5);
    EXPECT_EQ(empty.getLength(), 0u);
    EXPECT_EQ(empty.getBytes(), nullptr);
}

TEST_F(SgbValuesTest, DataTakesABufferOverWithoutCopying)
{
    ByteBuffer read = ByteBuffer::copyOf("abc", 3);
    // The address is taken before the move, since the buffer is given up there; finding the same
    // address in data proves nothing was copied.
    const unsigned char* bytes = read.data();
    const SGData data(std::move(read));
    EXPECT_EQ(data.getBytes(), bytes);
    EXPECT_EQ(data.getLength(), 3u);
}

TEST_F(SgbValuesTest, SequencesHoldTheirChannelsAndKeyframesTheirValues)
{
    SGBSequence* sequence = SGBSequence::create();
    // Keeps the sequence alive through the purges below, and is balanced by the release at the
    // end.
    sequence->retain();
    EXPECT_EQ(sequence->getDuration(), 0.0f);
    EXPECT_STREQ(sequence->getName(), "");
    EXPECT_EQ(sequence->getChainedSequenceId(), 0);
    EXPECT_EQ(sequence->getCallbackChannel(), nullptr);

    SGBSequenceProperty* channel = SGBSequenceProperty::create();
    ASSERT_NE(channel, nullptr);
    ASSERT_NE(channel->getKeyframes(), nullptr);
    EXPECT_EQ(channel->getKeyframes()->count(), 0u);
    channel->retain();
    sequence->setCallbackChannel(channel);
    SGAutoreleasePoolManager::purgeSharedManager();
    // With the pool drained, the two references left are the test's own and the sequence's.
    EXPECT_EQ(channel->retainCount(), 2u);
    // Setting the channel it already holds keeps it alive.
    channel->release();
    // The sequence now holds the only reference, so a setter that released the old channel before
    // retaining the new one would free it here.
    sequence->setCallbackChannel(channel);
    EXPECT_EQ(channel->retainCount(), 1u);
    EXPECT_EQ(sequence->getCallbackChannel(), channel);

    SGBKeyframe* keyframe = SGBKeyframe::create();
    EXPECT_EQ(keyframe->getValue(), nullptr);
    EXPECT_EQ(keyframe->getEasingType(), 0);
    SGBValue* value = SGBValue::create(3);
    keyframe->setValue(value);
    // Setting the same value twice must not add a second reference, which the count of 1 below
    // confirms.
    keyframe->setValue(value);
    // The array becomes the keyframe's owner, so the keyframe and its value survive the next
    // purge.
    channel->getKeyframes()->addObject(keyframe);
    SGAutoreleasePoolManager::purgeSharedManager();
    EXPECT_EQ(value->retainCount(), 1u);
    EXPECT_EQ(keyframe->retainCount(), 1u);

    // Drops the last reference to the sequence and with it the whole chain, so none of the
    // pointers above may be used afterwards.
    sequence->release();
}

TEST_F(SgbValuesTest, PlaceholderHoldsItsEmbeddedNode)
{
    SGBFile* placeholder = SGBFile::create();
    placeholder->retain();
    EXPECT_EQ(placeholder->getEmbeddedNode(), nullptr);
    SGNode* embedded = SGNode::create();
    placeholder->setEmbeddedNode(embedded);
    SGAutoreleasePoolManager::purgeSharedManager();
    EXPECT_EQ(embedded->retainCount(), 1u);
    // Setting the node it already holds keeps it alive; null lets it go.
    placeholder->setEmbeddedNode(embedded);
    EXPECT_EQ(placeholder->getEmbeddedNode(), embedded);
    // The test takes its own reference so that the node outlives being let go. The count falls
    // from 2 to 1, and without this the check would read a freed object.
    embedded->retain();
    placeholder->setEmbeddedNode(nullptr);
    EXPECT_EQ(embedded->retainCount(), 1u);
    embedded->release();
    placeholder->release();
}
