#include "net/session/PacketQueue.h"

#include <gtest/gtest.h>

#include <string>

namespace aio
{
namespace
{

using GNET::Marshal;
using GNET::Octets;

Marshal::OctetsStream frameOf(size_t bytes, char fill)
{
    const std::string text(bytes, fill);
    return Marshal::OctetsStream(Octets(text.data(), text.size()));
}

TEST(PacketQueue, HoldsFramesUpToItsLimitAndCallsBackWhenARefusedOneFits)
{
    PacketQueue queue;
    int roomCalls = 0;
    queue.setRoomCallback([&roomCalls] { ++roomCalls; });
    queue.setMaxQueuedBytes(100);

    // An empty queue takes a frame larger than the limit: it could never pass otherwise.
    EXPECT_TRUE(queue.pushStream(1, frameOf(150, 'a')));
    EXPECT_FALSE(queue.pushStream(1, frameOf(10, 'b')));
    EXPECT_EQ(queue.getQueuedBytes(), 150u);

    Marshal::OctetsStream out;
    ASSERT_TRUE(queue.popStream(out, 1));
    EXPECT_EQ(out.size(), 150u);
    EXPECT_EQ(roomCalls, 1);
    EXPECT_TRUE(queue.pushStream(1, frameOf(60, 'b')));
    EXPECT_TRUE(queue.pushStream(1, frameOf(40, 'c'))); // exactly the limit
    EXPECT_FALSE(queue.pushStream(1, frameOf(70, 'd')));
    EXPECT_EQ(queue.getQueuedBytes(), 100u);

    // Taking the 60-byte frame leaves no room for the refused 70-byte one: no call yet.
    ASSERT_TRUE(queue.popStream(out, 1));
    EXPECT_EQ(roomCalls, 1);
    EXPECT_TRUE(queue.pushStream(2, frameOf(10, 'e')));
    // A pop for session 2 drops session 1's older frame on the way, and counts it.
    ASSERT_TRUE(queue.popStream(out, 2));
    EXPECT_EQ(static_cast<const char*>(out.begin())[0], 'e');
    EXPECT_EQ(queue.getQueuedBytes(), 0u);
    EXPECT_EQ(roomCalls, 2);
    EXPECT_FALSE(queue.popStream(out, 2));
    EXPECT_EQ(roomCalls, 2);
}

} // namespace
} // namespace aio
