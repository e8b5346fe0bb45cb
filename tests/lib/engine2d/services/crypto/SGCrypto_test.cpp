/*
 * Checks the AES-256, XXTEA, Base64 and MD5 helpers with known answers, round trips and input they
 * must refuse. An empty optional stands for a refusal, while the raw cryptAES256 call returns
 * length 0. Keys, texts and results travel as std::string and may hold zero bytes, so the tests
 * build them with explicit lengths where a literal would be cut short.
 */
#include "services/crypto/SGCrypto.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

using engine2d::extra::SGCrypto;

namespace
{

// Reads two digits per byte, so "603d" gives 0x60 and 0x3d. A last odd digit is dropped, and text
// that doesn't start with a hex digit makes std::stoi throw.
std::string fromHex(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
    {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

} // namespace

TEST(SGCrypto, AES256MatchesPublishedVectorAndPadsKeys)
{
    EXPECT_EQ(SGCrypto::getAES256KeyLength(), 32);

    // ECB-AES256 known answer; the second block is the PKCS#7 padding block.
    const std::string key =
        fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::string plain = fromHex("6bc1bee22e409f96e93d7e117393172a");
    const auto cipher = SGCrypto::encryptAES256(plain, key);
    ASSERT_TRUE(cipher.has_value());
    // A full 16-byte block still gets a whole block of padding, so the result has 32 bytes.
    ASSERT_EQ(cipher->size(), 32u);
    EXPECT_EQ(cipher->substr(0, 16), fromHex("f3eed1bdb5d2a03c064b5a7e3db181f8"));
    EXPECT_EQ(SGCrypto::decryptAES256(*cipher, key), plain);

    // Short keys are zero-padded, long ones cut to 32 bytes.
    const std::string shortKey = "0123456789";
    // The key has 10 characters, and 22 zeros bring it to 32.
    EXPECT_EQ(SGCrypto::encryptAES256("data", shortKey),
              SGCrypto::encryptAES256("data", shortKey + std::string(22, '\0')));
    EXPECT_EQ(SGCrypto::encryptAES256("data", key),
              SGCrypto::encryptAES256("data", key + "ignored tail"));

    EXPECT_FALSE(SGCrypto::decryptAES256(*cipher, "wrong key").has_value());
    // The text has 11 bytes, and AES data must come in whole blocks of 16.
    EXPECT_FALSE(SGCrypto::decryptAES256("not a block", key).has_value());
}

TEST(SGCrypto, AESRefusesTooSmallBuffer)
{
    // As large as the input but without room for the padding block; the call must report 0 rather
    // than write past the end.
    unsigned char output[16];
    const unsigned char key[32] = {};
    const unsigned char input[16] = {};
    // 16 bytes encrypt to 32: the buffer must hold 33.
    EXPECT_EQ(SGCrypto::cryptAES256(SGCrypto::kOperationEncrypt, input, 16, output,
                                    sizeof(output), key, 32),
              0u);
}

TEST(SGCrypto, XXTEALengthsAndRoundTrip)
{
    const auto five = SGCrypto::encryptXXTEA("hello", "key");
    ASSERT_TRUE(five.has_value());
    // The five bytes are filled up to 8, and a 4-byte word for the length follows, which makes 12.
    EXPECT_EQ(five->size(), 12u);
    EXPECT_EQ(SGCrypto::decryptXXTEA(*five, "key"), "hello");
    // Keys are padded to 16 bytes and only their first 16 bytes count.
    EXPECT_EQ(SGCrypto::decryptXXTEA(*five, std::string("key") + std::string(13, '\0')), "hello");
    EXPECT_EQ(SGCrypto::encryptXXTEA("hello", "0123456789abcdef"),
              SGCrypto::encryptXXTEA("hello", "0123456789abcdefXYZ"));

    // Empty input leaves only the length word, which is zero. XXTEA needs at least two words, so
    // it stays unencrypted, and the next check shows that it doesn't decrypt back to an empty
    // string.
    EXPECT_EQ(SGCrypto::encryptXXTEA("", "key"), std::string(4, '\0'));
    EXPECT_FALSE(SGCrypto::decryptXXTEA(std::string(4, '\0'), "key").has_value());
    EXPECT_FALSE(SGCrypto::decryptXXTEA("abc", "key").has_value());
    EXPECT_FALSE(SGCrypto::decryptXXTEA(*five, "other key").has_value());

    // The length of 22 keeps the zero bytes at both ends. It is no multiple of 4, so the round
    // trip also depends on the stored length.
    const std::string binary("\0\x01\xff zero bytes inside\0", 22);
    EXPECT_EQ(SGCrypto::decryptXXTEA(*SGCrypto::encryptXXTEA(binary, "k"), "k"), binary);
}

TEST(SGCrypto, Base64EncodesWithTerminatingZero)
{
    struct Case
    {
        const char* input;
        const char* text;
    };
    // The inputs leave zero, one or two bytes after the last group of three, which gives no, two
    // or one "=" at the end.
    const Case cases[] = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},     {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input);
        const auto encoded = SGCrypto::encodeBase64(c.input);
        ASSERT_TRUE(encoded.has_value());
        // The zero counts in the string's size: "f" encodes to 5 bytes, not 4.
        EXPECT_EQ(*encoded, std::string(c.text) + '\0');
        // Empty input is left out, because decoding a text without data gives no value.
        if (*c.input != 0)
        {
            EXPECT_EQ(SGCrypto::decodeBase64(*encoded), c.input);
        }
    }
}

