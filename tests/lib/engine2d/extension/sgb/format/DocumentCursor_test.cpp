/*
 * Feeds short byte sequences to DocumentCursor and checks what it reads, where it stops and what
 * it logs. Integers are bit codes: n zero bits, a marker bit, then n more bits, taken from the low
 * end of each byte; the value is that binary number less one. reset() ties the cursor to a buffer
 * and to a name that appears in its log lines, and a failure lasts until the next reset().
 * readStringTable() collects the strings that readStringRef() later picks by index.
 */
#include "extension/sgb/format/DocumentCursor.h"

#include "support/LogLines.h"
#include "sgbwriter/SgbEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using engine2d::extension::sgb::DocumentCursor;

namespace
{

using Bytes = std::vector<uint8_t>;

// The search resumes one character after a hit, so overlapping hits would count too.
size_t countLines(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    {
        ++count;
    }
    return count;
}

// Runs the callback on a fresh encoder, so a case can be given as the values it holds instead of
// their bytes.
Bytes encoded(const std::function<void(sgbwriter::SgbEncoder&)>& write)
{
    sgbwriter::SgbEncoder encoder;
    write(encoder);
    return encoder.bytes();
}

} // namespace

// Each corruption fails the cursor with one log line that names it, never reads past the data,
// and leaves the cursor failed: later reads give nothing and log nothing more.
TEST(DocumentCursor, RefusesCorruptDataWithOneLogLine)
{
    using Read = std::function<void(DocumentCursor&)>;
    const Read readUnsigned = [](DocumentCursor& cursor) { cursor.readCompactUnsigned(); };
    // References index the table, so the table is read first. If the table fails, the reference
    // read after it must not log a second line.
    const Read readTableThenRef = [](DocumentCursor& cursor) {
        cursor.readStringTable();
        cursor.readStringRef();
    };
    struct Case { const char* name; Bytes bytes; Read read; const char* message; };
    // Up to 32 leading zero bits are legal, so the 33rd, the lowest bit of byte 4, is where the
    // first two cases fail. {0x80} holds seven zeros and the marker but lacks its seven value
    // bits. In {0x05, 0x00, 0x00} the form byte is consumed and two of the four float bytes
    // remain, hence byte 1 of 3.
    const Case cases[] = {
        {"a run of zero bytes", Bytes(64, 0x00), readUnsigned,
         "a compact integer longer than 32 bits at byte 4"},
        {"33 zero bits before the marker", {0x00, 0x00, 0x00, 0x00, 0x02, 0xFF, 0xFF, 0xFF, 0xFF},
         readUnsigned, "a compact integer longer than 32 bits at byte 4"},
        {"zero bits up to the end", {0x00, 0x00}, readUnsigned,
         "a bit-coded integer runs past the end at byte 2 of 2"},
        {"a code cut short", {0x80}, readUnsigned,
         "a bit-coded integer runs past the end at byte 1 of 1"},
        {"no data", {}, [](DocumentCursor& cursor) { cursor.readRawByte(); },
         "a raw byte runs past the end at byte 0 of 0"},
        {"a raw float cut short", {0x05, 0x00, 0x00},
         [](DocumentCursor& cursor) { cursor.readPackedFloat(); },
         "a 4-byte raw float runs past the end at byte 1 of 3"},
        {"an integer float cut short", {0x04},
         [](DocumentCursor& cursor) { cursor.readPackedFloat(); },
         "a bit-coded integer runs past the end at byte 1 of 1"},
        {"a string longer than the data", {0x00, 0x05, 0x41, 0x42},
         [](DocumentCursor& cursor) { cursor.readUTF8(); },
         "a string of 5 bytes runs past the end at byte 2 of 4"},
        {"a string length cut short", {0x00},
         [](DocumentCursor& cursor) { cursor.readUTF8(); },
         "a 2-byte string length runs past the end at byte 0 of 1"},
        {"a reference past the table",
         encoded([](sgbwriter::SgbEncoder& out) {
             // A table of one string ends at index 0, so reference 1 is the first out of range.
             out.compactUnsigned(1);
             out.string("SGNode");
             out.compactUnsigned(1);
         }),
         readTableThenRef, "string reference 1 is past the table of 1 strings"},
        {"a reference without a table", {0x01, 0x01}, readTableThenRef,
         "string reference 0 is past the table of 0 strings"},
        {"a table count the data cannot hold",
         encoded([](sgbwriter::SgbEncoder& out) {
             // The string takes 3 bytes, two for its length and one for the letter. These are the
             // bytes left when the count is checked, before any string is read.
             out.compactUnsigned(1000000);
             out.string("x");
         }),
         readTableThenRef, "string table count 1000000 needs more than the 3 bytes left"},
        {"a string cut short inside the table", {0x06, 0x00, 0x01, 0x41, 0x00, 0x09},
         readTableThenRef, "a string of 9 bytes runs past the end at byte 6 of 6"},
        {"an unknown property kind",
         encoded([](sgbwriter::SgbEncoder& out) { out.compactUnsigned(28); }),
         [](DocumentCursor& cursor) { cursor.readPropertyKind(); }, "unknown property kind 28"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new capture per case keeps the count of one line below free of earlier cases.
        LogLines log;
        DocumentCursor cursor;
        cursor.reset(c.bytes.data(), c.bytes.size(), "doc.sgbi");
        c.read(cursor);
        EXPECT_TRUE(cursor.hasFailed());
        EXPECT_TRUE(log.contains(std::string("sgbi doc.sgbi: ") + c.message)) << log.text();
        // The position may reach the end but not pass it, even when a length or count asks for
        // more.
        EXPECT_LE(cursor.getByteIndex(), c.bytes.size());

        // After a failure, reads return the zero or empty value of their type and even an explicit
        // fail() is silent. A caller can thus read on and check hasFailed() once.
        EXPECT_EQ(cursor.readCompactUnsigned(), 0u);
        EXPECT_EQ(cursor.readPackedFloat(), 0.0f);
        EXPECT_EQ(cursor.readUTF8(), "");
        EXPECT_EQ(cursor.readStringRef(), "");
        EXPECT_EQ(cursor.readCount("more"), 0u);
        cursor.fail("a later failure");
        EXPECT_EQ(countLines(log.text(), "sgbi doc.sgbi:"), 1u) << log.text();
    }
}

// The second argument of readCount() is the least number of bytes an item takes. Three items of 2
// bytes need 6, more than the 3 left, so the count comes back as 0. This keeps a corrupt count
// from driving a long loop or a large allocation.
TEST(DocumentCursor, CountsMustFitTheBytesLeft)
{
    // A count of 3 and three bytes after it: they fit at one byte each, not at two.
    const Bytes bytes = {0x04, 0x01, 0x01, 0x01};
    DocumentCursor cursor;
    cursor.reset(bytes.data(), bytes.size(), "doc");
    EXPECT_EQ(cursor.readCount("items"), 3u);
    EXPECT_FALSE(cursor.hasFailed());
    cursor.reset(bytes.data(), bytes.size(), "doc");
    LogLines log;
    EXPECT_EQ(cursor.readCount("items", 2), 0u);
    EXPECT_TRUE(log.contains("items count 3 needs more than the 3 bytes left"));
}

TEST(DocumentCursor, ResetStartsAFreshDocument)
{
    // 0x06 codes a count of 2; "A" and "B" follow, each behind a two-byte length.
    const Bytes first = {0x06, 0x00, 0x01, 0x41, 0x00, 0x01, 0x42};
    DocumentCursor cursor;
    cursor.reset(first.data(), first.size(), "first");
    cursor.readStringTable();
    ASSERT_EQ(cursor.getStringTable().size(), 2u);
    cursor.readRawByte(); // past the end: fails

    // The next document sees neither the old strings nor the old failure.
    const Bytes second = {0x02, 0x01};
    cursor.reset(second.data(), second.size(), "second");
    EXPECT_FALSE(cursor.hasFailed());
    EXPECT_TRUE(cursor.getStringTable().empty());
    LogLines log;
    // 0x02 codes reference 1, which would have found "B" if the first table had survived.
    EXPECT_EQ(cursor.readStringRef(), "");
    EXPECT_TRUE(log.contains("sgbi second: string reference 1 is past the table of 0 strings"));
}

TEST(DocumentCursor, ReadsBitsLeastSignificantFirstAndAligns)
{
    // 0x05 is 101 in binary, read from the low end as 1, 0, 1. Aligning then drops the five unread
    // bits of that byte.
    const Bytes bytes = {0x05, 0xAA};
    DocumentCursor cursor;
    cursor.reset(bytes.data(), bytes.size(), "bits");
    EXPECT_TRUE(cursor.readBit());
    EXPECT_FALSE(cursor.readBit());
    EXPECT_TRUE(cursor.readBit());
    EXPECT_EQ(cursor.getBitIndex(), 3);
    cursor.alignToByte();
    EXPECT_EQ(cursor.getByteIndex(), 1u);
    EXPECT_EQ(cursor.getBitIndex(), 0);
    cursor.alignToByte(); // already aligned: stays
    // Had the second alignment moved on, 0xAA would have been skipped.
    EXPECT_EQ(cursor.readRawByte(), 0xAA);
    EXPECT_FALSE(cursor.hasFailed());
}
