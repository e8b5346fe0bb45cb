// HTTP requests against the loopback server, frames run back to back (a request's outcome
// reaches the main thread in a frame).
#include "support/frame_loop.h"

#include "services/network/SGHTTPRequest.h"
#include "webserver/LoopbackHttpServer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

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

} // namespace
