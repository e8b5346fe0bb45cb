#include "game_messages.h"
#include "loopback_baselines.h"

#include "net/session/NetworkClient.h"
#include "netserver/TestServer.h"
#include "netserver/client_login.h"

#include <benchmark/benchmark.h>

#include <time.h>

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
        aio::ConnectManager& manager = aio::NetworkClient::getInstance().getManager();
        aio::NetworkClient::getInstance().start();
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
        aio::ConnectManager& manager = aio::NetworkClient::getInstance().getManager();
        manager.close();
        manager.waitUntil([&] { return manager.isSessionDeleted(); }, kTimeout);
        m_server->wait();
    }

    const std::string& error() const
    {
        return m_error;
    }

    const TestServer& server() const
    {
        return *m_server;
    }

private:
    std::unique_ptr<TestServer> m_server;
    std::string m_error;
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

// Seconds taken by a call.
template <typename Call> double timeOf(Call call)
{
    const auto start = std::chrono::steady_clock::now();
    call();
    return secondsSince(start);
}

// Seconds of processor time the whole process (every thread) has used.
double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// One request of range(0) payload bytes and its echo, logged in. "vs_echo" sets it beside
// the plain echo of a message of the same size, run in the same iterations: the ratio of the
// total times, and in "vs_echo_median" the ratio of the median round trips (the medians
// themselves in "median_us" and "echo_median_us"). "vs_twin_median" sets it beside the
// relay twin, the same hand-offs between three threads with no codec ("twin_median_us").
// "server_us" is the median time the test server spent per round trip deciphering the
// request, and framing, compressing and enciphering the reply: work a real server does on
// another machine, and the rest of "median_us" is the client's and the hand-offs'.
// "cpu_us" is the median processor time the process (client, server and hand-offs) spent per
// round trip, which a busy machine does not stretch as it does the elapsed time.
void BM_LoopbackRoundTrip(benchmark::State& state)
{
    LoggedInSession session;
    PlainEcho echo;
    RelayTwin twin;
    if (!session.error().empty() || !echo.isReady() || !twin.isReady())
    {
        state.SkipWithError(!session.error().empty() ? session.error().c_str()
                                                     : "no plain echo or relay twin");
        return;
    }
    aio::ConnectManager& manager = aio::NetworkClient::getInstance().getManager();
    const size_t size = static_cast<size_t>(state.range(0));
    // Each request is the next piece of a long run of game traffic: a payload repeated from
    // the last request would come back compressed to a single copy of it. Up to 16 MiB of
    // traffic in all: pieces larger than the compressor's history never repeat within it.
    const size_t pieces = std::max<size_t>(2, std::min<size_t>(256, (size_t(16) << 20) / size));
    const GNET::Octets traffic = GNET::makeGameTraffic(size * pieces);
    const auto* trafficBytes = static_cast<const char*>(traffic.begin());
    size_t piece = 0;
    const std::vector<char> message(size, 'm');
    std::vector<char> echoed(size);
    Frame reply;
    double sessionSeconds = 0;
    double echoSeconds = 0;
    std::vector<double> sessionTimes;
    std::vector<double> echoTimes;
    std::vector<double> twinTimes;
    std::vector<double> serverTimes;
    std::vector<double> processorTimes;
    for (auto _ : state)
    {
        // Made before the clock starts; the iteration's time is the one measured here.
        const Frame request{kEcho, GNET::Octets(trafficBytes + piece * size, size)};
        piece = (piece + 1) % pieces;
        const uint64_t serverBefore = session.server().getCodecNanoseconds();
        bool isReplied = false;
        const double processorBefore = processSeconds();
        const double roundTrip = timeOf(
            [&]
            {
                sendFrame(manager, request);
                isReplied = receiveFrame(manager, reply, kTimeout);
            });
        if (!isReplied)
        {
            state.SkipWithError("no reply");
            break;
        }
        processorTimes.push_back(processSeconds() - processorBefore);
        state.SetIterationTime(roundTrip);
        sessionSeconds += roundTrip;
        sessionTimes.push_back(roundTrip);
        serverTimes.push_back(
            double(session.server().getCodecNanoseconds() - serverBefore) * 1e-9);
        bool isEchoed = false;
        const double echoTrip =
            timeOf([&] { isEchoed = echo.roundTrip(message.data(), size, echoed.data()); });
        bool isRelayed = false;
        const double twinTrip =
            timeOf([&] { isRelayed = twin.roundTrip(message.data(), size, echoed.data()); });
        if (!isEchoed || !isRelayed)
        {
            state.SkipWithError("no plain echo or relay twin reply");
            break;
        }
        echoSeconds += echoTrip;
        echoTimes.push_back(echoTrip);
        twinTimes.push_back(twinTrip);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
    state.counters["vs_echo"] = echoSeconds > 0 ? sessionSeconds / echoSeconds : 0;
    const double sessionMedian = median(sessionTimes);
    const double echoMedian = median(echoTimes);
    const double twinMedian = median(twinTimes);
    state.counters["median_us"] = sessionMedian * 1e6;
    state.counters["echo_median_us"] = echoMedian * 1e6;
    state.counters["vs_echo_median"] = echoMedian > 0 ? sessionMedian / echoMedian : 0;
    state.counters["twin_median_us"] = twinMedian * 1e6;
    state.counters["vs_twin_median"] = twinMedian > 0 ? sessionMedian / twinMedian : 0;
    state.counters["server_us"] = median(serverTimes) * 1e6;
    state.counters["cpu_us"] = median(processorTimes) * 1e6;
}
BENCHMARK(BM_LoopbackRoundTrip)->Arg(64)->Arg(4096)->Arg(65536)->Arg(1 << 20)->UseManualTime();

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
    aio::ConnectManager& manager = aio::NetworkClient::getInstance().getManager();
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
