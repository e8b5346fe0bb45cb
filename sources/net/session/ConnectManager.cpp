/*
 * Tracks one current session for a polling main thread while the network thread reports what
 * happens to it. connectTo queues a task whose outcome arrives through onAddSession, onDelSession
 * or abortSession, which store ids and flags in atomics and then wake waiters. Received frames go
 * into a bounded queue; when it is full the session keeps its bytes, and room made by popFrame
 * queues a task that lets sessions read on. The connect octets must be set by connectTo before a
 * digest or cipher key is derived from them.
 */
#include "net/session/ConnectManager.h"

#include "net/aio/Runnable.h"
#include "net/io/Connector.h"
#include "net/io/SockAddr.h"
#include "net/security/Security.h"
#include "net/security/session_keys.h"
#include "net/session/ConnectTask.h"
#include "net/session/ManagerSession.h"

#include "core/log/SGLog.h"

#include <memory>

namespace aio
{

namespace
{

// Lets sessions that stopped reading for a full frame queue read on.
class ResumeReceivingTask : public Runnable
{
public:
    explicit ResumeReceivingTask(ConnectManager& manager) : m_manager(manager)
    {
    }

    void run() override
    {
        m_manager.resumeReceiving();
    }

private:
    ConnectManager& m_manager;
};

} // namespace

ConnectManager::ConnectManager(Engine& engine) : m_engine(engine)
{
    // Room made by the main thread's reads is taken up on the network thread.
    m_frames.setRoomCallback(
        [this] { m_engine.addTask(std::make_unique<ResumeReceivingTask>(*this)); });
}

void ConnectManager::connectTo(const std::string& host, const std::string& port,
                               const GNET::Octets& first, const GNET::Octets& second)
{
    // Cleared here as well as on the network thread, so that a flag of the previous attempt
    // cannot answer for this one before its task has run.
    clearFlags();
    // From here on popFrame no longer offers frames of the previous session.
    m_readableSessionId.store(-1);
    m_firstOctets = first;
    m_secondOctets = second;
    // This is only a warning: the task is queued either way, and if it is dropped unrun, its drop
    // raises the aborted flag.
    if (!m_engine.isRunning())
    {
        engine2d::SGLogWarning("connect to %s port %s: the network engine is not running, the "
                              "attempt waits for its start",
                              host.c_str(), port.c_str());
    }
    m_engine.addTask(
        std::make_unique<ConnectTask>(*this, GNET::Connector{host, port, std::string()}));
}

void ConnectManager::connect(const GNET::SockAddr& address, const GNET::Connector& connector)
{
    // An earlier session may have ended between connectTo and this task, so flags it set in the
    // meantime are cleared too.
    clearFlags();
    Manager::connect(address, connector);
}

void ConnectManager::abortUnstarted(const GNET::Connector& connector)
{
    engine2d::SGLogInfo("connect to %s port %s: dropped before it started",
                          connector.host.c_str(), connector.port.c_str());
    // Nothing was resolved or opened, so an empty address and a null session are passed; the
    // override here uses neither.
    abortSession(GNET::SockAddr(), nullptr, connector);
}

void ConnectManager::send(const GNET::Octets& octets)
{
    const int32_t sessionId = m_currentSessionId.load();
    if (sessionId != -1)
    {
        // The session may end after the id was loaded; the lookup by id in the base class then
        // finds nothing and the block is not queued.
        Manager::send(sessionId, octets);
    }
}

void ConnectManager::close()
{
    // The exchange takes the id in one step, so a second close finds -1 and does nothing.
    // m_lastSessionId keeps its value, which lets onDelSession still raise the deleted flag.
    const int32_t sessionId = m_currentSessionId.exchange(-1);
    m_readableSessionId.store(-1);
    if (sessionId != -1)
    {
        Manager::close(sessionId, "close");
    }
}

bool ConnectManager::isConnected() const
{
    return m_currentSessionId.load() != -1;
}

bool ConnectManager::isSessionAdded() const
{
    return m_added.load();
}

bool ConnectManager::isSessionDeleted() const
{
    return m_deleted.load();
}

bool ConnectManager::isSessionAborted() const
{
    return m_aborted.load();
}

int32_t ConnectManager::getSessionId() const
{
    return m_currentSessionId.load();
}

bool ConnectManager::popFrame(GNET::Marshal::OctetsStream& frame)
{
    return m_frames.popStream(frame, m_readableSessionId.load());
}

GNET::Octets ConnectManager::sessionDigest(const GNET::Octets& input)
{
    m_lastDigestInput = input;
    return GNET::sessionDigest(m_firstOctets, m_secondOctets, input);
}

bool ConnectManager::setupSecurityKey(const GNET::Octets& peerNonce, GNET::Octets& ownNonce)
{
    const int32_t sessionId = m_currentSessionId.load();
    GNET::Octets nonce;
    try
    {
        // The nonce is drawn before either direction is switched, so a failure leaves the session
        // as it was. It is as long as the peer's: 16 bytes in give 16 bytes out.
        nonce = GNET::sessionNonce(peerNonce.size());
    }
    catch (const GNET::Security::Exception& e)
    {
        engine2d::SGLogError("security set-up: no nonce, nothing switched: %s", e.what());
        return false;
    }
    if (sessionId == -1)
    {
        engine2d::SGLogError("security set-up: no current session, nothing switched");
    }
    else
    {
        // The peer's nonce keys what we send and our own keys what we receive; swapping them would
        // leave the two ends with different keys.
        setOSecurity(sessionId, GNET::Security::kARCFourSecurity,
                     GNET::sessionCipherKey(m_firstOctets, m_secondOctets, peerNonce));
        setISecurity(sessionId, GNET::Security::kDecompressARCFourSecurity,
                     GNET::sessionCipherKey(m_firstOctets, m_secondOctets, nonce));
    }
    ownNonce = nonce;
    return true;
}

void ConnectManager::reset()
{
    clearFlags();
    m_currentSessionId.store(-1);
    m_lastSessionId.store(-1);
    m_readableSessionId.store(-1);
    m_firstOctets.clear();
    m_secondOctets.clear();
    m_lastDigestInput.clear();
    m_frames.clear();
}

void ConnectManager::onAddSession(int32_t sessionId, const GNET::Connector& connector,
                                  const std::string& peerAddress)
{
    engine2d::SGLogInfo("-CPP- NetIO OnAddSession");
    // The ids are stored before the added flag, so a main thread that sees the flag also finds the
    // session id in place.
    m_lastSessionId.store(sessionId);
    m_readableSessionId.store(sessionId);
    m_currentSessionId.store(sessionId);
    m_added.store(true);
    notify();
}

void ConnectManager::onDelSession(Session* session)
{
    engine2d::SGLogInfo("-CPP- NetIO OnDelSession");
    const int32_t sessionId = session->GetSessionId();
    if (sessionId == m_lastSessionId.load())
    {
        // The id is cleared only if it still names this session. After a close it is already -1
        // and the exchange changes nothing, yet the deleted flag is still set.
        int32_t expected = sessionId;
        m_currentSessionId.compare_exchange_strong(expected, -1);
        m_deleted.store(true);
    }
    else
    {
        engine2d::SGLogInfo("session %d ended after a newer one was made current", sessionId);
    }
    notify();
}

void ConnectManager::abortSession(const GNET::SockAddr& target, Session* session,
                                  const GNET::Connector& connector)
{
    engine2d::SGLogInfo("-CPP- NetIO AbortSession");
    m_currentSessionId.store(-1);
    m_aborted.store(true);
    notify();
}

bool ConnectManager::onRecvFrame(int32_t sessionId, const GNET::Marshal::OctetsStream& frame)
{
    if (sessionId != m_currentSessionId.load())
    {
        return true; // a closed or superseded session's frame must not reach the scripts
    }
    if (!m_frames.pushStream(sessionId, frame))
    {
        // False tells the caller that the frame was not taken and must be kept for another try.
        return false;
    }
    notify();
    return true;
}

void ConnectManager::clearFlags()
{
    m_added.store(false);
    m_deleted.store(false);
    m_aborted.store(false);
}

void ConnectManager::notify()
{
    // Callers store their changes first: waitUntil reads the count before testing its predicate,
    // so it either sees the change or is woken by this.
    m_events.notifyAll();
}

} // namespace aio
