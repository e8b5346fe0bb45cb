#include "net/session/Manager.h"

#include "hex_bytes.h"

#include "net/session/ManagerSession.h"
#include "net/session/ProtocolException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace aio
{
namespace
{

using GNET::hexBytes;
using GNET::Marshal;
using GNET::Octets;

// Keeps the frames it is handed; no sessions open.
class RecordingManager : public Manager
{
public:
    void onAddSession(int32_t, const GNET::Connector&, const std::string&) override
    {
    }
    void onDelSession(Session*) override
    {
    }
    void abortSession(const GNET::SockAddr&, Session*, const GNET::Connector&) override
    {
    }
    bool onRecvFrame(int32_t sessionId, const Marshal::OctetsStream& frame) override
    {
        if (frames.size() >= room)
        {
            return false;
        }
        frames.push_back(frame.octets());
        return true;
    }

    // Appends bytes as a session's receive would and splits.
    bool receive(Marshal::OctetsStream& received, const void* bytes, size_t size)
    {
        received.insert(received.end(), bytes, size);
        return splitFrames(7, received);
    }

    std::vector<Octets> frames;
    // Frames it takes in all; the next one is refused.
    size_t room = SIZE_MAX;
};

Octets slice(const Octets& bytes, size_t from, size_t to)
{
    return Octets(static_cast<const char*>(bytes.begin()) + from, to - from);
}

Octets frameBytes(uint32_t type, size_t payloadSize)
{
    Marshal::OctetsStream stream;
    stream.compact_uint32(type).compact_uint32(static_cast<uint32_t>(payloadSize));
    for (size_t i = 0; i < payloadSize; ++i)
    {
        stream << static_cast<uint8_t>(i * 7 + type);
    }
    return stream.octets();
}

TEST(Manager, SplitsFramesCutAtEveryByteOrCoalesced)
{
    // An empty frame (two header bytes), a small one, and one with a two-byte size.
    const std::vector<Octets> expected = {frameBytes(1, 0), frameBytes(2, 5), frameBytes(300, 300)};
    Octets wire;
    for (const Octets& frame : expected)
    {
        wire.insert(wire.end(), frame.begin(), frame.size());
    }
    EXPECT_EQ(GNET::hexText(expected[0]), "01 00");

    // Every cut into two reads, then every byte in a read of its own.
    for (size_t cut = 0; cut <= wire.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        RecordingManager manager;
        Marshal::OctetsStream received;
        const Octets first = slice(wire, 0, cut);
        const Octets second = slice(wire, cut, wire.size());
        manager.receive(received, first.begin(), first.size());
        manager.receive(received, second.begin(), second.size());
        EXPECT_EQ(manager.frames, expected);
        EXPECT_EQ(received.size(), 0u);
    }
    RecordingManager manager;
    Marshal::OctetsStream received;
    for (size_t i = 0; i < wire.size(); ++i)
    {
        manager.receive(received, static_cast<const char*>(wire.begin()) + i, 1);
        // Only the incomplete frame at the end is kept.
        EXPECT_LT(received.size(), 304u);
    }
    EXPECT_EQ(manager.frames, expected);
    EXPECT_EQ(received.size(), 0u);
}

TEST(Manager, FramesWithoutRoomStayBufferedUntilOfferedAgain)
{
    const std::vector<Octets> expected = {frameBytes(1, 3), frameBytes(2, 0), frameBytes(3, 200)};
    Octets wire;
    for (const Octets& frame : expected)
    {
        wire.insert(wire.end(), frame.begin(), frame.size());
    }
    RecordingManager manager;
    manager.room = 1;
    Marshal::OctetsStream received;
    EXPECT_FALSE(manager.receive(received, wire.begin(), wire.size()));
    EXPECT_EQ(manager.frames, std::vector<Octets>{expected[0]});
    EXPECT_EQ(Octets(received.begin(), received.size()),
              slice(wire, expected[0].size(), wire.size()));

    // Offered again with no more room: nothing moves.
    EXPECT_FALSE(manager.splitFrames(7, received));
    EXPECT_EQ(manager.frames.size(), 1u);

    manager.room = SIZE_MAX;
    EXPECT_TRUE(manager.splitFrames(7, received));
    EXPECT_EQ(manager.frames, expected);
    EXPECT_EQ(received.size(), 0u);
}

TEST(Manager, RefusesOversizedFramesFromTheirHeader)
{
    struct Case
    {
        const char* header;
        bool refused;
    };
    const Case cases[] = {
        {"0A 84 00", false},         // 1024 bytes: the limit itself waits for its payload
        {"0A 84 01", true},          // 1025 bytes
        {"0A E0 FF FF FF FF", true}, // 4 GiB - 1: no arithmetic may wrap
        {"0A E0 FF FF", false},      // incomplete header: wait
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.header);
        RecordingManager manager;
        manager.setMaxFrameBytes(1024);
        Marshal::OctetsStream received;
        const Octets header = hexBytes(c.header);
        if (c.refused)
        {
            EXPECT_THROW(manager.receive(received, header.begin(), header.size()),
                         ProtocolException);
        }
        else
        {
            manager.receive(received, header.begin(), header.size());
            EXPECT_EQ(received.size(), header.size());
        }
        EXPECT_TRUE(manager.frames.empty());
    }
}

// The frames one after the other, as they come on the wire.
Octets joined(const std::vector<Octets>& frames)
{
    Octets wire;
    for (const Octets& frame : frames)
    {
        wire.insert(wire.end(), frame.begin(), frame.size());
    }
    return wire;
}

// Hands each read to receiveFrames as a session does with its clear input: after a refusal,
// later reads wait behind the refused frame.
bool receiveInReads(RecordingManager& manager, Marshal::OctetsStream& assembling,
                    const Octets& wire, const std::vector<size_t>& cuts)
{
    bool isTaken = true;
    size_t from = 0;
    for (size_t to : cuts)
    {
        const Octets read = slice(wire, from, to);
        if (isTaken)
        {
            isTaken = manager.receiveFrames(7, assembling, read.begin(), read.size());
        }
        else
        {
            assembling.insert(assembling.end(), read.begin(), read.size());
        }
        from = to;
    }
    return isTaken;
}

TEST(Manager, AssemblesFramesFromReadsCutAnywhere)
{
    // The empty frame at the end is delivered as soon as its header is whole.
    const std::vector<Octets> expected = {frameBytes(1, 0), frameBytes(2, 5), frameBytes(300, 300),
                                          frameBytes(4, 0)};
    const Octets wire = joined(expected);
    std::vector<size_t> everyByte;
    for (size_t i = 1; i <= wire.size(); ++i)
    {
        everyByte.push_back(i);
    }
    std::vector<std::vector<size_t>> splits = {everyByte};
    for (size_t cut = 0; cut <= wire.size(); ++cut)
    {
        splits.push_back({cut, wire.size()});
    }
    for (const std::vector<size_t>& cuts : splits)
    {
        SCOPED_TRACE(cuts.front());
        RecordingManager manager;
        Marshal::OctetsStream assembling;
        EXPECT_TRUE(receiveInReads(manager, assembling, wire, cuts));
        EXPECT_EQ(manager.frames, expected);
        EXPECT_EQ(assembling.size(), 0u);
    }

    // A header cut between reads is still checked against the limit before it is buffered.
    RecordingManager manager;
    manager.setMaxFrameBytes(1024);
    Marshal::OctetsStream assembling;
    const Octets oversized = hexBytes("0A 84 01");
    EXPECT_THROW(receiveInReads(manager, assembling, oversized, {1, 2, 3}), ProtocolException);
    EXPECT_LT(assembling.octets().capacity(), 1024u);
}

TEST(Manager, ReceivedFramesWithoutRoomWaitForSplitFrames)
{
    const std::vector<Octets> expected = {frameBytes(1, 3), frameBytes(2, 200), frameBytes(3, 0),
                                          frameBytes(4, 9)};
    const Octets wire = joined(expected);
    // Refused once whole in a read, then once assembled across reads.
    const size_t secondEnd = expected[0].size() + expected[1].size();
    for (size_t room : {size_t(1), size_t(0)})
    {
        SCOPED_TRACE(room);
        RecordingManager manager;
        manager.room = room;
        Marshal::OctetsStream assembling;
        const size_t refusedAt = room == 1 ? expected[0].size() : 0;
        EXPECT_FALSE(receiveInReads(manager, assembling, wire, {secondEnd - 50, wire.size()}));
        EXPECT_EQ(manager.frames.size(), room);
        EXPECT_EQ(Octets(assembling.begin(), assembling.size()),
                  slice(wire, refusedAt, wire.size()));

        manager.room = SIZE_MAX;
        EXPECT_TRUE(manager.splitFrames(7, assembling));
        EXPECT_EQ(manager.frames, expected);
        EXPECT_EQ(assembling.size(), 0u);
    }
}

// Drives a session's output side the way its descriptor does, without a socket.
class SessionOutput
{
public:
    explicit SessionOutput(Manager::Session& session) : m_session(session)
    {
    }

    // One write turn: queued blocks to the output buffer, which is then "written" whole.
    Octets drain()
    {
        m_session.OnSend();
        Octets& output = m_session.Output();
        Octets written(output);
        output.clear();
        return written;
    }

private:
    Manager::Session& m_session;
};

TEST(ManagerSession, BlocksWaitForRoomAndOversizedBlocksGoInPieces)
{
    RecordingManager manager;
    Manager::Session session(&manager);

    const size_t held = GNET::NetSession::kBufferBytes - 192;
    ASSERT_TRUE(session.Queue(Octets(std::string(held, 'a').data(), held)));
    session.OnSend();
    EXPECT_EQ(session.Output().size(), held);
    // 500 more bytes do not fit beside those still buffered: the block waits whole.
    ASSERT_TRUE(session.Queue(Octets(std::string(500, 'b').data(), 500)));
    session.OnSend();
    EXPECT_EQ(session.GetQueuedBytes(), 500u);
    session.Output().erase(size_t(0), held - 1000);
    session.OnSend();
    EXPECT_EQ(session.GetQueuedBytes(), 0u);
    EXPECT_EQ(session.Output().size(), 1500u);
    session.Output().clear();

    EXPECT_FALSE(session.Queue(Octets()));
    // A block larger than the buffer would never fit: it goes in pieces, in order.
    std::string big(2 * GNET::NetSession::kBufferBytes + 3616, '\0');
    for (size_t i = 0; i < big.size(); ++i)
    {
        big[i] = static_cast<char>(i * 31);
    }
    ASSERT_TRUE(session.Queue(Octets(big.data(), big.size())));
    SessionOutput output(session);
    std::string sent;
    for (int turn = 0; turn < 10 && session.GetQueuedBytes() != 0; ++turn)
    {
        const Octets piece = output.drain();
        EXPECT_LE(piece.size(), GNET::NetSession::kBufferBytes);
        sent.append(static_cast<const char*>(piece.begin()), piece.size());
    }
    EXPECT_EQ(sent, big);
}

TEST(ManagerSession, TransmitWritesUntilTheQueueIsEmptyOrTheSocketIsFull)
{
    RecordingManager manager;
    Manager::Session session(&manager);
    std::string big(3 * GNET::NetSession::kBufferBytes + 100, '\0');
    for (size_t i = 0; i < big.size(); ++i)
    {
        big[i] = static_cast<char>(i * 7);
    }
    std::string written;
    size_t room = 0;
    const auto socket = [&](const void* bytes, size_t size) -> long
    {
        const size_t taken = std::min(size, room);
        written.append(static_cast<const char*>(bytes), taken);
        room -= taken;
        return static_cast<long>(taken);
    };

    // A socket with room for everything takes a large block in one cycle.
    ASSERT_TRUE(session.Queue(Octets(big.data(), big.size())));
    room = SIZE_MAX;
    session.Transmit(socket);
    EXPECT_EQ(written, big);
    EXPECT_EQ(session.GetQueuedBytes(), 0u);

    // A socket that fills up ends the cycle; the next one goes on where it stopped.
    written.clear();
    ASSERT_TRUE(session.Queue(Octets(big.data(), big.size())));
    room = GNET::NetSession::kBufferBytes + 10;
    session.Transmit(socket);
    EXPECT_EQ(written.size(), GNET::NetSession::kBufferBytes + 10);
    room = SIZE_MAX;
    session.Transmit(socket);
    EXPECT_EQ(written, big);
}

TEST(ManagerSession, OutputSecurityChangesAfterTheBlocksQueuedBeforeIt)
{
    RecordingManager manager;
    Manager::Session session(&manager);
    const Octets key("0123456789abcdef", 16);
    const Octets before("login", 5);
    const Octets after("secret", 6);

    ASSERT_TRUE(session.Queue(before));
    ASSERT_TRUE(session.QueueOSecurity(GNET::Security::kARCFourSecurity, key));
    ASSERT_TRUE(session.Queue(after));
    EXPECT_FALSE(session.QueueOSecurity(99, key));
    const Octets written = SessionOutput(session).drain();

    GNET::Security::Pointer cipher(GNET::Security::Create(GNET::Security::kARCFourSecurity));
    cipher->SetParameter(key);
    Octets expected(after);
    cipher->Update(expected);
    expected.insert(expected.begin(), before.begin(), before.size());
    EXPECT_EQ(written, expected);
}

} // namespace
} // namespace aio