TEST(SGCrypto, Base64DecodeStopsAtFirstForeignCharacter)
{
    struct Case
    {
        const char* text;
        bool hasValue;
        std::string bytes;
    };
    // In the first case "Z" and "m" carry 12 bits: the first 8 make "f" and the other 4 are
    // dropped. A lone "Z" has 6 bits, too few for a byte.
    const Case cases[] = {
        {"Zm=9v", true, "f"},       // "=" after two characters: one byte
        {"Zm9v\nYmFy", true, "foo"}, // a line break ends the input
        {"Z", false, ""},           // one character decodes to nothing
        {"", false, ""},
        {"!Zm9v", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const auto decoded = SGCrypto::decodeBase64(c.text);
        ASSERT_EQ(decoded.has_value(), c.hasValue);
        if (c.hasValue)
        {
            EXPECT_EQ(*decoded, c.bytes);
        }
    }
}

TEST(SGCrypto, MD5DigestsUpToFirstZeroByte)
{
    EXPECT_EQ(SGCrypto::MD5("", false), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(SGCrypto::MD5("abc", false), "900150983cd24fb0d6963f7d28e17f72");
    // The length of 7 puts the inner zero and "def" into the string, yet they don't change the
    // digest.
    EXPECT_EQ(SGCrypto::MD5(std::string("abc\0def", 7), false), SGCrypto::MD5("abc", false));
    const std::string raw = SGCrypto::MD5("abc", true);
    ASSERT_EQ(raw.size(), 16u);
    // The cast is needed where char is signed, since 0x90 would then compare as a negative number.
    EXPECT_EQ(static_cast<unsigned char>(raw[0]), 0x90);
}

TEST(SGCrypto, MD5FileReadsWholeFile)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "sgcrypto_md5file_test.bin";
    // 3000 bytes: more than two read blocks.
    const std::string content(3000, 'a');
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(content.data(), 1, content.size(), file);
        // Closing flushes the buffered bytes, so the whole content is on disk before MD5File opens
        // the path.
        std::fclose(file);
    }
    EXPECT_EQ(SGCrypto::MD5File(path.string()), SGCrypto::MD5(content, false));
    std::filesystem::remove(path);
    // With the file gone, the same path must give no value rather than the digest of empty input.
    EXPECT_FALSE(SGCrypto::MD5File(path.string()).has_value());
}
