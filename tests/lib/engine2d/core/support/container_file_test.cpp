/*
 * Tests the reader of packed files, which are a 16-byte header followed by a zlib stream. The
 * helpers build such files in memory: makeContainer writes header and body, scramble XORs a
 * finished file with a key stream, and unpack runs the reader and turns a refusal into a marker
 * string. The tests pin the XXTEA words that scramble relies on, then go through header variants,
 * scrambled files and files on disk.
 */
#include "core/support/container_file.h"

#include "core/support/xxtea.h"
#include "core/support/zip_utils.h"
#include "lib/engine2d/core/support/ScratchFile.h"
#include "lib/engine2d/core/support/compress_helpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace engine2d;
using namespace engine2d_test;

namespace
{

constexpr const char* kFailed = "<failed>";

void putBigEndian(std::string& out, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
    {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// The header is signature, compression, version, four zero bytes and length, so with a
// four-character signature the length sits at byte 12 and the body starts at byte 16. Nothing
// compares length with body, which lets a test write a header that disagrees with its content.
std::string makeContainer(const std::string& signature, uint16_t compression, uint16_t version,
                          uint32_t length, const std::string& body)
{
    std::string out = signature;
    putBigEndian(out, compression, 2);
    putBigEndian(out, version, 2);
    putBigEndian(out, 0, 4);
    putBigEndian(out, length, 4);
    return out + body;
}

// Uses compression 0 and the true content length, so header and body agree.
std::string makeContainer(const std::string& signature, uint16_t version,
                          const std::string& content)
{
    return makeContainer(signature, 0, version, static_cast<uint32_t>(content.size()),
                         deflateBytes(content));
}

// Scrambles a plain container written with signature 'p': XOR of the little-endian words from
// byte 12 with the XXTEA output of 1024 zero words under a zero key, the first 512 words all,
// then every 64th.
std::string scramble(std::string file)
{
    std::vector<uint32_t> key(1024, 0);
    const uint32_t zeroKey[4] = {0, 0, 0, 0};
    xxteaEncryptWords(key.data(), key.size(), zeroKey);
    // The division rounds down, so one to three bytes left over at the end stay unscrambled. Word
    // 0 is the length field, so that is scrambled too.
    const size_t words = (file.size() - 12) / 4;
    size_t keyIndex = 0;
    for (size_t i = 0; i < words; i = (i < 512 ? i + 1 : i + 64))
    {
        for (int b = 0; b < 4; ++b)
        {
            // Taking the key word from its low byte up gives the same file on any host: 0x95F77AF0
            // is applied to bytes 12 to 15 as F0, 7A, F7, 95.
            file[12 + i * 4 + b] ^= static_cast<char>(key[keyIndex] >> (8 * b));
        }
        // The index counts scrambled words, not positions: word 576 follows word 512 and uses key
        // word 513. It is back at 0 for word 512 + 512 * 64 = 33280.
        keyIndex = (keyIndex + 1) % key.size();
    }
    return file;
}

std::string unpack(const std::string& file)
{
    const ByteBuffer out = inflateContainerData(bytesOf(file), file.size());
    if (out.empty())
    {
        // A refusal must hand back no allocation at all, not just a length of zero.
        EXPECT_EQ(out.data(), nullptr);
        return kFailed;
    }
    return std::string(out.chars(), out.size());
}

} // namespace

TEST(Xxtea, MatchesKnownVectors)
{
    uint32_t pair[2] = {0, 0};
    const uint32_t zeroKey[4] = {0, 0, 0, 0};
    xxteaEncryptWords(pair, 2, zeroKey);
    EXPECT_EQ(pair[0], 0x053704ABu);
    EXPECT_EQ(pair[1], 0x575D8C80u);

    uint32_t other[2] = {1, 2};
    const uint32_t key[4] = {0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10};
    xxteaEncryptWords(other, 2, key);
    EXPECT_EQ(other[0], 0xAFE4F92Du);
    EXPECT_EQ(other[1], 0xD0D34D66u);

    // The key stream of scrambled packed files.
    std::vector<uint32_t> stream(1024, 0);
    xxteaEncryptWords(stream.data(), stream.size(), zeroKey);
    EXPECT_EQ(stream[0], 0x95F77AF0u);
    EXPECT_EQ(stream[1], 0x8DA3B9DCu);
    EXPECT_EQ(stream[511], 0xEF3544FDu);
    EXPECT_EQ(stream[1023], 0xA6821A2Fu);
}

TEST(ContainerFile, HeaderTable)
{
    const std::string content = sampleText(5000);
    const std::string body = deflateBytes(content);
    const uint32_t size = static_cast<uint32_t>(content.size());
    struct Case
    {
        const char* name;
        std::string file;
        bool ok;
    };
    // The length must match the inflated size exactly, so one more or one less fails, and 0 fails
    // even with a valid empty stream. The version 1 file is scrambled correctly, and its version
    // field lies before byte 12 and stays readable, so the version is what gets it refused. The
    // last row keeps 15 bytes, one short of a header.
    const Case cases[] = {
        {"plain version 0", makeContainer("CCZ!", 0, content), true},
        {"plain version 2", makeContainer("CCZ!", 2, content), true},
        {"plain version 3", makeContainer("CCZ!", 3, content), false},
        {"SGZ prefix", makeContainer("SGZ!", 1, content), true},
        {"compression type 1", makeContainer("CCZ!", 1, 0, size, body), false},
        {"unknown fourth byte", makeContainer("CCZx", 0, content), false},
        {"unknown prefix", makeContainer("CCX!", 0, content), false},
        {"scrambled version 1", scramble(makeContainer("CCZp", 1, content)), false},
        {"length above the content", makeContainer("CCZ!", 0, 0, size + 1, body), false},
        {"length below the content", makeContainer("CCZ!", 0, 0, size - 1, body), false},
        {"length 0", makeContainer("CCZ!", 0, 0, 0, deflateBytes("")), false},
        {"length above the cap", makeContainer("CCZ!", 0, 0, 0xFFFFFFFFu, body), false},
        {"body cut short", makeContainer("CCZ!", 0, 0, size, body.substr(0, 40)), false},
        {"no body", makeContainer("CCZ!", 0, 0, size, ""), false},
        {"header cut short", makeContainer("CCZ!", 0, content).substr(0, 15), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unpack(c.file), c.ok ? content : kFailed);
    }
    EXPECT_TRUE(inflateContainerData(nullptr, 100).empty());
}

TEST(ContainerFile, UnscramblesScrambledFiles)
{
    // Large enough that the key stream wraps: 512 + 64 * 1024 words of body and more.
    const std::string big = randomBytes(300000, 5);
    // Ends within the first 512 words, so the 64-word step is never reached.
    const std::string small = "tiny";
    for (const std::string* content : {&big, &small})
    {
        SCOPED_TRACE(content->size());
        const std::string plain = makeContainer("CCZp", 0, *content);
        EXPECT_EQ(unpack(scramble(plain)), *content);
        // The first key word is not zero, so unscrambling a plain file would spoil its length
        // field.
        EXPECT_EQ(unpack(plain), kFailed) << "an unscrambled body under the 'p' signature";
    }
}

TEST(ContainerFile, ReadsFiles)
{
    const std::string content = sampleText(70000);
    for (const std::string& packed :
         {makeContainer("CCZ!", 0, content), scramble(makeContainer("CCZp", 0, content))})
    {
        // The file is removed at the end of each pass, so the reading has to happen inside the
        // loop.
        ScratchFile file(packed, ".sgz");
        const ByteBuffer out = inflateContainerFile(file.path());
        EXPECT_EQ(std::string(out.chars(), out.size()), content);
    }

    ScratchFile empty("", ".sgz");
    EXPECT_TRUE(inflateContainerFile(empty.path()).empty());
    EXPECT_TRUE(inflateContainerFile("/nonexistent/engine2d/file.sgz").empty());
    EXPECT_TRUE(inflateContainerFile(nullptr).empty());
}
