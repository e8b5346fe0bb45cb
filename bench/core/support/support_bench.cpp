// Throughput of the support routines that run on asset loads: inflation, Base64 and UTF-8 to
// UTF-16 conversion.
#include "core/support/base64.h"
#include "core/support/utf16_text.h"
#include "core/support/zip_utils.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <memory>
#include <string>

namespace
{

std::string sampleText(size_t count)
{
    std::string text;
    for (size_t i = 0; text.size() < count; ++i)
    {
        text += "line " + std::to_string(i) + " of the sample text \xC3\xA9\xE2\x82\xAC\n";
    }
    text.resize(count);
    return text;
}

void inflateFromHint(benchmark::State& state)
{
    const std::string text = sampleText(4 << 20);
    // compress reads packedSize as the room it has and overwrites it with the size used, so it
    // starts at the worst case and the string is shortened afterwards.
    uLongf packedSize = compressBound(text.size());
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef*>(text.data()), text.size());
    packed.resize(packedSize);
    for (auto _ : state)
    {
        const engine2d::ByteBuffer out = engine2d::inflateBuffer(
            reinterpret_cast<const unsigned char*>(packed.data()),
            static_cast<unsigned>(packed.size()), static_cast<unsigned>(state.range(0)));
        benchmark::DoNotOptimize(out.data());
    }
    // Counts inflated bytes, not packed ones, so the rates for the three hints compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
// A small hint measures the cost of growing the buffer; the exact size measures inflate alone.
BENCHMARK(inflateFromHint)->Arg(1024)->Arg(262144)->Arg(4 << 20);

void base64Decode(benchmark::State& state)
{
    std::string text;
    // 28 characters without padding, which decode to 21 bytes, and a newline, which is outside the
    // Base64 alphabet.
    const std::string group = "TWFuIGlzIGRpc3Rpbmd1aXNoZWQs\n";
    while (text.size() < (1 << 20))
    {
        text += group;
    }
    for (auto _ : state)
    {
        const engine2d::ByteBuffer out =
            engine2d::base64Decode(reinterpret_cast<const unsigned char*>(text.data()),
                                   static_cast<unsigned>(text.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(base64Decode);

void utf8ToUtf16(benchmark::State& state)
{
    const std::string text = sampleText(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
    {
        // The returned array is owned here and freed with delete[] in each pass, so its release is
        // timed too.
        std::unique_ptr<char16_t[]> units(engine2d::utf8ToUtf16(text.c_str()));
        benchmark::DoNotOptimize(units.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(utf8ToUtf16)->Arg(64)->Arg(65536);

} // namespace
