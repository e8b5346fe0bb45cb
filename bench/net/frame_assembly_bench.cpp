#include "net/OctetsStream.h"
#include "net/session/Manager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace aio
{
namespace
{

constexpr size_t kReadBytes = 8192;

// Counts the frames it is handed; no sessions open.
class CountingManager : public Manager
{
public:
    void onAddSession(int32_t, const GNET::Connector&, const std::string&) override
    {
    }
    void onDelSession(Session*) override
    {
    }
    void abortSession(const GNET::SockAddr&, Session*, const GNET::Connector&) override
    {
    }
    bool onRecvFrame(int32_t, const GNET::Marshal::OctetsStream& frame) override
    {
        frameBytes += frame.size();
        return true;
    }

    size_t frameBytes = 0;
};

GNET::Octets wireFrame(size_t payloadBytes)
{
    GNET::Marshal::OctetsStream stream;
    stream.compact_uint32(42).compact_uint32(static_cast<uint32_t>(payloadBytes));
    const std::vector<char> payload(payloadBytes, 'p');
    stream.insert(stream.end(), payload.data(), payload.size());
    return stream.octets();
}

// Seconds to copy the same reads into one buffer made for the whole frame, allocated as the
// receive stream allocates: the least any assembly must cost.
double copySeconds(const GNET::Octets& wire)
{
    const auto* bytes = static_cast<const char*>(wire.begin());
    const auto start = std::chrono::steady_clock::now();
    GNET::Octets buffer;
    buffer.reserve(wire.size());
    for (size_t at = 0; at < wire.size(); at += kReadBytes)
    {
        buffer.insert(buffer.end(), bytes + at, std::min(kReadBytes, wire.size() - at));
    }
    benchmark::DoNotOptimize(buffer.begin());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds to assemble the frame from 8 KiB reads, each handed to the manager as a session
// hands its clear input.
double assembleSeconds(CountingManager& manager, const GNET::Octets& wire)
{
    const auto* bytes = static_cast<const char*>(wire.begin());
    const auto start = std::chrono::steady_clock::now();
    GNET::Marshal::OctetsStream assembling;
    for (size_t at = 0; at < wire.size(); at += kReadBytes)
    {
        manager.receiveFrames(1, assembling, bytes + at, std::min(kReadBytes, wire.size() - at));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One frame of range(0) MiB assembled from 8 KiB reads. "vs_copy" sets it beside the plain
// copy of the same reads, timed in the same iterations: linear assembly keeps the ratio flat
// from 1 to 16 MiB (it copies each byte once, into the frame), while assembly that copies
// what is pending on every read makes it grow with the size.
void BM_AssembleLargeFrame(benchmark::State& state)
{
    const GNET::Octets wire = wireFrame(static_cast<size_t>(state.range(0)) << 20);
    CountingManager manager;
    manager.setMaxFrameBytes(wire.size());
    double copyTime = 0;
    double assemblyTime = 0;
    for (auto _ : state)
    {
        copyTime += copySeconds(wire);
        assemblyTime += assembleSeconds(manager, wire);
        if (manager.frameBytes != wire.size())
        {
            state.SkipWithError("the frame was not delivered whole");
            break;
        }
        manager.frameBytes = 0;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(wire.size()));
    state.counters["vs_copy"] = assemblyTime / copyTime;
}
BENCHMARK(BM_AssembleLargeFrame)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace aio
