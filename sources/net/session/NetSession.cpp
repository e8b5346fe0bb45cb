/*
 * Carries bytes through two 8192-byte buffers: Input decodes what was read and appends it to the
 * clear input, while Send stages blocks that Output later encodes into the output buffer.
 * Transforms can be swapped under m_lock, the mutex that also guards the close request. Close only
 * records the request and turns write events on; Fail empties the pending output first, so that
 * nothing is left to wait for.
 */
#include "net/session/NetSession.h"

#include "net/io/StreamIO.h"

#include "core/log/SGLog.h"

namespace GNET
{

Security::Pointer NetSession::CreateSecurity(uint32_t type, const Octets& key)
{
    Security::Pointer security(Security::Create(type));
    if (!security)
    {
        engine2d::SGLogFormat("session: no transform has the type id %u", type);
        return security;
    }
    // The key is set before the caller installs the transform, so a session never runs one without
    // its key.
    security->SetParameter(key);
    return security;
}

NetSession::NetSession()
    : m_descriptor(nullptr), m_sending(false), m_closing(false), m_inputBuffer(kBufferBytes),
      m_outputBuffer(kBufferBytes), m_inputSecurity(Security::Create(Security::kNullSecurity)),
      m_outputSecurity(Security::Create(Security::kNullSecurity))
{
}

// The clear input, staged output and close reason start empty, and the mutex is a new one. Cloning
// the transforms gives each session its own objects, so replacing or running one leaves the other
// session's alone.
NetSession::NetSession(const NetSession& other)
    : m_descriptor(other.m_descriptor), m_sending(false), m_closing(false),
      m_inputBuffer(kBufferBytes), m_outputBuffer(kBufferBytes),
      m_inputSecurity(other.m_inputSecurity->Clone()),
      m_outputSecurity(other.m_outputSecurity->Clone())
{
}

NetSession::~NetSession() = default;

void NetSession::OnClose()
{
}

void NetSession::Destroy()
{
    // The session must come from new, and nothing may touch it after this call.
    delete this;
}

Octets& NetSession::Input()
{
    // SetISecurity may swap the transform from another thread, so the lock covers its use here.
    std::lock_guard<std::mutex> lock(m_lock);
    m_inputSecurity->Update(m_inputBuffer);
    m_clearInput.insert(m_clearInput.end(), m_inputBuffer.begin(), m_inputBuffer.size());
    m_inputBuffer.clear();
    if (m_descriptor != nullptr)
    {
        // The input buffer is empty again, so there is room for another read.
        PollIO::PermitRecv(m_descriptor);
    }
    return m_clearInput;
}

bool NetSession::Send(const Octets& block)
{
    // Staged bytes count too, because Output moves them into the same buffer. With 8000 bytes in
    // the buffer and 100 staged, a block of 92 fits exactly and one of 93 is refused whole.
    if (m_outputBuffer.size() + m_stagedOutput.size() + block.size() > kBufferBytes)
    {
        return false;
    }
    m_stagedOutput.insert(m_stagedOutput.end(), block.begin(), block.size());
    return true;
}

Octets& NetSession::Output()
{
    m_outputSecurity->Update(m_stagedOutput);
    m_outputBuffer.insert(m_outputBuffer.end(), m_stagedOutput.begin(), m_stagedOutput.size());
    m_stagedOutput.clear();
    return m_outputBuffer;
}

void NetSession::PermitSend()
{
    if (m_sending)
    {
        return;
    }
    m_sending = true;
    if (m_descriptor != nullptr)
    {
        PollIO::PermitSend(m_descriptor);
    }
}

bool NetSession::SetISecurity(uint32_t type, const Octets& key)
{
    Security::Pointer security = CreateSecurity(type, key);
    if (!security)
    {
        return false;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_inputSecurity = std::move(security);
    return true;
}

bool NetSession::SetOSecurity(uint32_t type, const Octets& key)
{
    Security::Pointer security = CreateSecurity(type, key);
    if (!security)
    {
        return false;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    ReplaceOSecurity(std::move(security));
    return true;
}

void NetSession::ReplaceOSecurity(Security::Pointer security)
{
    // Staged bytes meet the transform only in Output, so a caller that has some staged must run
    // Output first, as Manager::Session::OnSend does; otherwise they leave under the new
    // transform.
    m_outputSecurity = std::move(security);
}

size_t NetSession::GetOutputRoom() const
{
    const size_t used = m_outputBuffer.size() + m_stagedOutput.size();
    // The comparison keeps the unsigned subtraction from wrapping when the buffer is full.
    return used < kBufferBytes ? kBufferBytes - used : 0;
}

void NetSession::Close(const char* reason, bool lockHeld)
{
    // The mutex is not recursive: a caller already holding it must pass lockHeld as true, or it
    // would lock twice.
    std::unique_lock<std::mutex> lock(m_lock, std::defer_lock);
    if (!lockHeld)
    {
        lock.lock();
    }
    if (m_closing)
    {
        return;
    }
    m_closing = true;
    // The text is copied into a std::string, so reason must not be null.
    m_closeReason = reason;
    // Write events bring the network thread to the close check even with nothing to send.
    PermitSend();
}

void NetSession::Fail(const char* reason)
{
    m_stagedOutput.clear();
    m_outputBuffer.clear();
    DropSendQueue();
    // If a close was already requested, its reason stays and only the output is dropped.
    Close(reason, true);
}

void NetSession::ForbidRecv()
{
    if (m_descriptor != nullptr)
    {
        PollIO::ForbidRecv(m_descriptor);
    }
}

void NetSession::PermitRecv()
{
    if (m_descriptor != nullptr)
    {
        PollIO::PermitRecv(m_descriptor);
    }
}

bool NetSession::IsClosing()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_closing;
}

std::string NetSession::GetCloseReason()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_closeReason;
}

} // namespace GNET
