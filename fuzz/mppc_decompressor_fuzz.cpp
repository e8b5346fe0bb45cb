// Decompresses arbitrary bytes handed over in pieces, as they come off a socket; then checks
// that the same bytes, compressed, decompress to themselves.
#include "net/mppc/MPPCCompressor.h"
#include "net/mppc/MPPCDecompressor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{

using GNET::Octets;

// Feeds the stream in pieces whose sizes cycle from the seed; returns what was decoded and
// whether the stream stayed sound.
bool decompressInPieces(const uint8_t* data, size_t size, uint8_t seed, std::string& out)
{
    GNET::MPPCDecompressor decompressor;
    size_t offset = 0;
    size_t piece = seed % 17 + 1;
    while (offset < size)
    {
        const size_t take = std::min(piece, size - offset);
        // Exact-size pieces, so that a read past one is a heap overflow the sanitizer sees.
        Octets bytes(data + offset, take);
        const bool isSound = decompressor.Decompress(bytes);
        out.append(static_cast<const char*>(bytes.begin()), bytes.size());
        if (!isSound)
        {
            return false;
        }
        offset += take;
        piece = piece * 5 % 97 + 1;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    const uint8_t seed = data[0];
    std::string decoded;
    decompressInPieces(data + 1, size - 1, seed, decoded);

    GNET::MPPCCompressor compressor;
    Octets compressed;
    const size_t half = (size - 1) / 2;
    for (const auto& [from, count] :
         {std::pair<size_t, size_t>{1, half}, std::pair<size_t, size_t>{1 + half, size - 1 - half}})
    {
        Octets part(data + from, count);
        compressor.Compress(part);
        compressed.insert(compressed.end(), part.begin(), part.size());
    }
    std::string roundTrip;
    const bool isSound = decompressInPieces(static_cast<const uint8_t*>(compressed.begin()),
                                            compressed.size(), seed, roundTrip);
    if (!isSound || roundTrip.size() != size - 1 ||
        std::memcmp(roundTrip.data(), data + 1, size - 1) != 0)
    {
        __builtin_trap();
    }
    return 0;
}
