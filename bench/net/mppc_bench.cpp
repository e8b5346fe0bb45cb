// MPPC in both directions on 1 MB of game traffic, with zlib level 1 on the same bytes as a
// yardstick. Each call takes 8 KB, as a session does with one socket read.
#include "game_messages.h"

#include "net/mppc/MPPCCompressor.h"
#include "net/mppc/MPPCDecompressor.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <vector>

namespace GNET
{
namespace
{

constexpr size_t kTrafficSize = 1 << 20;
constexpr size_t kChunkSize = 8192;

// Copies the data into consecutive pieces; the last one takes what remains, so 20000 bytes give
// 8192, 8192 and 3616, and empty data gives no pieces.
std::vector<Octets> chunksOf(const Octets& data)
{
    std::vector<Octets> chunks;
    const unsigned char* bytes = static_cast<const unsigned char*>(data.begin());
    for (size_t offset = 0; offset < data.size(); offset += kChunkSize)
    {
        chunks.emplace_back(bytes + offset, std::min(kChunkSize, data.size() - offset));
    }
    return chunks;
}

// One compressor takes the chunks in order and carries its state from each to the next, so the
// results form one stream: they have to be decompressed from the first on, in the same order, by
// one decompressor.
std::vector<Octets> mppcCompressed(const std::vector<Octets>& chunks)
{
    MPPCCompressor compressor;
    std::vector<Octets> out;
    for (const Octets& chunk : chunks)
    {
        // Compress replaces the contents of its argument, so it gets a copy and the caller's
        // chunks stay fit for the next iteration.
        Octets data(chunk);
        compressor.Compress(data);
        out.push_back(data);
    }
    return out;
}

size_t totalSize(const std::vector<Octets>& chunks)
{
    size_t total = 0;
    for (const Octets& chunk : chunks)
    {
        total += chunk.size();
    }
    return total;
}

void BM_MPPCCompress(benchmark::State& state)
{
    const std::vector<Octets> chunks = chunksOf(makeGameTraffic(kTrafficSize));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(mppcCompressed(chunks).size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kTrafficSize));
    // Compresses once more outside the timed loop; the ratio is compressed size over original, so
    // 0.5 means half the size.
    state.counters["ratio"] = double(totalSize(mppcCompressed(chunks))) / kTrafficSize;
}
BENCHMARK(BM_MPPCCompress);

void BM_MPPCDecompress(benchmark::State& state)
{
    const std::vector<Octets> compressed = mppcCompressed(chunksOf(makeGameTraffic(kTrafficSize)));
    for (auto _ : state)
    {
        // The compressed stream starts from an empty history, so each iteration needs a new
        // decompressor; one left from the previous pass would hold the wrong history.
        MPPCDecompressor decompressor;
        for (const Octets& chunk : compressed)
        {
            Octets data(chunk);
            decompressor.Decompress(data);
            benchmark::DoNotOptimize(data.begin());
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kTrafficSize));
}
BENCHMARK(BM_MPPCDecompress);

// One stream with a sync flush per chunk: the shape a session would need.
std::vector<std::vector<unsigned char>> zlibCompressed(const std::vector<Octets>& chunks)
{
    z_stream stream{};
    deflateInit(&stream, 1);
    std::vector<std::vector<unsigned char>> out;
    for (const Octets& chunk : chunks)
    {
        // The 16 spare bytes leave room for the empty stored block that a sync flush appends.
        std::vector<unsigned char> block(deflateBound(&stream, chunk.size()) + 16);
        stream.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(chunk.begin()));
        stream.avail_in = static_cast<uInt>(chunk.size());
        stream.next_out = block.data();
        stream.avail_out = static_cast<uInt>(block.size());
        // The flush ends the output on a byte boundary with all of this chunk in it, while the
        // stream keeps its window for matches in later chunks.
        deflate(&stream, Z_SYNC_FLUSH);
        block.resize(block.size() - stream.avail_out);
        out.push_back(std::move(block));
    }
    deflateEnd(&stream);
    return out;
}

void BM_ZlibLevel1Compress(benchmark::State& state)
{
    const std::vector<Octets> chunks = chunksOf(makeGameTraffic(kTrafficSize));
    // Declared outside the loop so that the total of the last pass is still there for the ratio;
    // every pass starts it from zero again.
    size_t compressedSize = 0;
    for (auto _ : state)
    {
        const auto out = zlibCompressed(chunks);
        compressedSize = 0;
        for (const auto& block : out)
        {
            compressedSize += block.size();
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kTrafficSize));
    state.counters["ratio"] = double(compressedSize) / kTrafficSize;
}
BENCHMARK(BM_ZlibLevel1Compress);

void BM_ZlibLevel1Decompress(benchmark::State& state)
{
    const auto compressed = zlibCompressed(chunksOf(makeGameTraffic(kTrafficSize)));
    std::vector<unsigned char> out(kChunkSize * 4);
    for (auto _ : state)
    {
        // The zlib header sits only in the first block, so every pass over the blocks begins with
        // a new inflate state.
        z_stream stream{};
        inflateInit(&stream);
        for (const auto& block : compressed)
        {
            stream.next_in = const_cast<Bytef*>(block.data());
            stream.avail_in = static_cast<uInt>(block.size());
            do
            {
                stream.next_out = out.data();
                stream.avail_out = static_cast<uInt>(out.size());
                inflate(&stream, Z_SYNC_FLUSH);
                benchmark::DoNotOptimize(out.data());
            } while (stream.avail_in != 0);
        }
        inflateEnd(&stream);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kTrafficSize));
}
BENCHMARK(BM_ZlibLevel1Decompress);

} // namespace
} // namespace GNET
