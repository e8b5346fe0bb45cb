#pragma once

#include "net/OctetsStream.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace GNET
{
class SockAddr;
struct Connector;
} // namespace GNET

namespace aio
{

// Owns the open sessions of a process by session id, cuts their clear input into frames and
// turns their events into calls of its virtual operations (network thread). The send, close
// and security operations may be called from any thread; they do nothing for an id that is
// not (or no longer) open.
class Manager
{
public:
    class Session;

    // Frames announcing more payload than this close their session.
    static constexpr size_t kDefaultMaxFrameBytes = size_t(16) << 20;

    Manager();
    virtual ~Manager();

    virtual void onAddSession(int32_t sessionId, const GNET::Connector& connector,
                              const std::string& peerAddress) = 0;
    virtual void onDelSession(Session* session) = 0;
    virtual void abortSession(const GNET::SockAddr& target, Session* session,
                              const GNET::Connector& connector) = 0;
    // Receives each complete frame (type, size and payload) once, in arrival order. False
    // when the receiver has no room for it now: the frame is offered again later.
    virtual bool onRecvFrame(int32_t sessionId, const GNET::Marshal::OctetsStream& frame);
    // Delivers the complete frames at the front of received and removes their bytes, so that
    // it keeps only an incomplete frame. False when a frame was not taken: that frame and
    // those after it stay in received, and the session stops reading until
    // resumeReceiving. Throws ProtocolException when a frame announces more than the frame
    // limit, before anything is buffered for it.
    virtual bool splitFrames(int32_t sessionId, GNET::Marshal::OctetsStream& received);
    // Cuts frames from bytes just received, copying each byte once into the frame it belongs
    // to. assembling holds the incomplete frame between calls (empty or one frame's start,
    // sized for the whole frame once its header is known). False when a frame was not
    // taken: it and the rest of the bytes are left in assembling, for splitFrames to offer
    // again. Throws as splitFrames does.
    bool receiveFrames(int32_t sessionId, GNET::Marshal::OctetsStream& assembling,
                       const void* bytes, size_t size);
    // Throws ProtocolException describing the protocol type and data.
    virtual void onProtocolError(uint32_t type, const GNET::Octets& data);

    // Network thread: enters an opened session. Throws std::runtime_error for an id that is
    // already open.
    void addSession(Session* session, const GNET::Connector& connector,
                    const std::string& peerAddress);
    // Network thread: starts connecting a new session to the address; an empty address or
    // a socket that cannot be made is reported through abortSession at once.
    void connect(const GNET::SockAddr& address, const GNET::Connector& connector);

    // Network thread: offers the frames held by sessions that stopped reading again, and
    // lets every session whose frames were all taken read on.
    void resumeReceiving();

    // Queue the block (bytes shared) for sending; false when nothing was queued.
    bool send(int32_t sessionId, const GNET::Octets& octets);
    // The session ends once what it has queued is written; null means
    // "Protocol::Manager::Close".
    void close(int32_t sessionId, const char* reason);
    // The input transform changes at once; the output transform changes after the blocks
    // already queued, so that they go out under the transform they were sent with.
    bool setISecurity(int32_t sessionId, uint32_t type, const GNET::Octets& key);
    bool setOSecurity(int32_t sessionId, uint32_t type, const GNET::Octets& key);

    // Bytes queued on the session and not yet staged for writing (0 when it is not open).
    size_t getQueuedBytes(int32_t sessionId);
    size_t getSessionCount();
    void setMaxFrameBytes(size_t bytes);
    size_t getMaxFrameBytes() const;

private:
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // Session's close: forgets the session if the id still maps to it.
    void removeSession(Session* session);

    std::mutex m_lock;
    std::map<int32_t, Session*> m_sessions;
    std::atomic<size_t> m_maxFrameBytes;
};

} // namespace aio
