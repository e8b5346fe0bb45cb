#pragma once

#include "net/OctetsStream.h"
#include "net/aio/Engine.h"
#include "net/aio/EventCount.h"
#include "net/session/Manager.h"
#include "net/session/PacketQueue.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace aio
{

// The game client's session manager: it keeps the current session id and the added, deleted
// and aborted flags that the scripts poll, owns the queue (and its byte budget) where frames
// of the current session wait for the scripts, and holds the connect octets the login keys
// come from. The network thread sets the flags and the id; the main thread reads them,
// connects, sends, closes, and takes frames. The client's one manager belongs to
// NetworkClient, beside the network thread it runs on.
class ConnectManager : public Manager
{
public:
    // Queues its connect and resume tasks on the engine, which must outlive it.
    explicit ConnectManager(Engine& engine);

    // Main thread: clears the flags, keeps the connect octets and queues a connect task for
    // the host and port on the network thread. The outcome shows in the flags later.
    void connectTo(const std::string& host, const std::string& port, const GNET::Octets& first,
                   const GNET::Octets& second);
    // Network thread: clears the flags and starts the attempt; an open session stays open.
    void connect(const GNET::SockAddr& address, const GNET::Connector& connector);
    // Reports an attempt that never started (its task was dropped) as aborted.
    void abortUnstarted(const GNET::Connector& connector);
    // Queues a block for the current session; nothing without one.
    void send(const GNET::Octets& octets);
    // Closes the current session once its output is written. The id is -1 at once; the
    // deleted flag follows when the socket has closed.
    void close();

    bool isConnected() const;
    bool isSessionAdded() const;
    bool isSessionDeleted() const;
    bool isSessionAborted() const;
    int32_t getSessionId() const;

    // Takes the oldest frame of the last session made current, which stays readable after
    // the peer has closed it; frames of earlier sessions, and of a session the scripts closed
    // or moved on from with a new connect, are dropped. False when none is queued.
    bool popFrame(GNET::Marshal::OctetsStream& frame);

    // The received frames waiting for the scripts; its limit makes sessions stop reading.
    PacketQueue& getFrameQueue()
    {
        return m_frames;
    }

    // HMAC-MD5 under the key of the connect octets over input, which is remembered.
    GNET::Octets sessionDigest(const GNET::Octets& input);
    // Switches the current session to RC4 output keyed from the peer's nonce and RC4 with
    // decompression input keyed from a nonce of our own, which goes to ownNonce for the
    // peer. Blocks already queued still go out under the old transform. With no current
    // session nothing is switched (logged) and the nonce is still given. False, with
    // nothing switched, when no random bytes could be had.
    bool setupSecurityKey(const GNET::Octets& peerNonce, GNET::Octets& ownNonce);

    // Waits until the predicate holds, re-checking it whenever a session event or a frame
    // arrives. False on time-out. For tests and tools; the scripts poll instead.
    template <typename Predicate>
    bool waitUntil(Predicate predicate, std::chrono::milliseconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (true)
        {
            const uint32_t seen = m_events.count();
            if (predicate())
            {
                return true;
            }
            if (!m_events.waitChange(seen, deadline))
            {
                return predicate();
            }
        }
    }

    // Forgets the flags, the current id, the connect octets and queued frames (tests).
    void reset();

    void onAddSession(int32_t sessionId, const GNET::Connector& connector,
                      const std::string& peerAddress) override;
    void onDelSession(Session* session) override;
    void abortSession(const GNET::SockAddr& target, Session* session,
                      const GNET::Connector& connector) override;
    // Queues a frame of the current session for the scripts; false when the queue is full.
    bool onRecvFrame(int32_t sessionId, const GNET::Marshal::OctetsStream& frame) override;

private:
    void clearFlags();
    void notify();

    std::atomic<bool> m_added{false};
    std::atomic<bool> m_deleted{false};
    std::atomic<bool> m_aborted{false};
    std::atomic<int32_t> m_currentSessionId{-1};
    // The last session made current: its end sets the deleted flag even after a close has
    // already cleared the current id, while the end of an older session does not.
    std::atomic<int32_t> m_lastSessionId{-1};
    // The session whose queued frames the scripts may still take.
    std::atomic<int32_t> m_readableSessionId{-1};
    // Main thread only.
    GNET::Octets m_firstOctets;
    GNET::Octets m_secondOctets;
    GNET::Octets m_lastDigestInput;

    Engine& m_engine;
    PacketQueue m_frames;

    // Advanced by every session event and queued frame, for waitUntil.
    EventCount m_events;
};

} // namespace aio
