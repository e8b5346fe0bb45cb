#include "net/io/NetSession.h"

#include "net/poll/PollIO.h"

#include "core/log/SGLog.h"

#include <exception>

namespace GNET
{

Security::Pointer NetSession::CreateSecurity(uint32_t type, const Octets& key)
{
    Security::Pointer security(Security::Create(type));
    if (!security)
    {
        engine2d::SGLogError("session: no transform has the type id %u", type);
        return security;
    }
    security->SetParameter(key);
    return security;
}

NetSession::NetSession()
    : m_descriptor(nullptr), m_sending(false), m_closing(false), m_outputBuffer(kBufferBytes),
      m_inputSecurity(Security::Create(Security::kNullSecurity)), m_clearInput(*this),
      m_outputSecurity(Security::Create(Security::kNullSecurity))
{
}

NetSession::NetSession(const NetSession& other)
    : m_descriptor(other.m_descriptor), m_sending(false), m_closing(false),
      m_outputBuffer(kBufferBytes), m_inputSecurity(other.m_inputSecurity->Clone()),
      m_clearInput(*this), m_outputSecurity(other.m_outputSecurity->Clone())
{
}

NetSession::~NetSession() = default;

void NetSession::OnClose()
{
}

void NetSession::Attach(PollIO* descriptor)
{
    m_descriptor = descriptor;
}

void NetSession::Receive(void* bytes, size_t size)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_nextInputSecurity)
        {
            m_inputSecurity = std::move(m_nextInputSecurity);
        }
    }
    try
    {
        // Frames go to the manager without the session lock: its receiver may take locks of
        // its own that other threads hold while they call into the session.
        m_inputSecurity->UpdateInto(bytes, size, m_clearInput);
    }
    catch (const std::exception& e)
    {
        engine2d::SGLogError("connection %d: bad input, closing: %s",
                              m_descriptor != nullptr ? m_descriptor->GetDescriptor() : -1,
                              e.what());
        ForbidRecv();
        Fail("protocol error");
    }
}

void NetSession::Transmit(const Writer& writer)
{
    // Stages and writes a buffer at a time until the queue is empty or the socket is full,
    // so that a large block goes out in one cycle instead of one cycle per buffer. The lock
    // is taken a buffer at a time: the main thread's sends wait for one buffer at most.
    while (WriteBuffer(writer))
    {
    }
}

bool NetSession::WriteBuffer(const Writer& writer)
{
    std::lock_guard<std::mutex> lock(m_lock);
    OnSend();
    Output();
    if (m_outputBuffer.size() == 0)
    {
        if (SendQueueEmpty())
        {
            m_sending = false;
            if (m_descriptor != nullptr)
            {
                PollIO::ForbidSend(m_descriptor);
            }
        }
        return false;
    }
    const long count =
        writer(static_cast<const Octets&>(m_outputBuffer).begin(), m_outputBuffer.size());
    if (count < 0)
    {
        FailLocked("send error");
        return false;
    }
    m_outputBuffer.erase(size_t(0), static_cast<size_t>(count));
    // A socket that took less is full: writing stays permitted, and the poll waits for room.
    return m_outputBuffer.size() == 0;
}

bool NetSession::IsReadyToClose()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // A close waits for every queued block, not only the buffered ones, to be written.
    return m_closing && m_outputBuffer.size() == 0 && SendQueueEmpty();
}

bool NetSession::Send(const Octets& block)
{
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
    if (m_outputBuffer.size() == 0)
    {
        // Mostly so: everything before was written. The buffers trade places, uncopied.
        m_outputBuffer.swap(m_stagedOutput);
    }
    else
    {
        m_outputBuffer.insert(m_outputBuffer.end(), m_stagedOutput.begin(),
                              m_stagedOutput.size());
    }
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
    m_nextInputSecurity = std::move(security);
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
    m_outputSecurity = std::move(security);
}

size_t NetSession::GetOutputRoom() const
{
    const size_t used = m_outputBuffer.size() + m_stagedOutput.size();
    return used < kBufferBytes ? kBufferBytes - used : 0;
}

void NetSession::Close(const char* reason)
{
    std::lock_guard<std::mutex> lock(m_lock);
    CloseLocked(reason);
}

void NetSession::CloseLocked(const char* reason)
{
    if (m_closing)
    {
        return;
    }
    m_closing = true;
    m_closeReason = reason;
    // Write events bring the network thread to the close check even with nothing to send.
    PermitSend();
}

void NetSession::Fail(const char* reason)
{
    std::lock_guard<std::mutex> lock(m_lock);
    FailLocked(reason);
}

void NetSession::FailLocked(const char* reason)
{
    m_stagedOutput.clear();
    m_outputBuffer.clear();
    DropSendQueue();
    CloseLocked(reason);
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
