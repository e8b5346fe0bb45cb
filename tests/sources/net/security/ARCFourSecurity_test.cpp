/*
 * Checks the ARCFour cipher in three ways: against published key and cipher text pairs, against
 * OpenSSL over random data, and against itself through equal keys and clones. Each case sets the
 * key with SetParameter before the first Update. Update enciphers the buffer in place and moves
 * the key stream on, so the order and the total length of the calls matter.
 */
#include "net/security/ARCFourSecurity.h"

#include "hex_bytes.h"
#include "openssl_oracle.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace GNET
{
namespace
{

Octets randomBytes(std::mt19937& random, size_t size)
{
    Octets octets(size);
    octets.resize(size);
    unsigned char* bytes = static_cast<unsigned char*>(octets.begin());
    for (size_t i = 0; i < size; ++i)
    {
        bytes[i] = static_cast<unsigned char>(random());
    }
    return octets;
}

TEST(ARCFourSecurity, PublishedVectors)
{
    struct Case
    {
        Octets key;
        Octets plain;
        const char* cipher;
    };
    const Case cases[] = {
        {textOctets("Key"), textOctets("Plaintext"), "BB F3 16 E8 D9 40 AF 0A D3"},
        {textOctets("Wiki"), textOctets("pedia"), "10 21 BF 04 20"},
        {textOctets("Secret"), textOctets("Attack at dawn"),
         "45 A0 1F 64 5F C3 5B 38 35 52 54 4B 9B F5"},
        // The first key-stream bytes of a 128-bit key: no bytes are discarded.
        {hexBytes("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10"),
         hexBytes("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"),
         "9A C7 CC 9A 60 9D 1E F7 B2 93 28 99 CD E4 1B 97"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cipher);
        ARCFourSecurity cipher;
        cipher.SetParameter(c.key);
        Octets data(c.plain);
        EXPECT_EQ(hexText(cipher.Update(data)), c.cipher);
    }
}

TEST(ARCFourSecurity, MatchesOpenSSLAcrossUpdates)
{
    std::mt19937 random(11);
    // The sizes reach both sides of the 256-byte cipher state. A 300-byte key has more bytes than
    // the key schedule takes in, a shorter one is repeated.
    for (size_t keySize : {1, 5, 16, 255, 256, 300})
    {
        SCOPED_TRACE(keySize);
        const Octets key = randomBytes(random, keySize);
        const Octets plain = randomBytes(random, 5000);
        ARCFourSecurity cipher;
        cipher.SetParameter(key);
        // The stream runs on across calls of any size.
        Octets out;
        size_t offset = 0;
        // The chunks must add up to the 5000 bytes of plain text: 0 + 1 + 7 + 100 + 892 + 4000.
        // The empty one must not move the stream.
        for (size_t chunk : {0, 1, 7, 100, 892, 4000})
        {
            Octets piece(static_cast<const unsigned char*>(plain.begin()) + offset, chunk);
            cipher.Update(piece);
            out.insert(out.end(), piece.begin(), piece.size());
            offset += chunk;
        }
        EXPECT_EQ(out, oracle::rc4(key, plain));
    }
}

TEST(ARCFourSecurity, EqualKeysEqualStreamsAndClonesContinue)
{
    ARCFourSecurity first;
    ARCFourSecurity second;
    first.SetParameter(textOctets("session key 0123"));
    second.SetParameter(textOctets("session key 0123"));
    Octets a("abcdefgh", 8);
    Octets b("abcdefgh", 8);
    EXPECT_EQ(first.Update(a), second.Update(b));

    // The clone is taken after 8 bytes have been enciphered, so it has to copy the stream position
    // and not just the key.
    Security::Pointer clone(first.Clone());
    Octets fromOriginal("12345678", 8);
    Octets fromClone("12345678", 8);
    first.Update(fromOriginal);
    clone->Update(fromClone);
    EXPECT_EQ(fromOriginal, fromClone);
    // Without this check, two ciphers that left their input unchanged would pass as equal.
    EXPECT_NE(fromOriginal, Octets("12345678", 8));

    // An empty key is refused with an exception.
    EXPECT_THROW(first.SetParameter(Octets()), Security::Exception);
}

} // namespace
} // namespace GNET
