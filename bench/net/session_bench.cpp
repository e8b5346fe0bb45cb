#include "game_messages.h"

#include "net/aio/Engine.h"
#include "net/session/ConnectManager.h"
#include "netserver/TestServer.h"
#include "netserver/client_login.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace netserver
{
namespace
{

constexpr std::chrono::milliseconds kTimeout{10000};

// A logged-in session with our loopback echo server: the client's output is RC4, its input
// RC4 with MPPC decompression.
class LoggedInSession
{
public:
    LoggedInSession()
    {
        TestServer::Options options;
        options.login = true;
        options.first = GNET::Octets("player", 6);
        options.second = GNET::Octets("hunter2", 7);
        options.timeLimit = std::chrono::minutes(10);
        m_server = std::make_unique<TestServer>(options);
        ConnectManager& manager = ConnectManager::getInstance();
        aio::Engine::getInstance().start();
        if (!m_server->start())
        {
            m_error = "the server does not start";
            return;
        }
        manager.connectTo("127.0.0.1", std::to_string(m_server->getPort()), options.first,
                          options.second);
        manager.waitUntil([&] { return manager.isSessionAdded() || manager.isSessionAborted(); },
                          kTimeout);
        m_error = manager.isSessionAdded() ? loginClient(manager, kTimeout) : "no session";
    }

    ~LoggedInSession()
    {
        ConnectManager& manager = ConnectManager::getInstance();
        manager.close();
        manager.waitUntil([&] { return manager.isSessionDeleted(); }, kTimeout);
        m_server->wait();
    }

    const std::string& error() const
    {
        return m_error;
    }

private:
    std::unique_ptr<TestServer> m_server;
    std::string m_error;
};

void BM_LoopbackRoundTrip(benchmark::State& state)
{
    LoggedInSession session;
    if (!session.error().empty())
    {
        state.SkipWithError(session.error().c_str());
        return;
    }
    ConnectManager& manager = ConnectManager::getInstance();
    const Frame request{kEcho, GNET::makeGameTraffic(static_cast<size_t>(state.range(0)))};
    Frame reply;
    for (auto _ : state)
    {
        sendFrame(manager, request);
        if (!receiveFrame(manager, reply, kTimeout))
        {
            state.SkipWithError("no reply");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_LoopbackRoundTrip)->Arg(64)->Arg(4096)->UseRealTime();

// Frames of 64 KiB echoed with a window of frames in flight: payload bytes per second, out
// and back.
void BM_LoopbackStream(benchmark::State& state)
{
    LoggedInSession session;
    if (!session.error().empty())
    {
        state.SkipWithError(session.error().c_str());
        return;
    }
    ConnectManager& manager = ConnectManager::getInstance();
    const size_t frameBytes = 65536;
    const int window = 8;
    const Frame request{kEcho, GNET::makeGameTraffic(frameBytes)};
    Frame reply;
    for (int i = 0; i < window; ++i)
    {
        sendFrame(manager, request);
    }
    for (auto _ : state)
    {
        if (!receiveFrame(manager, reply, kTimeout))
        {
            state.SkipWithError("no reply");
            break;
        }
        sendFrame(manager, request);
    }
    for (int i = 0; i < window; ++i)
    {
        receiveFrame(manager, reply, kTimeout);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(frameBytes) * 2);
}
BENCHMARK(BM_LoopbackStream)->UseRealTime();

} // namespace
} // namespace netserver
