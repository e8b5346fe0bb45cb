// The primitive encodings of StageBuilder documents, both ways: our writer must produce the
// bytes of each example and the decoder must read them back to the value.
#include "extension/sgb/format/DocumentCursor.h"
#include "extension/sgb/format/sgb_format.h"
#include "sgbwriter/SgbEncoder.h"
#include "sgbwriter/SgbiWriter.h"
#include "sgbwriter/sample_documents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using engine2d::extension::sgb::DocumentCursor;
using sgbwriter::SgbEncoder;

namespace
{

using Bytes = std::vector<uint8_t>;

// The cursor is given a pointer into bytes, so each caller keeps its vector alive while reading.
DocumentCursor cursorOver(const Bytes& bytes)
{
    DocumentCursor cursor;
    cursor.reset(bytes.data(), bytes.size(), "test");
    return cursor;
}

// Expects the decoder to have read every byte and nothing to have failed.
void expectConsumed(const DocumentCursor& cursor, const Bytes& bytes)
{
    EXPECT_FALSE(cursor.hasFailed());
    EXPECT_EQ(cursor.getByteIndex(), bytes.size());
    // Values end on a byte boundary; any other bit index would mean the last read did not align
    // after itself.
    EXPECT_EQ(cursor.getBitIndex(), 0);
}

} // namespace

