#pragma once

#include "net/OctetsStream.h"
#include "net/session/Manager.h"
#include "net/io/NetSession.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

namespace aio
{

// A session of a Manager: a queue of blocks accepted from callers and the frame being
// assembled from the clear input. Ids are unique in the process. Its own operations take the
// UpperCamel form of the NetSession interface it implements.
class Manager::Session : public GNET::NetSession
{
public:
    explicit Session(Manager* manager);

    int32_t GetSessionId() const
    {
        return m_sessionId;
    }

    bool SendQueueEmpty() override;
    void OnRecv(const void* bytes, size_t size) override;
    void OnSend() override;
    void OnOpen(const GNET::SockAddr& local, const GNET::SockAddr& peer,
                const GNET::Connector& connector) override;
    void OnOpen(const GNET::Connector& connector) override;
    void OnClose() override;
    void OnAbort(const GNET::SockAddr& target, const GNET::Connector& connector) override;
    void DropSendQueue() override;
    std::unique_ptr<GNET::NetSession> Clone() const override;

    // Network thread: when the session stopped reading because a frame was not taken,
    // offers its held frames again, and reads on once they are all taken.
    void ResumeRecv();

    // Queues the block, sharing its bytes, and enables writing. An empty block is ignored
    // (false).
    bool Queue(const GNET::Octets& block);
    // Changes the output transform once the blocks queued before it are staged.
    bool QueueOSecurity(uint32_t type, const GNET::Octets& key);
    size_t GetQueuedBytes();

private:
    // A queued block, or (security set) a change of the output transform.
    struct Pending
    {
        GNET::Octets bytes;
        size_t offset;
        GNET::Security::Pointer security;
    };

    Session(const Session& other);

    int32_t m_sessionId;
    // Network thread only: the frame under assembly, or, while frames are held, every
    // clear byte not yet taken.
    GNET::Marshal::OctetsStream m_receiveStream;
    // Network thread only: a frame was not taken, reading waits for ResumeRecv.
    bool m_isHoldingFrames = false;
    std::deque<Pending> m_sendQueue;
    size_t m_queuedBytes;
    Manager* m_manager;
};

} // namespace aio
