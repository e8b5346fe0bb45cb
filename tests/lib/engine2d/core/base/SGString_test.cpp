/*
 * Pins down how strings convert to numbers and booleans, how formatting is capped, where byte
 * input ends, and how text is compared and copied. Strings made by create are autoreleased and
 * left to the fixture, while copies are released by hand.
 */
#include "core/base/SGString.h"

#include "core/base/SGInteger.h"
#include "lib/engine2d/core/base/base_test_support.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine2d;

class SGStringTest : public engine2d::test::BaseTest
{
};

TEST_F(SGStringTest, ConvertsTextToValues)
{
    struct Case
    {
        const char* text;
        bool boolValue;
        int intValue;
        float floatValue;
    };
    // Only the exact texts "", "0" and "false" are false, so "False", "00" and " 0" are true.
    // Numbers are read as far as they parse: "12abc" gives 12, and "1e3" gives the integer 1,
    // which stops at the e, but the float 1000.
    const Case cases[] = {
        {"", false, 0, 0.0f},      {"0", false, 0, 0.0f},      {"false", false, 0, 0.0f},
        {"False", true, 0, 0.0f},  {"00", true, 0, 0.0f},      {"no", true, 0, 0.0f},
        {" 0", true, 0, 0.0f},     {"12abc", true, 12, 12.0f}, {"abc", true, 0, 0.0f},
        {"1e3", true, 1, 1000.0f}, {"-2.5", true, -2, -2.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        SGString* string = SGString::create(c.text);
        EXPECT_EQ(string->boolValue(), c.boolValue);
        EXPECT_EQ(string->intValue(), c.intValue);
        EXPECT_EQ(string->floatValue(), c.floatValue);
        // Every value in the table is exact in both float and double, so equality needs no
        // tolerance.
        EXPECT_EQ(string->doubleValue(), static_cast<double>(c.floatValue));
    }
    // -1 wraps around to 2^32 - 1.
    EXPECT_EQ(SGString::create("-1")->uintValue(), 4294967295u);
}

TEST_F(SGStringTest, FormatsUpToTheLengthCap)
{
    EXPECT_EQ(SGString::createFromFormat("%d-%s", 7, "x")->getString(), "7-x");

    const std::string longText(200000, 'x');
    SGString* cut = SGString::createFromFormat("%s!", longText.c_str());
    // The 200000 letters and the "!" are cut to 102399 characters; the next case shows that a text
    // of just that length stays whole.
    EXPECT_EQ(cut->length(), 102399u);
    EXPECT_EQ(cut->getString(), longText.substr(0, 102399));

    SGString* exact = SGString::createFromFormat("%s", longText.substr(0, 102399).c_str());
    EXPECT_EQ(exact->length(), 102399u);
}

TEST_F(SGStringTest, BytesEndAtTheFirstZero)
{
    const unsigned char bytes[] = {'a', 'b', 0, 'c', 'd'};
    EXPECT_EQ(SGString::createFromBytes(bytes, 5)->getString(), "ab");
    // These two bytes have no zero after them, so the given length must end the text.
    EXPECT_EQ(SGString::createFromBytes(bytes + 3, 2)->getString(), "cd");
    EXPECT_EQ(SGString::createFromBytes(nullptr, 5), nullptr);
}

TEST_F(SGStringTest, ComparesAndCopiesText)
{
    SGString* ab = SGString::create("ab");
    EXPECT_TRUE(ab->isEqual(SGString::create("ab")));
    EXPECT_FALSE(ab->isEqual(SGString::create("abc")));
    // This string has three characters, the last a zero byte, so the length counts in the
    // comparison.
    EXPECT_FALSE(ab->isEqual(SGString::create(std::string("ab\0", 3))));
    EXPECT_FALSE(ab->isEqual(SGInteger::create(0)));
    EXPECT_FALSE(ab->isEqual(nullptr));
    EXPECT_LT(ab->compare("b"), 0);
    EXPECT_EQ(ab->compare("ab"), 0);
    EXPECT_GT(ab->compare(nullptr), 0);

    SGObject* copied = ab->copy();
    EXPECT_NE(copied, ab);
    EXPECT_TRUE(copied->isEqual(ab));
    EXPECT_EQ(copied->retainCount(), 1u);
    EXPECT_EQ(copied->getAutoreleaseCount(), 0u);
    copied->release();

    // The copy ends at the first zero byte of the text.
    SGObject* cutCopy = SGString::create(std::string("x\0y", 3))->copy();
    EXPECT_EQ(static_cast<SGString*>(cutCopy)->getString(), "x");
    cutCopy->release();
}
