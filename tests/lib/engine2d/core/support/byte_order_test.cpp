/*
 * Checks one eight-byte pattern against the byte-order readers and writers: the forms that take a
 * width run through a table of widths 1, 2, 3, 4 and 8, then the fixed-width forms work on the
 * same bytes.
 */
#include "core/support/byte_order.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using namespace engine2d;

TEST(ByteOrder, ReadsAndWritesEachWidthInBothOrders)
{
    // The first and last bytes have their top bit set, so a reader that sign-extends a byte gives
    // a wrong value.
    const unsigned char bytes[8] = {0x81, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xF8};
    struct Case
    {
        size_t width;
        uint64_t bigEndian;
        uint64_t littleEndian;
    };
    const Case cases[] = {
        {1, 0x81, 0x81},
        {2, 0x8102, 0x0281},
        {3, 0x810203, 0x030281},
        {4, 0x81020304, 0x04030281},
        {8, 0x81020304050607F8, 0xF807060504030281},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(readBigEndian(bytes, c.width), c.bigEndian);
        EXPECT_EQ(readLittleEndian(bytes, c.width), c.littleEndian);

        // Writes take the low bytes only and touch nothing past the width.
        unsigned char written[9];
        std::memset(written, 0xEE, sizeof written);
        // The mask fills the bits above the width: for width 2 the value is 0xFFFFFFFFFFFF8102 and
        // 81 02 must come out. The shift is split because width 8 would need a shift by 64, which
        // is undefined.
        writeBigEndian(written, c.bigEndian | (~uint64_t{0} << (8 * c.width - 1) << 1), c.width);
        EXPECT_EQ(std::memcmp(written, bytes, c.width), 0);
        EXPECT_EQ(written[c.width], 0xEE);
        std::memset(written, 0xEE, sizeof written);
        writeLittleEndian(written, c.littleEndian, c.width);
        EXPECT_EQ(std::memcmp(written, bytes, c.width), 0);
        EXPECT_EQ(written[c.width], 0xEE);
    }
    EXPECT_EQ(readBigEndian16(bytes), 0x8102);
    EXPECT_EQ(readBigEndian32(bytes), 0x81020304u);
    EXPECT_EQ(readLittleEndian32(bytes + 4), 0xF8070605u);
    EXPECT_EQ(readLittleEndian64(bytes), 0xF807060504030281u);
    unsigned char written[8];
    writeLittleEndian64(written, 0xF807060504030281u);
    EXPECT_EQ(std::memcmp(written, bytes, sizeof written), 0);
}
