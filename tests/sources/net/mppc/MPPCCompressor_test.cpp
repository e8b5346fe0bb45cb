#include "net/mppc/MPPCCompressor.h"
#include "net/mppc/MPPCDecompressor.h"
#include "net/security/Security.h"

#include "hex_bytes.h"
#include "mppc_bits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace GNET
{
namespace
{

Octets compressed(MPPCCompressor& compressor, const std::string& text)
{
    Octets data(text.data(), text.size());
    compressor.Compress(data);
    return data;
}

TEST(MPPCCompressor, CodesOfSmallBlocks)
{
    struct Case
    {
        const char* name;
        std::string input;
        const char* bits;
    };
    const Case cases[] = {
        {"empty input gives nothing", "", ""},
        {"two literals and the end of block", "ab", "01100001 01100010 1111000000"},
        {"0x80 takes 9 bits", "\x80", "10 0000000 1111000000"},
        {"0xFF", "\xFF", "10 1111111 1111000000"},
        {"literal, copy offset 1 length 7", "aaaaaaaa",
         "01100001 1111 000001 10 11 1111000000"},
        {"length 3 is one zero bit", "abcabc",
         "01100001 01100010 01100011 1111 000011 0 1111000000"},
        {"last two bytes are never searched", "abcab",
         "01100001 01100010 01100011 01100001 01100010 1111000000"},
        {"a run, then offset 64 in the 8-bit form", "xyz" + std::string(61, '-') + "xyz",
         "01111000 01111001 01111010 00101101 1111 000001 11110 11100 1110 00000000 0 "
         "1111000000"},
        {"offset 320 takes the 13-bit form", "xyz" + std::string(317, '-') + "xyz",
         "01111000 01111001 01111010 00101101 1111 000001 11111110 00111100 "
         "110 0000000000000 0 1111000000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MPPCCompressor compressor;
        EXPECT_EQ(hexText(compressed(compressor, c.input)), hexText(mppcBits(c.bits)));
    }
}

TEST(MPPCCompressor, FullHistoryRestartsAfterAnEmptyBlock)
{
    MPPCCompressor compressor;
    // 'z', a copy of offset 1 and length 8191 (the longest length code), the end of block;
    // then a block of only the end-of-block code.
    EXPECT_EQ(hexText(compressed(compressor, std::string(8192, 'z'))),
              "7A F0 7F FB FF FC 00 F0 00");
    // The history restarted: "abc" now lies at its start, where the table for 'a' points
    // since the fresh state, so the repeat becomes a copy.
    EXPECT_EQ(hexText(compressed(compressor, "abcabc")),
              hexText(mppcBits("01100001 01100010 01100011 1111 000011 0 1111000000")));
}

TEST(MPPCCompressor, LongStreamsKeepTheirBytes)
{
    // Peers and stored captures rely on the exact bytes, not only on a stream that decodes:
    // runs, repeats at every offset form, high bytes, matches up to the input's end, in
    // calls of many sizes across history restarts. The digest is of today's output.
    std::mt19937 random(11);
    MPPCCompressor compressor;
    uint64_t digest = 1469598103934665603ull;
    size_t total = 0;
    for (int call = 0; call < 400; ++call)
    {
        std::string text(call % 9 == 0 ? random() % 9000 : random() % 400, '\0');
        for (size_t i = 0; i < text.size(); ++i)
        {
            const size_t back = 1 + random() % 600;
            text[i] = random() % 3 != 0 && i >= back ? text[i - back]
                                                     : static_cast<char>(random() % 40 + 100);
        }
        const Octets out = compressed(compressor, text);
        const auto* bytes = static_cast<const unsigned char*>(out.begin());
        for (size_t i = 0; i < out.size(); ++i)
        {
            digest = (digest ^ bytes[i]) * 1099511628211ull;
        }
        total += out.size();
    }
    EXPECT_EQ(total, 237684u);
    EXPECT_EQ(digest, 2547389377346316654u);
}

TEST(MPPCCompressor, IncompressibleHighBytesFitTheOutputAndDecode)
{
    // Nine bits for every byte, the largest output there is, in calls that end just before,
    // at and after a history restart: the output buffer must hold it with its stores.
    std::mt19937 random(5);
    MPPCCompressor compressor;
    MPPCDecompressor decompressor;
    for (const size_t size : {size_t(1), size_t(7), size_t(8183), size_t(9), size_t(8192),
                              size_t(8193), size_t(20000)})
    {
        SCOPED_TRACE(size);
        std::string text(size, '\0');
        for (char& byte : text)
        {
            byte = static_cast<char>(0x80 | random() % 128);
        }
        Octets data = compressed(compressor, text);
        ASSERT_TRUE(decompressor.Decompress(data)) << decompressor.Error();
        EXPECT_EQ(asText(data), text);
    }
}

// Keeps every piece it is handed.
class PieceSink : public ByteSink
{
public:
    void Write(const void* bytes, size_t size) override
    {
        pieces.emplace_back(static_cast<const char*>(bytes), size);
    }

    std::string joined() const
    {
        std::string all;
        for (const std::string& piece : pieces)
        {
            all += piece;
        }
        return all;
    }

    std::vector<std::string> pieces;
};

TEST(MPPCCompressor, BlocksHandedOnAsMadeAreTheBytesOfOneBuffer)
{
    // A sender streams a large message block by block: the bytes must be those of the whole
    // buffer, call after call across history restarts, through the compressor and through the
    // server's transform (which enciphers each block as it comes and leaves its input alone).
    const Octets key("0123456789abcdef", 16);
    MPPCCompressor whole;
    MPPCCompressor streamed;
    Security::Pointer wholeSecurity(Security::Create(Security::kCompressARCFourSecurity));
    Security::Pointer streamedSecurity(Security::Create(Security::kCompressARCFourSecurity));
    wholeSecurity->SetParameter(key);
    streamedSecurity->SetParameter(key);
    std::mt19937 random(3);
    for (const size_t size : {size_t(0), size_t(5), size_t(8187), size_t(8192), size_t(1),
                              size_t(3 * 8192 + 100), size_t(70000)})
    {
        SCOPED_TRACE(size);
        std::string text(size, '\0');
        for (size_t i = 0; i < size; ++i)
        {
            text[i] = i >= 40 && random() % 2 == 0 ? text[i - 40]
                                                   : static_cast<char>(random() % 256);
        }
        const std::string before = text;

        PieceSink pieces;
        streamed.Compress(text.data(), text.size(), pieces);
        EXPECT_EQ(pieces.joined(), asText(compressed(whole, text)));
        // One piece per block: a message is never held back whole.
        EXPECT_GE(pieces.pieces.size(), size / 8192);

        PieceSink enciphered;
        streamedSecurity->UpdateInto(text.data(), text.size(), enciphered);
        Octets data(text.data(), text.size());
        EXPECT_EQ(enciphered.joined(), asText(wholeSecurity->Update(data)));
        EXPECT_EQ(text, before);
    }
}

} // namespace
} // namespace GNET
