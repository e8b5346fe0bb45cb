// The kit's cipher, Base64 and digest, checked against known vectors and against the envelope
// tool written apart from the kit.
#include "kitserver/kit_envelope.h"
#include "platformkit/crypto/kit_crypto.h"
#include "KitTest.h"

#include <gtest/gtest.h>

namespace platformkit_test
{
namespace
{

TEST(KitCrypto, Aes128EcbMatchesTheStandardVector)
{
    // FIPS-197 appendix C.1: one block, then PKCS#7 adds a full block of padding.
    const std::string key("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 16);
    const std::string plain("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff", 16);
    const std::optional<std::string> cipher = transformData(kKitCipherEncrypt, plain, key);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 32u);
    EXPECT_EQ(cipher->substr(0, 16),
              std::string("\x69\xc4\xe0\xd8\x6a\x7b\x04\x30\xd8\xcd\xb7\x80\x70\xb4\xc5\x5a", 16));
    EXPECT_EQ(transformData(kKitCipherDecrypt, *cipher, key), plain);

    // An empty text is one block of padding; a broken padding does not decipher.
    EXPECT_EQ(transformData(kKitCipherEncrypt, "", key)->size(), 16u);
    EXPECT_FALSE(transformData(kKitCipherDecrypt, cipher->substr(0, 16), key));
}

TEST(KitCrypto, Base64DecodingIsStrict)
{
    struct Case
    {
        const char* text;
        std::optional<std::string> bytes;
    };
    const Case cases[] = {
        {"", std::string()},
        {"TWE=", std::string("Ma")},
        {"TWFu", std::string("Man")},
        {"TQ==", std::string("M")},
        {"TWE", std::nullopt},      // padding missing
        {"TW=u", std::nullopt},     // "=" inside
        {"TWFu\n", std::nullopt},   // line break
        {"T===", std::nullopt},
        {"TW*u", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decodeBase64(c.text), c.bytes);
    }
    EXPECT_EQ(encodeBase64("Man"), "TWFu");
}

TEST(KitCrypto, Md5IsLowerCaseHexUpToTheFirstZeroByte)
{
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5Hex(std::string("abc\0def", 7)), "900150983cd24fb0d6963f7d28e17f72");
}

class EncryptionHelperTest : public KitTest
{
};

TEST_F(EncryptionHelperTest, KeyIsTheLastSixteenCharactersOfTheAppKey)
{
    EXPECT_FALSE(TQAEncryptionHelper::sharedInstance().fetchAESKey());
    TQAPlatformInfoCenter::sharedInstance().TQAAppKey = "short";
    EXPECT_FALSE(TQAEncryptionHelper::sharedInstance().fetchAESKey());
    TQAPlatformInfoCenter::sharedInstance().TQAAppKey = kKitAppKey;
    EXPECT_EQ(TQAEncryptionHelper::sharedInstance().fetchAESKey(), "1a2b3c4d5e6f7a8b");
    // Fixed for the process once derived.
    TQAPlatformInfoCenter::sharedInstance().TQAAppKey = "ffffffffffffffff";
    EXPECT_EQ(TQAEncryptionHelper::sharedInstance().fetchAESKey(), "1a2b3c4d5e6f7a8b");

    TQAEncryptionHelper::sharedInstance().reset();
    EXPECT_EQ(TQAEncryptionHelper::sharedInstance().fetchAESKey(), "ffffffffffffffff");
}

TEST_F(EncryptionHelperTest, KitAndEnvelopeToolReadEachOther)
{
    configureKeys();
    TQAEncryptionHelper& helper = TQAEncryptionHelper::sharedInstance();
    const std::string texts[] = {"", "{}", R"({"name":"玩家","note":"a\"b"})",
                                 std::string(1000, 'x')};
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text.substr(0, 20));
        const std::optional<std::string> sealed = kittool::sealEnvelope(text, kKitAppKey);
        ASSERT_TRUE(sealed);
        EXPECT_EQ(helper.decryptContent(*sealed), text);
        const std::optional<std::string> cipher = helper.encryptStringToData(text);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(encodeBase64(*cipher), *sealed);
        EXPECT_EQ(kittool::openEnvelope(encodeBase64(*cipher), kKitAppKey), text);
    }
    // Another key's envelope does not open (its padding breaks), nor does plain text.
    EXPECT_FALSE(helper.decryptContent(*kittool::sealEnvelope("{}", "ffffffffffffffffffffffffffffffff")));
    EXPECT_FALSE(helper.decryptResponseData("{\"code\":0}"));
}

} // namespace
} // namespace platformkit_test
