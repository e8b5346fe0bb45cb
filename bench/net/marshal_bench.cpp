/*
 * Times marshalling and unmarshalling of the same 1000 generated messages as two separate
 * benchmarks. Both use writeMessage for the byte layout, the first inside its timed loop and the
 * second once beforehand to prepare its input.
 */
#include "game_messages.h"

#include "net/OctetsStream.h"

#include <benchmark/benchmark.h>

namespace GNET
{
namespace
{

// The reading loop in BM_UnmarshalMessages repeats this field order and must change with it. No
// payload size follows the type, unlike in makeGameTraffic.
void writeMessage(Marshal::OctetsStream& stream, const GameMessage& message)
{
    stream.compact_uint32(message.type);
    stream << message.playerId << message.name << message.chat << message.x << message.y
           << message.cards;
    stream.compact_sint32(message.counter);
}

void BM_MarshalMessages(benchmark::State& state)
{
    const std::vector<GameMessage> messages = makeGameMessages(1000);
    size_t bytes = 0;
    for (auto _ : state)
    {
        // A new stream each time, so building up its buffer is part of the measured cost.
        Marshal::OctetsStream stream;
        for (const GameMessage& message : messages)
        {
            writeMessage(stream, message);
        }
        bytes += stream.size();
        benchmark::DoNotOptimize(stream.begin());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(messages.size()));
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_MarshalMessages);

void BM_UnmarshalMessages(benchmark::State& state)
{
    const std::vector<GameMessage> messages = makeGameMessages(1000);
    Marshal::OctetsStream written;
    for (const GameMessage& message : messages)
    {
        writeMessage(written, message);
    }
    for (auto _ : state)
    {
        // A new stream over the same bytes puts the read position back at the start for each
        // iteration.
        Marshal::OctetsStream stream(written.octets());
        GameMessage message;
        for (size_t i = 0; i < messages.size(); ++i)
        {
            stream.uncompact_uint32(message.type);
            stream >> message.playerId >> message.name >> message.chat >> message.x >> message.y >>
                message.cards;
            stream.uncompact_sint32(message.counter);
        }
        benchmark::DoNotOptimize(message.counter);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(messages.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(written.size()));
}
BENCHMARK(BM_UnmarshalMessages);

} // namespace
} // namespace GNET
