/*
 * Checks the MD5, SHA-1 and HMAC-MD5 digests against published values and against OpenSSL, and
 * checks how clones and repeated finals behave. Messages pass through digestInPieces, which calls
 * Update several times and Final once, so the buffering between calls is tested along with the
 * digest itself. Each hash object serves one message, because nothing here resets the progress it
 * has made.
 */
#include "net/security/HMAC_MD5Hash.h"
#include "net/security/MD5Hash.h"
#include "net/security/SHA1Hash.h"

#include "hex_bytes.h"
#include "openssl_oracle.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

namespace GNET
{
namespace
{

// Drops the spaces that hexText puts between bytes and lowers the letters, so that the result can
// be compared with digests in their usual printed form.
std::string lowerHex(const Octets& octets)
{
    std::string hex;
    for (char c : hexText(octets))
    {
        if (c != ' ')
        {
            hex += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return hex;
}

// Absorbs the message in uneven pieces, across block boundaries, then takes the value.
Octets digestInPieces(Security& hash, const Octets& message)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(message.begin());
    size_t offset = 0;
    // Pieces grow as 1, 4, 13, 40, 121 and so on, and the last is cut to what is left. A 56-byte
    // message goes in as 1, 4, 13 and 38 bytes. An empty message gets no Update at all, just
    // Final.
    size_t piece = 1;
    while (offset < message.size())
    {
        const size_t size = std::min(piece, message.size() - offset);
        Octets part(bytes + offset, size);
        hash.Update(part);
        offset += size;
        piece = piece * 3 + 1;
    }
    // Final has to replace what the buffer holds. If the old content were kept or absorbed, the
    // expected values would not match.
    Octets value("ignored", 7);
    return hash.Final(value);
}

TEST(Digests, PublishedVectors)
{
    const std::string million(1000000, 'a');
    struct Case
    {
        const char* name;
        uint32_t type;
        Octets message;
        const char* value;
    };
    const Case cases[] = {
        {"MD5 empty", Security::kMD5Hash, Octets(), "d41d8cd98f00b204e9800998ecf8427e"},
        {"MD5 abc", Security::kMD5Hash, textOctets("abc"), "900150983cd24fb0d6963f7d28e17f72"},
        {"MD5 a million a", Security::kMD5Hash, textOctets(million),
         "7707d6ae4e027c70eea2a935c2296f21"},
        {"SHA-1 abc", Security::kSHA1Hash, textOctets("abc"),
         "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"SHA-1 two blocks", Security::kSHA1Hash,
         textOctets("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"SHA-1 a million a", Security::kSHA1Hash, textOctets(million),
         "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The object comes from the factory, so this also checks that the type number leads to the
        // right digest.
        Security::Pointer hash(Security::Create(c.type));
        ASSERT_TRUE(hash);
        EXPECT_EQ(lowerHex(digestInPieces(*hash, c.message)), c.value);
    }
}

TEST(Digests, HmacMd5PublishedVectors)
{
    struct Case
    {
        const char* name;
        Octets key;
        Octets message;
        const char* value;
    };
    const Case cases[] = {
        {"16-byte key", textOctets(std::string(16, '\x0b')), textOctets("Hi There"),
         "9294727a3638bb1c13f48ef8158bfc9d"},
        {"short key", textOctets("Jefe"), textOctets("what do ya want for nothing?"),
         "750c783e6ab0b503eaa86e310a5db738"},
        {"binary message", textOctets(std::string(16, '\xaa')), textOctets(std::string(50, '\xdd')),
         "56be34521d144c88dbb8c733f0e8b3f6"},
        {"key longer than a block", textOctets(std::string(80, '\xaa')),
         textOctets("Test Using Larger Than Block-Size Key - Hash Key First"),
         "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HMAC_MD5Hash hash;
        // The key has to be set before any of the message is absorbed, since HMAC hashes a block
        // made from the key first.
        hash.SetParameter(c.key);
        EXPECT_EQ(lowerHex(digestInPieces(hash, c.message)), c.value);
    }
}

TEST(Digests, MatchOpenSSL)
{
    std::mt19937 random(5);
    // The sizes lie around the 64-byte block. Padding takes at least 9 bytes, one marker and an
    // 8-byte length, so 55 bytes still fit in one block and 56 need a second; 119 and 120 repeat
    // this one block later.
    for (size_t size : {0, 1, 55, 56, 63, 64, 65, 119, 120, 1000})
    {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (char& b : bytes)
        {
            b = static_cast<char>(random());
        }
        const Octets message = textOctets(bytes);
        // The key length is the message size modulo 90: empty for 0, exactly one block for 64, and
        // 65 for 65, where HMAC hashes the key first. A size of 1000 gives 10 bytes.
        const Octets key = textOctets(bytes.substr(0, size % 90));

        MD5Hash md5;
        SHA1Hash sha1;
        HMAC_MD5Hash hmac;
        hmac.SetParameter(key);
        EXPECT_EQ(digestInPieces(md5, message), oracle::md5(message));
        EXPECT_EQ(digestInPieces(sha1, message), oracle::sha1(message));
        EXPECT_EQ(digestInPieces(hmac, message), oracle::hmacMd5(key, message));
    }
}

TEST(Digests, ClonesCarryTheProgressAndFinalKeepsIt)
{
    // Each maker returns a new object that the caller owns; the loop hands it to a
    // Security::Pointer at once.
    const std::function<Security*()> makers[] = {
        [] { return new MD5Hash(); },
        [] { return new SHA1Hash(); },
        [] {
            HMAC_MD5Hash* hash = new HMAC_MD5Hash();
            hash->SetParameter(Octets("k", 1));
            return hash;
        },
    };
    for (const auto& make : makers)
    {
        Security::Pointer hash(make());
        SCOPED_TRACE(hash->GetType());
        // 100 bytes are one full block and 36 bytes left over, so the clone has to copy both the
        // running state and the partly filled buffer.
        Octets head(std::string(100, 'x').data(), 100);
        hash->Update(head);
        Security::Pointer clone(hash->Clone());
        Octets tail("tail", 4);
        hash->Update(tail);
        clone->Update(tail);
        Octets first;
        Octets second;
        Octets fromClone;
        hash->Final(first);
        // The second Final on the same object must give the same value, so Final may not pad or
        // advance the stored state.
        hash->Final(second);
        clone->Final(fromClone);
        EXPECT_EQ(first, fromClone);
        EXPECT_EQ(first, second);
        EXPECT_EQ(tail, Octets("tail", 4)) << "digests absorb without changing the bytes";
    }
}

} // namespace
} // namespace GNET
