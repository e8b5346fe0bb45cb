/*
 * Checks the decoder against hand-written bit strings, against streams made by the real
 * compressor, and behind the cipher of the Security classes. Decompress replaces its argument with
 * the bytes decoded from it and keeps history and unfinished codes between calls, so one
 * decompressor must see a stream's pieces in order and each new stream needs a new one. Random
 * data comes from generators with fixed seeds, which makes a failure repeatable.
 */
#include "net/mppc/MPPCDecompressor.h"

#include "hex_bytes.h"
#include "mppc_bits.h"
#include "net/mppc/MPPCCompressor.h"
#include "net/security/Security.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace GNET
{
namespace
{

// Decompresses a stream handed over in pieces of the given sizes (the last piece takes the
// rest) and returns everything decoded.
std::string decompressInPieces(MPPCDecompressor& decompressor, const Octets& stream,
                               const std::vector<size_t>& pieces)
{
    std::string out;
    const unsigned char* bytes = static_cast<const unsigned char*>(stream.begin());
    size_t offset = 0;
    // The offset ends the loop, not the list: a listed size of zero makes a call without input,
    // and once the list runs out the next piece takes everything left. Sizes beyond the stream are
    // clamped.
    for (size_t i = 0; offset < stream.size(); ++i)
    {
        const size_t size = i < pieces.size() ? std::min(pieces[i], stream.size() - offset)
                                              : stream.size() - offset;
        Octets piece(bytes + offset, size);
        EXPECT_TRUE(decompressor.Decompress(piece)) << decompressor.Error();
        out += asText(piece);
        offset += size;
    }
    return out;
}

// Random bytes, long runs, and repeated records with small changes, like game messages.
std::string sampleData(std::mt19937& random, size_t size)
{
    std::string data;
    // Each round may add nothing, since the random counts can be zero, or overshoot, so the loop
    // tests the length and the result is cut afterwards. Runs reach 8999 bytes, more than the 8192
    // bytes of history.
    while (data.size() < size)
    {
        switch (random() % 3)
        {
        case 0:
            for (int i = random() % 200; i > 0; --i)
            {
                data += static_cast<char>(random());
            }
            break;
        case 1:
            data += std::string(random() % 9000, static_cast<char>(random()));
            break;
        default:
            for (int i = random() % 40; i > 0; --i)
            {
                data += "player" + std::to_string(random() % 50) + "\x01\x00\x80\xFF" +
                        std::string(random() % 5, 'x');
            }
            break;
        }
    }
    data.resize(size);
    return data;
}

TEST(MPPCDecompressor, DecodesCodeByCode)
{
    struct Case
    {
        const char* name;
        const char* bits;
        std::string text;
    };
    // In the 8-bit case, xyz and one dash are followed by a copy from offset 1 whose length code
    // 11110 11100 means 32 + 28 = 60. That makes 64 bytes, so the zero offset code, which stands
    // for 64, reaches back to xyz, and the single 0 bit is length 3.
    const Case cases[] = {
        {"literals", "01100001 01100010 1111000000", "ab"},
        {"high literal", "10 0000000 1111000000", "\x80"},
        {"overlapping copy", "01100001 1111 000001 10 11 1111000000", "aaaaaaaa"},
        {"8-bit offset", "01111000 01111001 01111010 00101101 1111 000001 11110 11100 "
         "1110 00000000 0 1111000000",
         "xyz" + std::string(61, '-') + "xyz"},
        {"block of only the end code", "1111000000", ""},
        {"blocks follow each other", "01100001 1111000000 | 01100010 1111000000", "ab"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MPPCDecompressor decompressor;
        Octets data = mppcBits(c.bits);
        EXPECT_TRUE(decompressor.Decompress(data));
        EXPECT_EQ(asText(data), c.text);
    }
}

TEST(MPPCDecompressor, IncompleteCodesWaitForTheirBits)
{
    MPPCDecompressor decompressor;
    // Literal a, then a copy cut inside its offset code.
    Octets first = hexBytes("61 F0");
    ASSERT_TRUE(decompressor.Decompress(first));
    EXPECT_EQ(asText(first), "a");
    // These bits finish the copy: 01 completes offset 1, 10 11 is length 4 + 3 = 7, and the last
    // ten bits end the block. The literal was already handed out, so seven letters are expected,
    // not eight.
    Octets second = hexBytes("6F C0");
    ASSERT_TRUE(decompressor.Decompress(second));
    EXPECT_EQ(asText(second), "aaaaaaa");
    Octets empty;
    ASSERT_TRUE(decompressor.Decompress(empty));
    EXPECT_EQ(empty.size(), 0u);
}

TEST(MPPCDecompressor, RoundTripsInAnyPiecesAcrossHistoryRestarts)
{
    std::mt19937 random(3);
    const std::string input = sampleData(random, 100000);

    // The compressor gets calls of varied sizes, some of them exactly filling the history.
    MPPCCompressor compressor;
    Octets stream;
    size_t offset = 0;
    // The first four sizes add up to 8192, one full history, and the next two fill one each. Size
    // 0 checks that an empty call leaves the stream intact.
    for (size_t size : {1, 2, 3, 8186, 8192, 8192, 20000, 5000, 16384, 0, 7})
    {
        Octets piece(input.data() + offset, size);
        compressor.Compress(piece);
        stream.insert(stream.end(), piece.begin(), piece.size());
        // Advance by the input size: Compress has replaced piece with its output, whose length
        // differs.
        offset += size;
    }
    Octets rest(input.data() + offset, input.size() - offset);
    compressor.Compress(rest);
    stream.insert(stream.end(), rest.begin(), rest.size());
    // Literals take 8 or 9 bits each, so a shorter stream proves that copies were made and the
    // round trip exercises them.
    EXPECT_LT(stream.size(), input.size());

    {
        MPPCDecompressor decompressor;
        EXPECT_EQ(decompressInPieces(decompressor, stream, {}), input) << "one call";
    }
    {
        MPPCDecompressor decompressor;
        // Single bytes split every code longer than eight bits, so the decoder has to resume
        // inside offsets, lengths and end codes.
        EXPECT_EQ(decompressInPieces(decompressor, stream, std::vector<size_t>(stream.size(), 1)),
                  input)
            << "one byte per call";
    }
    {
        std::vector<size_t> pieces;
        // The sizes may sum to more than the stream; decompressInPieces shortens the last one.
        for (size_t total = 0; total < stream.size(); total += pieces.back())
        {
            pieces.push_back(random() % 3000);
        }
        MPPCDecompressor decompressor;
        EXPECT_EQ(decompressInPieces(decompressor, stream, pieces), input) << "random pieces";
    }
}

TEST(MPPCDecompressor, CorruptInputIsReportedAndEndsTheStream)
{
    // Each stream starts with the literal x, which is handed out before the fault.
    const std::string x = "01111000 ";
    struct Case
    {
        const char* name;
        std::string bits;
        const char* error;
    };
    // Offset 8511 is the largest 13-bit form, 320 + 8191. A length has at most eleven leading
    // ones, so twelve are invalid. In the fourth case x and a copy of 2048 + 2047 = 4095 bytes
    // reach position 4096, where 4097 more would end one byte past 8192. In the last, 1 + 8191
    // bytes fill the history exactly, leaving no room for the literal.
    const Case cases[] = {
        {"copy from before the history start", x + "1111 000010 0", "copy from offset 2"},
        {"copy from far before the start", x + "110 1111111111111 0", "copy from offset 8511"},
        {"twelve ones in a length", x + "1111 000001 111111111111 0000", "invalid length code"},
        {"copy past the history end",
         x + "1111 000001 1111111111 0 11111111111 1111 000001 11111111111 0 000000000001",
         "copy of 4097 bytes at history position 4096"},
        {"literal into a full history", x + "1111 000001 11111111111 0 111111111111 01100010",
         "literal past the end of the history"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MPPCDecompressor decompressor;
        Octets data = mppcBits(c.bits);
        EXPECT_FALSE(decompressor.Decompress(data));
        EXPECT_NE(decompressor.Error().find(c.error), std::string::npos) << decompressor.Error();
        // The last two cases decode a long copy before their fault, so only the first byte is the
        // same for all.
        EXPECT_EQ(asText(data).substr(0, 1), "x");
        // Nothing after the fault is trusted, even a sound block.
        Octets more = mppcBits("01100001 1111000000");
        EXPECT_FALSE(decompressor.Decompress(more));
        EXPECT_EQ(more.size(), 0u);
    }
}

TEST(MPPCDecompressor, SecurityPairCompressesAndDeciphers)
{
    const Octets key("0123456789abcdef", 16);
    Security::Pointer sender(Security::Create(Security::kCompressARCFourSecurity));
    Security::Pointer receiver(Security::Create(Security::kDecompressARCFourSecurity));
    sender->SetParameter(key);
    receiver->SetParameter(key);

    std::mt19937 random(9);
    // One pair handles all messages, because cipher and history state carry over from one to the
    // next; both sides must process the same messages in the same order.
    for (int i = 0; i < 20; ++i)
    {
        const std::string message = sampleData(random, random() % 12000);
        Octets data(message.data(), message.size());
        sender->Update(data);
        receiver->Update(data);
        // Stop at the first difference: with the two sides out of step, later messages would only
        // repeat the failure.
        ASSERT_EQ(asText(data), message);
    }

    // The receiver's next bytes are garbage: corrupt input throws, now and afterwards.
    Octets garbage(std::string(64, '\xFF').data(), 64);
    Security::Pointer fresh(Security::Create(Security::kDecompressARCFourSecurity));
    fresh->SetParameter(key);
    // Enciphering with the same key from a fresh state means the fresh receiver deciphers exactly
    // 64 bytes of 0xFF. Their first code is a copy while the history is still empty, so decoding
    // must fail. The lambda returns by value, so the bytes outlive its local cipher.
    const Octets cipherOfOnes = [&] {
        Octets ones(std::string(64, '\xFF').data(), 64);
        Security::Pointer cipher(Security::Create(Security::kARCFourSecurity));
        cipher->SetParameter(key);
        return cipher->Update(ones);
    }();
    Octets corrupt(cipherOfOnes);
    EXPECT_THROW(fresh->Update(corrupt), Security::Exception);
    // The input no longer matters here: the failed stream stays failed, so the second Update
    // throws too.
    Octets after(garbage);
    EXPECT_THROW(fresh->Update(after), Security::Exception);
}

} // namespace
} // namespace GNET
