/*
 * Checks the byte stream that messages are marshalled in: the exact bytes of each written form,
 * the values read back, and the state left by a read that fails. Reads move a position through the
 * bytes, and a transaction marks a position to which a rollback can return. The later tests cover
 * how copies share bytes, when a commit drops consumed ones, and how these parts together take
 * frames out of a received stream.
 */
#include "net/OctetsStream.h"

#include "hex_bytes.h"
#include "net/CompactUINT.h"
#include "net/MarshalException.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace GNET
{
namespace
{

using Stream = Marshal::OctetsStream;

// Gives the hex text of what the callback writes into a fresh stream, so a test can compare the
// exact bytes.
std::string written(const std::function<void(Stream&)>& write)
{
    Stream stream;
    write(stream);
    return hexText(stream.octets());
}

TEST(OctetsStream, CompactUint32)
{
    struct Case
    {
        uint32_t value;
        const char* bytes;
    };
    // The values stand on both sides of each change of length. The high bits of the first byte
    // tell the form: 0 leaves 7 bits for the value, 10 leaves 14 and 110 leaves 29, while E0 is a
    // prefix before four whole bytes. So 0x3FFF becomes 0x8000 | 0x3FFF, or BF FF, and 0x4000
    // needs four bytes.
    const Case cases[] = {
        {0, "00"},
        {0x7F, "7F"},
        {0x80, "80 80"},
        {0x3FFF, "BF FF"},
        {0x4000, "C0 00 40 00"},
        {0x1FFFFFFF, "DF FF FF FF"},
        {0x20000000, "E0 20 00 00 00"},
        {0xFFFFFFFF, "E0 FF FF FF FF"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(written([&](Stream& s) { s.compact_uint32(c.value); }), c.bytes);
        Stream stream(hexBytes(c.bytes));
        // Starting at 1, a value that no case expects, shows that the read really stores its
        // result, even for 0.
        uint32_t value = 1;
        stream.uncompact_uint32(value);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(stream.remaining(), 0u);
    }
}

TEST(OctetsStream, CompactSint32)
{
    struct Case
    {
        int32_t value;
        const char* bytes;
    };
    // The bit after the length tag is the sign and the rest is the magnitude, not two's
    // complement, which leaves 6, 13 or 28 bits. So -1 is 0x40 | 1, or 41, and -64 no longer fits
    // in 6 bits and becomes 0x8000 | 0x2000 | 0x40, or A0 40. INT32_MIN has the magnitude
    // 0x80000000, which needs all four bytes after the F0 prefix.
    const Case cases[] = {
        {0, "00"},
        {63, "3F"},
        {64, "80 40"},
        {0x1FFF, "9F FF"},
        {0x2000, "C0 00 20 00"},
        {0x0FFFFFFF, "CF FF FF FF"},
        {0x10000000, "E0 10 00 00 00"},
        {INT32_MAX, "E0 7F FF FF FF"},
        {-1, "41"},
        {-63, "7F"},
        {-64, "A0 40"},
        {-8191, "BF FF"},
        {-8192, "D0 00 20 00"},
        {-0x0FFFFFFF, "DF FF FF FF"},
        {-0x10000000, "F0 10 00 00 00"},
        {INT32_MIN, "F0 80 00 00 00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(written([&](Stream& s) { s.compact_sint32(c.value); }), c.bytes);
        Stream stream(hexBytes(c.bytes));
        int32_t value = 1;
        stream.uncompact_sint32(value);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(stream.remaining(), 0u);
    }

    std::mt19937 random(7);
    Stream stream;
    std::vector<int32_t> values;
    for (int i = 0; i < 2000; ++i)
    {
        // Spread over every magnitude, not just the large ones a uniform draw favours.
        const int32_t value = static_cast<int32_t>(random()) >> (random() % 32);
        values.push_back(value);
        stream.compact_sint32(value);
    }
    // The values lie back to back in one stream, so a read that took a byte too many or too few
    // would also spoil the ones after it.
    for (int32_t expected : values)
    {
        int32_t value;
        stream.uncompact_sint32(value);
        ASSERT_EQ(value, expected);
    }
}

TEST(OctetsStream, ReadsOtherCompactForms)
{
    // Readers decide by the high bits only, so forms a writer never makes still read.
    struct Case
    {
        const char* bytes;
        uint32_t value;
    };
    // "A0 05" gives 0x2005 because an unsigned value has no sign bit: 0xA005 loses only its two
    // tag bits. FF reads like E0, as only the top three bits choose the five-byte form.
    const Case unsignedCases[] = {
        {"80 05", 5},
        {"A0 05", 0x2005},
        {"C0 00 01 00", 256},
        {"E0 00 01 00 00", 65536},
        {"FF 00 01 00 00", 65536},
    };
    for (const Case& c : unsignedCases)
    {
        SCOPED_TRACE(c.bytes);
        Stream stream(hexBytes(c.bytes));
        uint32_t value = 0;
        stream.uncompact_uint32(value);
        EXPECT_EQ(value, c.value);
    }
    // The signed reader also takes padded forms: 5 in two bytes, 5 after the E0 prefix and -5
    // after F0.
    Stream stream(hexBytes("80 05 E0 00 00 00 05 F0 00 00 00 05"));
    int32_t a = 0, b = 0, c = 0;
    stream.uncompact_sint32(a).uncompact_sint32(b).uncompact_sint32(c);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(c, -5);
}

TEST(OctetsStream, FixedWidthValuesAreBigEndian)
{
    Stream stream;
    // The casts choose the overload and with it the width written, so -2 takes one, two, four or
    // eight bytes. The float goes out as its IEEE 754 bits, 3F800000 for 1.0.
    stream << int8_t(-2) << uint8_t(0xAB) << int16_t(-2) << uint16_t(0x1234)
           << int32_t(-2) << uint32_t(0x89ABCDEF) << int64_t(-2)
           << uint64_t(0x0102030405060708) << 1.0f;
    EXPECT_EQ(hexText(stream.octets()),
              "FE AB FF FE 12 34 FF FF FF FE 89 AB CD EF FF FF FF FF FF FF FF FE "
              "01 02 03 04 05 06 07 08 3F 80 00 00");

    int8_t i8;
    uint8_t u8;
    int16_t i16;
    uint16_t u16;
    int32_t i32;
    uint32_t u32;
    int64_t i64;
    uint64_t u64;
    float f;
    stream >> i8 >> u8 >> i16 >> u16 >> i32 >> u32 >> i64 >> u64 >> f;
    EXPECT_EQ(i8, -2);
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(i32, -2);
    EXPECT_EQ(u32, 0x89ABCDEFu);
    EXPECT_EQ(i64, -2);
    EXPECT_EQ(u64, 0x0102030405060708u);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(stream.remaining(), 0u);
}

TEST(OctetsStream, FailedReadsThrowAndStayInBounds)
{
    struct Case
    {
        const char* name;
        const char* bytes;
        std::function<void(Stream&)> read;
        const char* text;
        size_t position;
    };
    // The lambdas below hold references to these targets, so they must be declared before the
    // cases and outlive them.
    uint32_t u32;
    int32_t i32;
    uint16_t u16;
    uint64_t u64;
    Octets octets;
    // The last column is where the position stands after the failure. A fixed-width read checks
    // its whole width first and so takes nothing, but a uint64 is read as two 32-bit halves and
    // keeps the first four bytes taken. Likewise a five-byte compact form has already used its
    // prefix, and octets have used their count: one byte for 05, five for E0 FF FF FF FF.
    const Case cases[] = {
        {"uint32 of 3 bytes", "01 02 03", [&](Stream& s) { s >> u32; }, "marshal::pop_byte\n", 0},
        {"uint16 at the end", "", [&](Stream& s) { s >> u16; }, "marshal::pop_byte\n", 0},
        {"uint64 of 6 bytes keeps the high word read", "01 02 03 04 05 06",
         [&](Stream& s) { s >> u64; }, "marshal::pop_byte\n", 4},
        {"compact uint at the end", "", [&](Stream& s) { s.uncompact_uint32(u32); },
         "marshal::pop_byte\n", 0},
        {"compact uint, two-byte form cut", "80", [&](Stream& s) { s.uncompact_uint32(u32); },
         "marshal::pop_byte\n", 0},
        {"compact uint, four-byte form cut", "C0 01 02",
         [&](Stream& s) { s.uncompact_uint32(u32); }, "marshal::pop_byte\n", 0},
        {"compact uint, five-byte form cut after the prefix", "E0 01 02 03",
         [&](Stream& s) { s.uncompact_uint32(u32); }, "marshal::pop_byte\n", 1},
        {"compact sint at the end", "", [&](Stream& s) { s.uncompact_sint32(i32); },
         "uncompact_sint32\n", 0},
        {"compact sint, two-byte negative cut", "A0", [&](Stream& s) { s.uncompact_sint32(i32); },
         "marshal::pop_byte\n", 0},
        {"compact sint, four-byte negative cut", "D0 00 00",
         [&](Stream& s) { s.uncompact_sint32(i32); }, "marshal::pop_byte\n", 0},
        {"compact sint, five-byte negative cut", "F0 00",
         [&](Stream& s) { s.uncompact_sint32(i32); }, "marshal::pop_byte\n", 1},
        {"octets longer than the rest", "05 61 62 63", [&](Stream& s) { s >> octets; }, "", 1},
        {"octets with a huge count", "E0 FF FF FF FF 00", [&](Stream& s) { s >> octets; }, "",
         5},
        {"raw read past the end", "61 62", [&](Stream& s) { s.unmarshal_raw(octets, 3); }, "",
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An exact-size copy, so that a read past the end is a heap overflow the sanitizer sees.
        const Octets source = hexBytes(c.bytes);
        Stream stream(Octets(source.begin(), source.size()));
        try
        {
            c.read(stream);
            ADD_FAILURE() << "no exception";
        }
        catch (const Marshal::Exception& e)
        {
            EXPECT_STREQ(e.what(), c.text);
        }
        EXPECT_EQ(stream.position(), c.position);
    }
}

TEST(OctetsStream, OctetsAndRawBytes)
{
    Stream stream;
    stream << Octets("abc", 3) << Octets();
    EXPECT_EQ(hexText(stream.octets()), "03 61 62 63 00");

    // The target starts with other contents to show that a read replaces them instead of
    // appending, also when the octets read are empty.
    Octets target("old contents", 12);
    stream >> target;
    EXPECT_EQ(target, Octets("abc", 3));
    stream >> target;
    EXPECT_EQ(target.size(), 0u);

    // A raw read has no count in the stream; the caller gives the length.
    Stream raw(hexBytes("01 02 03"));
    raw.unmarshal_raw(target, 2);
    EXPECT_EQ(target, hexBytes("01 02"));
    EXPECT_EQ(raw.remaining(), 1u);
}

TEST(OctetsStream, CopiesStartAtZeroAssignmentKeepsThePosition)
{
    Stream stream(hexBytes("01 02 03"));
    uint8_t byte;
    stream >> byte;

    // Copy construction takes the bytes but starts reading from the beginning, while assignment
    // also takes over the position, here 1 after one byte read.
    Stream copy(stream);
    EXPECT_EQ(copy.position(), 0u);
    Stream assigned;
    assigned = stream;
    EXPECT_EQ(assigned.position(), 1u);

    assigned.clear();
    EXPECT_EQ(assigned.position(), 0u);
    EXPECT_EQ(assigned.size(), 0u);
    EXPECT_EQ(stream.size(), 3u) << "clearing a copy leaves the shared bytes";
}

TEST(OctetsStream, ReadsLeaveSharedBytesShared)
{
    // A receive stream shares its bytes with the splitter's copy: a read that took a private
    // copy would cost the whole buffer on every frame header.
    const Octets shared = hexBytes("C0 00 01 00 05 61 62 63 64 65");
    Stream stream(shared);
    uint32_t size = 0;
    uint8_t byte = 0;
    Octets payload;
    // C0 00 01 00 is the four-byte form of 256; the next byte is 05, and the raw read then takes
    // "ab".
    stream.uncompact_uint32(size) >> byte;
    stream.unmarshal_raw(payload, 2);
    EXPECT_EQ(size, 256u);
    EXPECT_EQ(byte, 5u);
    EXPECT_EQ(payload, Octets("ab", 2));
    // Equal addresses, not just equal bytes, prove that the reads made no private copy.
    EXPECT_EQ(stream.octets().begin(), shared.begin());
}

TEST(OctetsStream, CommitCompactsAfter16384Bytes)
{
    // One byte on either side of the threshold: after 16383 the commit leaves the position and all
    // 16385 bytes as they are, and after 16384 it drops the consumed bytes, leaving two with the
    // position at 0.
    for (size_t consumed : {size_t(16383), size_t(16384)})
    {
        SCOPED_TRACE(consumed);
        Stream stream(Octets(std::string(consumed + 2, 'x').data(), consumed + 2));
        Octets skipped;
        stream.begin_transaction();
        stream.unmarshal_raw(skipped, consumed);
        stream.commit();
        const bool isCompacted = consumed >= Stream::kCommitThreshold;
        EXPECT_EQ(stream.position(), isCompacted ? 0u : consumed);
        EXPECT_EQ(stream.size(), isCompacted ? 2u : consumed + 2);
        EXPECT_EQ(stream.remaining(), 2u);
    }
}

TEST(OctetsStream, FrameHeadersWithTransactions)
{
    // A frame is a compact type, a compact payload size and the payload. Reading a frame out
    // of a byte stream that holds one and a half of them, as a receiver does.
    Stream frame;
    Stream payload;
    // The payload is 4 bytes for the number, 1 + 6 for the text and 1 + 2 for the octets, 14 in
    // all, hence the 0E in the header. The type 0x1234 takes two bytes, 92 34, so the frame is 17
    // bytes long.
    payload << int32_t(7) << std::string("abc") << Octets("\x01\x02", 2);
    frame.compact_uint32(0x1234).compact_uint32(static_cast<uint32_t>(payload.size()));
    frame.insert(frame.end(), payload.begin(), payload.end());
    EXPECT_EQ(hexText(frame.octets()),
              "92 34 0E 00 00 00 07 06 61 00 62 00 63 00 02 01 02");

    Stream received(frame.octets());
    // Nine bytes of the second frame are its three header bytes and six of the fourteen payload
    // bytes.
    received.insert(received.end(), frame.begin(), static_cast<const char*>(frame.begin()) + 9);

    uint32_t type = 0;
    uint32_t size = 0;
    // Each field refers to its variable, so reading into the field sets type or size.
    CompactUINT typeField(type);
    CompactUINT sizeField(size);
    received.begin_transaction();
    received >> typeField >> sizeField;
    // The size is compared with what remains before the payload is read, as a receiver must know
    // that the whole frame has arrived.
    ASSERT_LE(size, received.remaining());
    EXPECT_EQ(type, 0x1234u);
    int32_t number;
    std::string text;
    Octets octets;
    received >> number >> text >> octets;
    EXPECT_EQ(number, 7);
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(octets, Octets("\x01\x02", 2));

    // The second frame is cut inside its payload: roll back to the mark.
    received.begin_transaction();
    received >> typeField >> sizeField;
    EXPECT_GT(size, received.remaining());
    // The rollback gives back the three header bytes, so the position is again at the start of the
    // second frame, 17, and the header can be read anew once more bytes arrive.
    received.rollback();
    EXPECT_EQ(received.position(), frame.size());

    Stream empty;
    uint32_t emptyType = 5;
    empty << CompactUINT(emptyType);
    empty.compact_uint32(0);
    EXPECT_EQ(hexText(empty.octets()), "05 00") << "a frame of size 0 is its two header bytes";
}

} // namespace
} // namespace GNET
