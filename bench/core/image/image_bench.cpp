// Decoding speed of the formats the texture loader reads most: a 1024 x 1024 PNG with alpha
// and a JPEG of the same picture. Bytes are the encoded input; items are pixels.
#include "core/image/SGImage.h"
#include "core/image/codecs/jpeg_encoder.h"
#include "core/image/codecs/png_encoder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{

constexpr uint32_t kSide = 1024;

// Gradients with a little deterministic noise, so neither codec meets a trivial picture.
std::vector<unsigned char> picture(int channels)
{
    std::vector<unsigned char> pixels;
    // Widening to size_t first keeps the product out of 32-bit arithmetic; four channels take
    // 4,194,304 bytes.
    pixels.reserve(size_t(kSide) * kSide * channels);
    // The fixed seed gives the same picture on every run, so timings compare like with like.
    uint32_t noise = 12345;
    for (uint32_t y = 0; y < kSide; ++y)
    {
        for (uint32_t x = 0; x < kSide; ++x)
        {
            noise = noise * 1103515245u + 12345u;
            // Bits 16 to 18 give a jitter of 0 to 7; the lowest bits of such a generator repeat
            // too soon to serve as noise.
            const unsigned jitter = (noise >> 16) & 7;
            // x / 4 reaches 255, so jitter can wrap the value: 255 + 7 = 262 becomes 6.
            pixels.push_back(static_cast<unsigned char>((x / 4 + jitter) & 0xFF));
            pixels.push_back(static_cast<unsigned char>((y / 4 + jitter) & 0xFF));
            pixels.push_back(static_cast<unsigned char>(((x + y) / 8) & 0xFF));
            if (channels == 4)
            {
                // The left half is opaque; in the right half alpha climbs from 0 at the top row to
                // 255 at the bottom.
                pixels.push_back(static_cast<unsigned char>(x < kSide / 2 ? 255 : y / 4));
            }
        }
    }
    return pixels;
}

void decodeEncoded(benchmark::State& state, const std::vector<unsigned char>& encoded)
{
    for (auto _ : state)
    {
        // A new image for each pass, so its construction and destruction are timed along with the
        // decoding.
        engine2d::SGImage image;
        // No format is named, which lets PNG and JPEG data share this helper.
        const bool isDecoded = image.initWithImageData(
            encoded.data(), static_cast<int>(encoded.size()), engine2d::SGImage::kFmtUnKnown);
        if (!isDecoded)
        {
            state.SkipWithError("decoding failed");
            break;
        }
        benchmark::DoNotOptimize(image.getData());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * encoded.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kSide * kSide));
}

void decodePng1024(benchmark::State& state)
{
    std::vector<unsigned char> encoded;
    // The temporary picture lives until the call returns, so its data pointer holds for the whole
    // encoding, which is finished before timing starts.
    if (!engine2d::encodePng(picture(4).data(), kSide, kSide, 4, encoded))
    {
        state.SkipWithError("encoding failed");
        return;
    }
    decodeEncoded(state, encoded);
}
BENCHMARK(decodePng1024)->Unit(benchmark::kMillisecond);

void decodeJpeg1024(benchmark::State& state)
{
    std::vector<unsigned char> encoded;
    // Three channels, as JPEG carries no alpha.
    if (!engine2d::encodeJpeg(picture(3).data(), kSide, kSide, 90, encoded))
    {
        state.SkipWithError("encoding failed");
        return;
    }
    decodeEncoded(state, encoded);
}
BENCHMARK(decodeJpeg1024)->Unit(benchmark::kMillisecond);

} // namespace
