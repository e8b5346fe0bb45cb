/*
 * Checks that inflating zlib and gzip data, from memory or from a file, either gives back the
 * whole content or fails with an empty buffer, with no partial result in between. The helpers turn
 * each returned buffer into a string, with kFailed for an empty one, so the tests compare plain
 * strings. Streams are deflated on the spot and then cut, altered or made to exceed the output
 * cap.
 */
#include "core/support/zip_utils.h"

#include "lib/engine2d/core/support/ScratchFile.h"
#include "lib/engine2d/core/support/compress_helpers.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine2d;
using namespace engine2d_test;

namespace
{

constexpr const char* kFailed = "<failed>";

// An empty buffer counts as failure and must carry no data pointer. Content of zero bytes
// therefore reads as kFailed too.
std::string asString(const ByteBuffer& bytes)
{
    if (bytes.empty())
    {
        EXPECT_EQ(bytes.data(), nullptr);
        return kFailed;
    }
    return std::string(bytes.chars(), bytes.size());
}

std::string inflateToString(const std::string& stream, unsigned int hint = 1,
                            size_t maxBytes = kMaxInflatedBytes)
{
    return asString(inflateBufferWithLimit(bytesOf(stream), static_cast<unsigned>(stream.size()),
                                           hint, maxBytes));
}

std::string readGzip(const char* path)
{
    return asString(inflateGzipFile(path));
}

// A zlib stream of zeroBytes zeros, built without holding them all.
std::string zeroBomb(size_t zeroBytes)
{
    const std::string chunk(1 << 20, '\0');
    z_stream stream{};
    deflateInit(&stream, Z_BEST_SPEED);
    std::string out;
    unsigned char buffer[65536];
    for (size_t done = 0; done < zeroBytes;)
    {
        // The last chunk may be shorter. done moves on before the deflate call, so that the flush
        // mode below can tell that this part is the last.
        const size_t part = std::min(chunk.size(), zeroBytes - done);
        done += part;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
        stream.avail_in = static_cast<uInt>(part);
        // A full output buffer may mean that more is pending, so deflate runs until it leaves
        // room. Stopping earlier would lose compressed bytes.
        do
        {
            stream.next_out = buffer;
            stream.avail_out = sizeof(buffer);
            deflate(&stream, done == zeroBytes ? Z_FINISH : Z_NO_FLUSH);
            out.append(reinterpret_cast<char*>(buffer), sizeof(buffer) - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

} // namespace

TEST(ZipUtils, InflatesZlibAndGzipGrowingFromAnySizeHint)
{
    const std::string text = sampleText(300000);
    const std::string noise = randomBytes(70000);
    // For the 300000 bytes of text the first four hints are too small and the last is far too
    // large; the result must not depend on the guess.
    for (unsigned int hint : {0u, 1u, 4096u, 262144u, 1u << 30})
    {
        SCOPED_TRACE(hint);
        EXPECT_EQ(inflateToString(deflateBytes(text), hint), text);
        EXPECT_EQ(inflateToString(deflateBytes(noise, kGzipWindowBits), hint), noise);
    }
    const std::string stream = deflateBytes(text);
    EXPECT_EQ(asString(inflateBufferDefault(bytesOf(stream), static_cast<unsigned>(stream.size()))),
              text);
}

// Every cut of a stream fails instead of handing out the part inflated so far.
TEST(ZipUtils, StreamCutShortFails)
{
    const std::string text = sampleText(20000);
    for (int windowBits : {kZlibWindowBits, kGzipWindowBits})
    {
        const std::string stream = deflateBytes(text, windowBits);
        // The last cuts remove only part of the checksum trailer: the compressed content is
        // complete by then, and the call must still fail.
        for (size_t cut = 1; cut < stream.size(); ++cut)
        {
            SCOPED_TRACE(testing::Message() << windowBits << " cut at " << cut);
            ASSERT_EQ(inflateToString(stream.substr(0, cut), 1024), kFailed);
        }
    }
}

TEST(ZipUtils, CorruptOrUnusableInputFails)
{
    std::string flipped = deflateBytes(sampleText(5000));
    // Altering a byte in the middle either breaks the deflate coding or shows up in the checksum
    // at the end.
    flipped[flipped.size() / 2] ^= 0x55;

    z_stream stream{};
    deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    const char dictionary[] = "sample text";
    // The dictionary has to be set between deflateInit and the first deflate. The stream then
    // records that it needs one, and inflate cannot go on without it.
    deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(dictionary), sizeof(dictionary));
    std::string withDictionary(256, '\0');
    const std::string text = "sample text sample text";
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(withDictionary.data());
    stream.avail_out = static_cast<uInt>(withDictionary.size());
    deflate(&stream, Z_FINISH);
    withDictionary.resize(stream.total_out);
    deflateEnd(&stream);

    struct Case
    {
        const char* name;
        std::string stream;
    };
    const Case cases[] = {
        {"not a stream", "plain text, not deflated"},
        {"corrupt body", flipped},
        {"needs a preset dictionary", withDictionary},
        {"empty content", deflateBytes("")},
        {"empty input", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inflateToString(c.stream), kFailed);
    }
    EXPECT_EQ(asString(inflateBuffer(nullptr, 10, 100)), kFailed);
}

TEST(ZipUtils, OutputIsCapped)
{
    const std::string zeros(1 << 20, '\0');
    const std::string stream = deflateBytes(zeros);
    // The cap is inclusive: 1048576 bytes fit a cap of 1048576 and fail at 1048575.
    EXPECT_EQ(inflateToString(stream, 1024, zeros.size()), zeros); // exactly at the cap
    EXPECT_EQ(inflateToString(stream, 1024, zeros.size() - 1), kFailed);
    // A large hint does not lift the cap: 1 MiB still fails against 65536 bytes.
    EXPECT_EQ(inflateToString(stream, 1 << 30, 65536), kFailed);

    // A stream of about 600 KB that would inflate to more than the process-wide cap.
    const std::string bomb = zeroBomb(kMaxInflatedBytes + 1);
    EXPECT_EQ(asString(inflateBuffer(bytesOf(bomb), static_cast<unsigned>(bomb.size()), 1 << 20)),
              kFailed);
}

TEST(ZipUtils, ReadsGzipFiles)
{
    // 3 MiB needs several reads and buffer growths.
    const std::string content = randomBytes(3 * 1024 * 1024 + 17, 3);
    const std::string gzip = deflateBytes(content, kGzipWindowBits);
    {
        ScratchFile file(gzip, ".gz");
        EXPECT_EQ(readGzip(file.path()), content);
    }
    {
        ScratchFile file(gzip.substr(0, gzip.size() / 2), ".gz");
        EXPECT_EQ(readGzip(file.path()), kFailed) << "a truncated file";
    }
    {
        // The gzip trailer is eight bytes, a checksum and a length. Losing three leaves all the
        // content there but the length incomplete.
        ScratchFile file(gzip.substr(0, gzip.size() - 3), ".gz");
        EXPECT_EQ(readGzip(file.path()), kFailed) << "a file missing its trailer";
    }
    {
        // gzip reading passes through a file that has no gzip header.
        ScratchFile file("plain bytes", ".gz");
        EXPECT_EQ(readGzip(file.path()), "plain bytes");
    }
    {
        // A valid file, but its zero bytes of content give the same empty buffer as a failure.
        ScratchFile file(deflateBytes("", kGzipWindowBits), ".gz");
        EXPECT_EQ(readGzip(file.path()), kFailed) << "empty content";
    }
    EXPECT_EQ(readGzip("/nonexistent/engine2d/file.gz"), kFailed);
    EXPECT_EQ(readGzip(nullptr), kFailed);
}
