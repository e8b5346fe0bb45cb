#pragma once

#include "net/session/NetworkClient.h"
#include "netserver/TestServer.h"
#include "netserver/client_login.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace netserver
{

// Starts the network thread over a clean client manager, and at the end closes what is
// open and waits for every session to end, so that the next test starts from nothing.
class NetworkTest : public ::testing::Test
{
protected:
    static constexpr std::chrono::milliseconds kTimeout{5000};

    static aio::ConnectManager& manager()
    {
        return aio::NetworkClient::getInstance().getManager();
    }

    void SetUp() override
    {
        manager().reset();
        manager().setMaxFrameBytes(aio::Manager::kDefaultMaxFrameBytes);
        manager().getFrameQueue().setMaxQueuedBytes(
            aio::PacketQueue::kDefaultMaxQueuedBytes);
        aio::NetworkClient::getInstance().start();
    }

    void TearDown() override
    {
        manager().close();
        EXPECT_TRUE(waitFor([] { return manager().getSessionCount() == 0; }));
        aio::NetworkClient::getInstance().stop();
        manager().reset();
    }

    template <typename Predicate> static bool waitFor(Predicate predicate)
    {
        return manager().waitUntil(predicate, kTimeout);
    }

    static TestServer::Options loginOptions(TestServer::Mode mode = TestServer::Mode::kEcho)
    {
        TestServer::Options options;
        options.mode = mode;
        options.login = true;
        options.first = GNET::Octets("player", 6);
        options.second = GNET::Octets("hunter2", 7);
        return options;
    }

    // Connects to the host and port; true once the session is added, false when it aborts
    // or nothing happens in time.
    static bool connect(const std::string& host, uint16_t port,
                        const TestServer::Options& options = TestServer::Options())
    {
        manager().connectTo(host, std::to_string(port), options.first, options.second);
        waitFor([] { return manager().isSessionAdded() || manager().isSessionAborted(); });
        return manager().isSessionAdded();
    }

    static bool waitDeleted()
    {
        return waitFor([] { return manager().isSessionDeleted(); });
    }
};

} // namespace netserver