// An unsigned value is stored as value + 1 in binary, preceded by one zero bit for each digit
// after the first. For 5 that is 6, or 110, so the bits are 0 0 1 1 0; filled in from the low end
// of the byte they make 0x0C. The rest of the last byte is padding, so the next value starts on a
// new byte.
TEST(SgbEncoding, CompactIntegersBothWays)
{
    // The value is 64 bits wide to hold both the largest unsigned and the smallest signed 32-bit
    // number.
    struct Case { bool isSigned; int64_t value; Bytes bytes; };
    // Signed values are first folded onto unsigned ones: n >= 0 becomes 2n and n < 0 becomes -2n -
    // 1, so 0, -1, 1, -2, 2 take the codes of 0 to 4. For -100 this gives 199, stored as 200, or
    // 11001000: seven zeros and these eight bits make 0x80, 0x09. The smallest int32 lands on
    // 0xFFFFFFFF and shares its bytes.
    const Case cases[] = {
        {false, 0, {0x01}},
        {false, 1, {0x02}},
        {false, 2, {0x06}},
        {false, 5, {0x0C}},
        {false, 127, {0x80, 0x00}},
        {false, 300, {0x00, 0x69, 0x01}},
        {false, 5, {0x0C}}, // the version byte
        // The widest code a 32-bit value needs: 32 zero bits, the marker, 32 bits.
        {false, 0xFFFFFFFF, {0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}},
        {true, 0, {0x01}},
        {true, -1, {0x02}},
        {true, 1, {0x06}},
        {true, -2, {0x04}},
        {true, 2, {0x14}},
        {true, -100, {0x80, 0x09}},
        {true, std::numeric_limits<int32_t>::min(),
         {0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}},
        {true, std::numeric_limits<int32_t>::max(),
         {0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE((c.isSigned ? "signed " : "unsigned ") + std::to_string(c.value));
        SgbEncoder encoder;
        DocumentCursor cursor = cursorOver(c.bytes);
        if (c.isSigned)
        {
            encoder.compactSigned(static_cast<int32_t>(c.value));
            EXPECT_EQ(cursor.readCompactSigned(), c.value);
        }
        else
        {
            encoder.compactUnsigned(static_cast<uint32_t>(c.value));
            EXPECT_EQ(cursor.readCompactUnsigned(), c.value);
        }
        EXPECT_EQ(encoder.bytes(), c.bytes);
        expectConsumed(cursor, c.bytes);
    }
}

TEST(SgbEncoding, PackedFloatsBothWays)
{
    // The writer picks the shortest form, so the long forms of 1.0 and 10.0 are only read.
    struct Case { const char* name; float value; Bytes bytes; bool isWritten; };
    // The first byte selects the form: 0 to 3 stand for 0, 1, -1 and 0.5, 4 is followed by a
    // signed compact integer, and 5 or more by the four bytes of a float, lowest first. So 10 is
    // 0x04 and then 0x50, 0x01, while 1.25, which is 0x3FA00000, becomes 0x05 and then 00 00 A0
    // 3F.
    const Case cases[] = {
        {"zero", 0.0f, {0x00}, true},
        {"one", 1.0f, {0x01}, true},
        {"minus one", -1.0f, {0x02}, true},
        {"half", 0.5f, {0x03}, true},
        {"whole number", 10.0f, {0x04, 0x50, 0x01}, true},
        {"negative whole number", -100.0f, {0x04, 0x80, 0x09}, true},
        {"fraction", 1.25f, {0x05, 0x00, 0x00, 0xA0, 0x3F}, true},
        {"negative zero keeps its sign", -0.0f, {0x05, 0x00, 0x00, 0x00, 0x80}, true},
        {"one as an integer", 1.0f, {0x04, 0x06}, false},
        {"ten as a raw float", 10.0f, {0x05, 0x00, 0x00, 0x20, 0x41}, false},
        {"any form above 5 is raw", 10.0f, {0xC8, 0x00, 0x00, 0x20, 0x41}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DocumentCursor cursor = cursorOver(c.bytes);
        const float read = cursor.readPackedFloat();
        EXPECT_EQ(read, c.value);
        // 0.0 and -0.0 compare equal, so the sign needs its own check. Form 0 would lose it, which
        // is why -0.0 takes the raw form.
        EXPECT_EQ(std::signbit(read), std::signbit(c.value));
        expectConsumed(cursor, c.bytes);
        if (c.isWritten)
        {
            SgbEncoder encoder;
            encoder.packedFloat(c.value);
            EXPECT_EQ(encoder.bytes(), c.bytes);
        }
    }
    // rawPackedFloat() writes the long form even where packedFloat() would find a shorter one.
    SgbEncoder raw;
    raw.rawPackedFloat(10.0f);
    EXPECT_EQ(raw.bytes(), (Bytes{0x05, 0x00, 0x00, 0x20, 0x41}));
}

TEST(SgbEncoding, StringsBothWays)
{
    struct Case { const char* name; std::string written; Bytes bytes; std::string read; };
    // A string is a two-byte length, high byte first, and then its characters. A zero among them
    // cuts the text handed back, but the cursor still passes all the counted bytes; otherwise the
    // next value would be read from the middle of the string.
    const Case cases[] = {
        {"text", "ABC", {0x00, 0x03, 0x41, 0x42, 0x43}, "ABC"},
        {"empty", "", {0x00, 0x00}, ""},
        {"a zero byte ends the text as read", std::string("A\0B", 3),
         {0x00, 0x03, 0x41, 0x00, 0x42}, "A"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SgbEncoder encoder;
        EXPECT_TRUE(encoder.string(c.written));
        EXPECT_EQ(encoder.bytes(), c.bytes);
        DocumentCursor cursor = cursorOver(c.bytes);
        EXPECT_EQ(cursor.readUTF8(), c.read);
        expectConsumed(cursor, c.bytes);
    }
    SgbEncoder tooLong;
    // A two-byte length holds at most 65535. One character more is refused before anything is
    // written, so no half string is left in the output.
    EXPECT_FALSE(tooLong.string(std::string(65536, 'x')));
    EXPECT_TRUE(tooLong.bytes().empty());
}

TEST(SgbEncoding, StringReferencesResolveThroughTheTable)
{
    SgbEncoder encoder;
    encoder.compactUnsigned(2);
    encoder.string("SGNode");
    encoder.string("position");
    // The references are written in reverse order, so a reader that merely returned the strings in
    // sequence would fail.
    encoder.compactUnsigned(1);
    encoder.compactUnsigned(0);
    const Bytes bytes = encoder.bytes();
    DocumentCursor cursor = cursorOver(bytes);
    cursor.readStringTable();
    EXPECT_EQ(cursor.getStringTable(), (std::vector<std::string>{"SGNode", "position"}));
    EXPECT_EQ(cursor.readStringRef(), "position");
    EXPECT_EQ(cursor.readStringRef(), "SGNode");
    expectConsumed(cursor, bytes);
}

TEST(SgbWriter, MinimalDocumentIsTheTwentyThreeBytes)
{
    // After the four magic bytes, 0x0C codes version 5. The string table starts with 0x02 for one
    // string, then 0x00, 0x06 for its length and the letters of "SGNode". The root record ends in
    // four zeros, each coded as 0x01.
    const Bytes expected = {0x69, 0x62, 0x67, 0x73, 0x0C, 0x00, 0x02, 0x00, 0x06, 0x53, 0x47, 0x4E,
                            0x6F, 0x64, 0x65, 0x01, 0x02, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01};
    EXPECT_EQ(sgbwriter::writeSgbi(sgbwriter::makeMinimalDocument()), expected);
    // The magic the reader checks is the one the writer wrote.
    EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + 4,
                           engine2d::extension::sgb::kMagic));

    // The version comes from the document: 4 is coded as 0x14 at index 4, right after the magic.
    sgbwriter::Document version4 = sgbwriter::makeMinimalDocument();
    version4.version = 4;
    EXPECT_EQ(sgbwriter::writeSgbi(version4).at(4), 0x14);
}

TEST(SgbWriter, WritesRecordsByKind)
{
    using sgbwriter::Field;
    using sgbwriter::Keyframe;
    // The bytes of the root record after its class name and assignment type (01 01), with one
    // track or one property; the strings are "SGNode" (0) and the name (1).
    struct Case
    {
        const char* name;
        sgbwriter::NodeRecord root;
        Bytes tail;
    };
    // Wraps one keyframe in a single track named "p" inside animation 0.
    auto track = [](uint32_t kind, Keyframe keyframe) {
        sgbwriter::NodeRecord root;
        root.className = "SGNode";
        root.animations = {{0, {{"p", kind, {keyframe}}}}};
        return root;
    };
    // The platform is written as a plain byte, not as a compact integer: 2 appears as 0x02, where
    // the compact code would be 0x06.
    auto property = [](uint32_t kind, uint8_t platform, sgbwriter::Fields value) {
        sgbwriter::NodeRecord root;
        root.className = "SGNode";
        root.properties = {{kind, "p", platform, value}};
        return root;
    };
    // The first row reads: 0x02 one animation, 0x01 its number 0, 0x02 one track, 0x02 string 1,
    // 0x0C kind 5, 0x02 one keyframe, 0x00 time 0, 0x02 easing 1, 0x01 value 1. Easing 1 drops the
    // 0.5 it was given, while easing 7, coded 0x08, is followed by 0x03 for it. In the callback
    // row "go" is the third string, so it appears as reference 2, 0x06.
    const Case cases[] = {
        {"easing 1 has no parameter", track(5, {0.0f, 1, 0.5f, {Field::number(1)}}),
         {0x02, 0x01, 0x02, 0x02, 0x0C, 0x02, 0x00, 0x02, 0x01, 0x01, 0x01, 0x01}},
        {"easing 7 has one", track(5, {0.0f, 7, 0.5f, {Field::number(1)}}),
         {0x02, 0x01, 0x02, 0x02, 0x0C, 0x02, 0x00, 0x08, 0x03, 0x01, 0x01, 0x01, 0x01}},
        {"a size keyframe has no value", track(1, {2.0f, 1, 0.0f, {}}),
         {0x02, 0x01, 0x02, 0x02, 0x02, 0x02, 0x04, 0x14, 0x02, 0x01, 0x01, 0x01}},
        {"a color keyframe has three bytes",
         track(13, {0.0f, 1, 0.0f, {Field::byte(1), Field::byte(2), Field::byte(255)}}),
         {0x02, 0x01, 0x02, 0x02, 0x38, 0x02, 0x00, 0x02, 0x01, 0x02, 0xFF, 0x01, 0x01, 0x01}},
        {"position record",
         property(0, 2, {Field::number(0.5f), Field::number(-1), Field::unsignedInt(4)}),
         {0x01, 0x02, 0x01, 0x01, 0x02, 0x02, 0x03, 0x02, 0x14, 0x01}},
        {"control callback record",
         property(25, 0, {Field::text("go"), Field::unsignedInt(2), Field::unsignedInt(33)}),
         {0x01, 0x02, 0x01, 0xB0, 0x00, 0x02, 0x00, 0x06, 0x06, 0x20, 0x02, 0x01}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sgbwriter::Document document;
        document.root = c.root;
        const Bytes bytes = sgbwriter::writeSgbi(document);
        // The tail is counted back from the end, so a shorter result, such as the empty one of a
        // refused document, must stop the test before the iterator leaves the vector.
        ASSERT_GE(bytes.size(), c.tail.size());
        EXPECT_EQ(Bytes(bytes.end() - static_cast<std::ptrdiff_t>(c.tail.size()), bytes.end()),
                  c.tail);
    }
}

TEST(SgbWriter, RefusesValuesThatDoNotMatchTheirKind)
{
    using sgbwriter::Field;
    sgbwriter::Document document = sgbwriter::makeMinimalDocument();
    // A position takes three fields, two numbers and an unsigned type. With one of them absent the
    // whole document is refused, and the result is empty.
    document.root.properties = {{0, "position", 0, {Field::number(1), Field::number(2)}}};
    EXPECT_TRUE(sgbwriter::writeSgbi(document).empty());
    // Cleared so that the next refusal can come from the keyframe alone.
    document.root.properties = {};
    document.root.animations = {{0, {{"visible", 9, {{0.0f, 1, 0.0f, {Field::byte(1)}}}}}}};
    EXPECT_TRUE(sgbwriter::writeSgbi(document).empty());

    // A kind the format does not know is written as given, for documents the reader refuses.
    document.root.animations = {};
    document.root.properties = {{28, "odd", 0, {Field::byte(7)}}};
    EXPECT_FALSE(sgbwriter::writeSgbi(document).empty());

    // Every sample document matches the layouts.
    EXPECT_FALSE(sgbwriter::writeSgbi(sgbwriter::makeEveryKindDocument()).empty());
    EXPECT_FALSE(sgbwriter::writeSgbi(sgbwriter::makeEmbeddingDocument("part")).empty());
}
