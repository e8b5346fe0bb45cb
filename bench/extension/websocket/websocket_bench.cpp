// WebSocket messages against the loopback server, frames run back to back (each socket event
// reaches the main thread in a frame).
#include "support/frame_loop.h"

#include "extension/websocket/WebSocket.h"
#include "webserver/LoopbackWebSocketServer.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

using engine2d::extension::WebSocket;

class CountingDelegate : public WebSocket::Delegate
{
public:
    void onOpen(WebSocket*) override
    {
        isOpen = true;
    }
    void onMessage(WebSocket*, const WebSocket::Data&) override
    {
        ++messages;
    }
    void onClose(WebSocket*) override
    {
    }
    void onError(WebSocket*, WebSocket::ErrorCode) override
    {
    }

    bool isOpen = false;
    long messages = 0;
};

// Echoed messages of the given size, a batch of 100 per iteration: sent, echoed by the server
// and delivered one per frame.
void BM_WebSocketMessagesPerSecond(benchmark::State& state)
{
    LoopbackWebSocketServer server;
    FrameLoop frames;
    CountingDelegate delegate;
    WebSocket socket;
    socket.init(&delegate, server.url("/bench"));
    if (!frames.runUntil([&delegate] { return delegate.isOpen; }))
    {
        state.SkipWithError("the socket did not open");
        return;
    }
    const std::vector<unsigned char> payload(static_cast<size_t>(state.range(0)), 7);
    constexpr int kBatch = 100;
    for (auto _ : state)
    {
        const long target = delegate.messages + kBatch;
        for (int i = 0; i < kBatch; ++i)
        {
            socket.sendBinaryMessage(payload.data(), payload.size());
        }
        if (!frames.runUntil([&delegate, target] { return delegate.messages >= target; }))
        {
            state.SkipWithError("the echoes did not arrive");
            break;
        }
    }
    socket.close();
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.SetBytesProcessed(state.iterations() * kBatch * state.range(0));
}
BENCHMARK(BM_WebSocketMessagesPerSecond)->Arg(32)->Arg(16 * 1024)->UseRealTime();

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long residentPages = 0;
    statm >> pages >> residentPages;
    return static_cast<double>(residentPages) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// Sockets made and destroyed 50 at a time, each batch alive together until one of them has
// opened: resident memory after N sockets and after 2N in the same process. A ratio near 1 means
// a socket gives back all it took.
void BM_WebSocketOverlappingSocketsMemory(benchmark::State& state)
{
    LoopbackWebSocketServer server;
    FrameLoop frames;
    const std::string url = server.url("/bench");
    constexpr int kBatch = 50;
    const long sockets = state.range(0);
    auto runBatches = [&](long count)
    {
        for (long made = 0; made < count; made += kBatch)
        {
            CountingDelegate delegate;
            std::vector<std::unique_ptr<WebSocket>> batch;
            for (int i = 0; i < kBatch; ++i)
            {
                batch.push_back(std::make_unique<WebSocket>());
                batch.back()->init(&delegate, url);
            }
            if (!frames.runUntil([&delegate] { return delegate.isOpen; }))
            {
                return false;
            }
        }
        return true;
    };
    for (auto _ : state)
    {
        if (!runBatches(sockets))
        {
            state.SkipWithError("a socket did not open");
            return;
        }
        const double afterN = residentMegabytes();
        if (!runBatches(sockets))
        {
            state.SkipWithError("a socket did not open");
            return;
        }
        const double after2N = residentMegabytes();
        state.counters["MB_after_N"] = afterN;
        state.counters["MB_after_2N"] = after2N;
        state.counters["ratio_2N_to_N"] = after2N / afterN;
    }
}
BENCHMARK(BM_WebSocketOverlappingSocketsMemory)->Arg(1000)->Iterations(1)->UseRealTime();

} // namespace
