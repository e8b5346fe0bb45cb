#pragma once

#include "net/Octets.h"
#include "net/security/Security.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace GNET
{

class PollIO;
class SockAddr;
struct Connector;

// One connection seen from the protocol side: the input and output transforms, a fixed
// output byte buffer and the close request. The stream descriptor that carries it hands
// each read to Receive and lets it write through Transmit, on the network thread;
// subclasses queue outgoing blocks and cut the clear input into frames.
class NetSession
{
public:
    // Room for a few dozen game messages, and for a large block to go out in few writes.
    static constexpr size_t kBufferBytes = 65536;

    // Writes bytes to the socket: the count written, 0 when the socket has no room now, or
    // a negative value when the socket failed.
    using Writer = std::function<long(const void* bytes, size_t size)>;

    virtual ~NetSession();

    virtual bool SendQueueEmpty() = 0;
    // Network thread: the clear bytes of a read, in pieces. May throw when the input is
    // malformed; the session then closes.
    virtual void OnRecv(const void* bytes, size_t size) = 0;
    // Network thread, session lock held: moves queued blocks into the staged output.
    virtual void OnSend() = 0;
    virtual void OnOpen(const SockAddr& local, const SockAddr& peer,
                        const Connector& connector) = 0;
    virtual void OnOpen(const Connector& connector) = 0;
    virtual void OnClose();
    virtual void OnAbort(const SockAddr& target, const Connector& connector) = 0;
    // Session lock held: forgets every queued block (the session is closing on an error).
    virtual void DropSendQueue() = 0;
    // A new session like this one.
    virtual std::unique_ptr<NetSession> Clone() const = 0;

    // Network thread: the descriptor that carries the session, for its event changes.
    void Attach(PollIO* descriptor);
    // Network thread: runs the input transform over the bytes just read, in place, and hands
    // the clear bytes on. Malformed input is logged and fails the session.
    void Receive(void* bytes, size_t size);
    // Network thread: stages queued blocks, transforms them and writes the output buffer
    // through the writer; stops write events once everything is written.
    void Transmit(const Writer& writer);
    // True once a requested close has nothing left to write.
    bool IsReadyToClose();
    // Session lock held: stages the block when the output buffer has room for it.
    bool Send(const Octets& block);
    // Session lock held: runs the output transform over the staged bytes and appends them to
    // the output buffer, which it returns.
    Octets& Output();
    // Session lock held: enables write events unless they are on.
    void PermitSend();
    // Replace a transform by type id, keyed. False (nothing changed) for an unknown id.
    bool SetISecurity(uint32_t type, const Octets& key);
    bool SetOSecurity(uint32_t type, const Octets& key);
    // Asks for the session to end once its output is written; the first reason is kept.
    void Close(const char* reason);
    // Drops all pending output and closes with the reason (a socket or protocol error: what
    // waits to be written can no longer go).
    void Fail(const char* reason);

    bool IsClosing();
    std::string GetCloseReason();

protected:
    NetSession();
    // For Clone: the template's descriptor, cleared flags, fresh buffers, cloned transforms.
    NetSession(const NetSession& other);
    NetSession& operator=(const NetSession&) = delete;

    // A transform of the type with the key, or null (logged) for an unknown id.
    static Security::Pointer CreateSecurity(uint32_t type, const Octets& key);
    // Session lock held.
    void ReplaceOSecurity(Security::Pointer security);
    // Session lock held: how many more bytes the output buffer can take.
    size_t GetOutputRoom() const;
    // Network thread: stop and restart read events, while the receiver has no room.
    void ForbidRecv();
    void PermitRecv();

    std::mutex m_lock;

private:
    // Passes the input transform's output to OnRecv.
    class ClearInput : public ByteSink
    {
    public:
        explicit ClearInput(NetSession& session) : m_session(session)
        {
        }
        void Write(const void* bytes, size_t size) override
        {
            m_session.OnRecv(bytes, size);
        }

    private:
        NetSession& m_session;
    };

    // Stages and writes one output buffer; true when all of it was written.
    bool WriteBuffer(const Writer& writer);
    // Session lock held.
    void CloseLocked(const char* reason);
    void FailLocked(const char* reason);

    PollIO* m_descriptor;
    bool m_sending;
    bool m_closing;
    Octets m_outputBuffer;
    Octets m_stagedOutput;
    // Used by the network thread without the lock; a replacement waits in m_nextInputSecurity
    // (under the lock) and takes over at the next read.
    Security::Pointer m_inputSecurity;
    Security::Pointer m_nextInputSecurity;
    ClearInput m_clearInput;
    Security::Pointer m_outputSecurity;
    std::string m_closeReason;
};

} // namespace GNET
