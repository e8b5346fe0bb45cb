#pragma once

#include "net/Octets.h"
#include "net/security/Security.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

namespace GNET
{

class SockAddr;
class StreamIO;
struct Connector;

// One connection seen from the protocol side: fixed input and output byte buffers, the
// input and output transforms, and the close request. The stream descriptor that carries it
// moves bytes between the buffers and the socket on the network thread; subclasses queue
// outgoing blocks and cut the clear input into frames.
class NetSession
{
public:
    static constexpr size_t kBufferBytes = 8192;

    virtual ~NetSession();

    virtual bool SendQueueEmpty() = 0;
    // Network thread, after bytes were read into the input buffer. May throw when the input
    // is malformed; the descriptor then closes the session.
    virtual void OnRecv() = 0;
    // Network thread, session lock held: moves queued blocks into the staged output.
    virtual void OnSend() = 0;
    virtual void OnOpen(const SockAddr& local, const SockAddr& peer,
                        const Connector& connector) = 0;
    virtual void OnOpen(const Connector& connector) = 0;
    virtual void OnClose();
    virtual void OnAbort(const SockAddr& target, const Connector& connector) = 0;
    // Session lock held: forgets every queued block (the session is closing on an error).
    virtual void DropSendQueue() = 0;
    // A new session like this one, owned by the caller (end it with Destroy).
    virtual NetSession* Clone() const = 0;
    virtual void Destroy();

    // Runs the input transform over the input buffer, appends the result to the clear input
    // and empties the input buffer. Returns the clear input (network thread only).
    Octets& Input();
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
    void Close(const char* reason, bool lockHeld = false);
    // Session lock held: drops all pending output and closes with the reason (a socket or
    // protocol error: what waits to be written can no longer go).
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
    friend class StreamIO;

    StreamIO* m_descriptor;
    bool m_sending;
    bool m_closing;
    Octets m_inputBuffer;
    Octets m_outputBuffer;
    Octets m_clearInput;
    Octets m_stagedOutput;
    Security::Pointer m_inputSecurity;
    Security::Pointer m_outputSecurity;
    std::string m_closeReason;
};

} // namespace GNET
