// HTTP requests and WebSocket messages against the loopback servers, frames run back to back
// (a request's outcome and each socket event reach the main thread in a frame).
#include "frame_loop.h"

#include "extension/websocket/WebSocket.h"
#include "services/network/SGHTTPRequest.h"
#include "webserver/LoopbackHttpServer.h"
#include "webserver/LoopbackWebSocketServer.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

using engine2d::extension::WebSocket;
using engine2d::extra::SGHTTPRequest;

// Whole requests, from creation to the release after the worker's end.
void BM_HttpRequestsPerSecond(benchmark::State& state)
{
    LoopbackHttpServer server;
    server.route("/item", LoopbackHttpServer::Response{200, {}, std::string(state.range(0), 'x')});
    FrameLoop frames;
    const std::string url = server.url("/item");
    for (auto _ : state)
    {
        SGHTTPRequest* request = SGHTTPRequest::createWithUrl(nullptr, url.c_str(), 0);
        request->retain();
        request->start();
        if (!frames.runUntil([request] { return request->retainCount() == 1; }) ||
            request->getResponseDataLength() != state.range(0))
        {
            state.SkipWithError("a request did not complete");
        }
        request->release();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HttpRequestsPerSecond)->Arg(64)->Arg(256 * 1024)->UseRealTime();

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

} // namespace
