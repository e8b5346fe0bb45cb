/*
 * Builds the process's one network client on first use and ends it by closing the manager before
 * stopping the engine.
 */
#include "net/session/NetworkClient.h"

namespace aio
{

NetworkClient& NetworkClient::getInstance()
{
    static NetworkClient client;
    return client;
}

NetworkClient::NetworkClient() : m_manager(m_engine)
{
}

NetworkClient::~NetworkClient()
{
    stop();
}

bool NetworkClient::start()
{
    return m_engine.start();
}

void NetworkClient::stop()
{
    m_manager.close();
    m_engine.stop();
}

} // namespace aio
