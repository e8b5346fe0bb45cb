#include "game_messages.h"

#include "net/aio/Engine.h"
#include "net/session/ConnectManager.h"
#include "netserver/TestServer.h"
#include "netserver/client_login.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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

// The floor of a round trip: plain blocking sockets over loopback, a thread that writes back
// whatever it reads, and a client that writes a message and reads it back whole. Both ends
// send without delay, as the session's sockets do.
class PlainEcho
{
public:
    PlainEcho()
    {
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(listener, 1) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        {
            closeIfOpen(listener);
            return;
        }
        m_client = socket(AF_INET, SOCK_STREAM, 0);
        if (m_client >= 0 &&
            ::connect(m_client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        {
            const int served = accept(listener, nullptr, nullptr);
            if (served >= 0)
            {
                const int on = 1;
                setsockopt(m_client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                setsockopt(served, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                m_server = std::thread(serve, served);
            }
        }
        closeIfOpen(listener);
    }

    ~PlainEcho()
    {
        if (m_server.joinable())
        {
            shutdown(m_client, SHUT_RDWR);
            m_server.join();
        }
        closeIfOpen(m_client);
    }

    bool isReady() const
    {
        return m_server.joinable();
    }

    bool roundTrip(const char* message, size_t size, char* reply)
    {
        for (size_t sent = 0; sent < size;)
        {
            const ssize_t count = write(m_client, message + sent, size - sent);
            if (count <= 0)
            {
                return false;
            }
            sent += static_cast<size_t>(count);
        }
        for (size_t received = 0; received < size;)
        {
            const ssize_t count = read(m_client, reply + received, size - received);
            if (count <= 0)
            {
                return false;
            }
            received += static_cast<size_t>(count);
        }
        return true;
    }

private:
    static void closeIfOpen(int descriptor)
    {
        if (descriptor >= 0)
        {
            close(descriptor);
        }
    }

    static void serve(int socket)
    {
        std::vector<char> buffer(65536);
        ssize_t count;
        while ((count = read(socket, buffer.data(), buffer.size())) > 0)
        {
            for (ssize_t sent = 0; sent < count;)
            {
                const ssize_t written = write(socket, buffer.data() + sent, count - sent);
                if (written <= 0)
                {
                    close(socket);
                    return;
                }
                sent += written;
            }
        }
        close(socket);
    }

    int m_client = -1;
    std::thread m_server;
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The middle of the times, which a few turns stalled by other programs on a busy machine
// do not move.
double median(std::vector<double> times)
{
    if (times.empty())
    {
        return 0;
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// One request of range(0) payload bytes and its echo, logged in. "vs_echo" sets it beside
// the plain echo of a message of the same size, run in the same iterations: the ratio of the
// total times, and in "vs_echo_median" the ratio of the median round trips (the medians
// themselves in "median_us" and "echo_median_us").
void BM_LoopbackRoundTrip(benchmark::State& state)
{
    LoggedInSession session;
    PlainEcho echo;
    if (!session.error().empty() || !echo.isReady())
    {
        state.SkipWithError(echo.isReady() ? session.error().c_str() : "no plain echo");
        return;
    }
    ConnectManager& manager = ConnectManager::getInstance();
    const size_t size = static_cast<size_t>(state.range(0));
    // Each request is the next piece of a long run of game traffic: a payload repeated from
    // the last request would come back compressed to a single copy of it.
    constexpr size_t kPieces = 256;
    const GNET::Octets traffic = GNET::makeGameTraffic(size * kPieces);
    const auto* trafficBytes = static_cast<const char*>(traffic.begin());
    size_t piece = 0;
    const std::vector<char> message(size, 'm');
    std::vector<char> echoed(size);
    Frame reply;
    double sessionSeconds = 0;
    double echoSeconds = 0;
    std::vector<double> sessionTimes;
    std::vector<double> echoTimes;
    for (auto _ : state)
    {
        // Made before the clock starts; the iteration's time is the one measured here.
        const Frame request{kEcho, GNET::Octets(trafficBytes + piece * size, size)};
        piece = (piece + 1) % kPieces;
        auto start = std::chrono::steady_clock::now();
        sendFrame(manager, request);
        if (!receiveFrame(manager, reply, kTimeout))
        {
            state.SkipWithError("no reply");
            break;
        }
        const double roundTrip = secondsSince(start);
        state.SetIterationTime(roundTrip);
        sessionSeconds += roundTrip;
        sessionTimes.push_back(roundTrip);
        start = std::chrono::steady_clock::now();
        if (!echo.roundTrip(message.data(), size, echoed.data()))
        {
            state.SkipWithError("no plain echo reply");
            break;
        }
        const double echoTrip = secondsSince(start);
        echoSeconds += echoTrip;
        echoTimes.push_back(echoTrip);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
    state.counters["vs_echo"] = echoSeconds > 0 ? sessionSeconds / echoSeconds : 0;
    const double sessionMedian = median(sessionTimes);
    const double echoMedian = median(echoTimes);
    state.counters["median_us"] = sessionMedian * 1e6;
    state.counters["echo_median_us"] = echoMedian * 1e6;
    state.counters["vs_echo_median"] = echoMedian > 0 ? sessionMedian / echoMedian : 0;
}
BENCHMARK(BM_LoopbackRoundTrip)->Arg(64)->Arg(4096)->UseManualTime();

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
