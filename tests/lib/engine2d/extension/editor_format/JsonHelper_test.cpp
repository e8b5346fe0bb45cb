/*
 * Checks how the JSON helper reads values that may be absent, null, of another type or out of
 * range. The tests share one parsed document that holds a member for each such situation, and they
 * pass defaults that differ from the stored values, so a result shows where it came from. Lookups
 * of nested records give a null value instead of failing, which lets calls be chained without
 * checks in between. The helper is a shared instance that is dropped after each test.
 */
#include "extension/editor_format/JsonHelper.h"

#include <gtest/gtest.h>

#include <string>

using engine2d::extension::JsonHelper;

namespace
{

class JsonHelperTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // "big" is beyond the range of a 32-bit int, and "dup" appears twice because RapidJSON
        // keeps both members. A failed assertion here also skips the test body.
        document.Parse(R"({"int": 7, "big": 5000000000, "float": 2.5, "three": 3, "neg": -2.75,
                           "str": "text", "true": true, "false": false, "one": 1,
                           "strTrue": "true", "null": null, "obj": {"inner": "deep"},
                           "arr": [1.5, "s", null, {"k": 4}], "dup": 1, "dup": 2})");
        ASSERT_FALSE(document.HasParseError());
    }

    // Drops the shared helper so that the next test starts with a new one.
    void TearDown() override
    {
        JsonHelper::purgeHelper();
    }

    static JsonHelper* helper()
    {
        return JsonHelper::sharedHelper();
    }

    rapidjson::Document document;
};

} // namespace

// Numbers convert to int by cutting off the fraction, so 2.5 gives 2 and -2.75 gives -2.
// 5000000000 does not fit an int and gives the default there, yet reads as a float. Of the two
// "dup" members the first one counts. Booleans differ from the other getters: the default is for
// absent and null members, while a present value of another type, even 1 or "true", gives false.
TEST_F(JsonHelperTest, TypedGettersGiveTheDefaultForAbsentNullAndOtherTypes)
{
    struct Case
    {
        const char* key;
        int intValue;
        float floatValue;
        bool boolValue;
        const char* stringValue;
        int arrayCount;
    };
    // Defaults: -1, -1.0, true (so that a false result shows a present value), "default", -1.
    const Case cases[] = {
        {"absent", -1, -1.0f, true, "default", -1}, {"null", -1, -1.0f, true, "default", -1},
        {"int", 7, 7.0f, false, "default", -1},     {"three", 3, 3.0f, false, "default", -1},
        {"float", 2, 2.5f, false, "default", -1},   {"neg", -2, -2.75f, false, "default", -1},
        {"big", -1, 5e9f, false, "default", -1},    {"str", -1, -1.0f, false, "text", -1},
        {"strTrue", -1, -1.0f, false, "true", -1},  {"true", -1, -1.0f, true, "default", -1},
        {"false", -1, -1.0f, false, "default", -1}, {"one", 1, 1.0f, false, "default", -1},
        {"obj", -1, -1.0f, false, "default", -1},   {"arr", -1, -1.0f, false, "default", 4},
        {"dup", 1, 1.0f, false, "default", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(helper()->getIntValue(document, c.key, -1), c.intValue);
        EXPECT_FLOAT_EQ(helper()->getFloatValue(document, c.key, -1.0f), c.floatValue);
        EXPECT_EQ(helper()->getBoolValue(document, c.key, true), c.boolValue);
        EXPECT_STREQ(helper()->getStringValue(document, c.key, "default"), c.stringValue);
        EXPECT_EQ(helper()->getArrayCount(document, c.key, -1), c.arrayCount);
    }
}

// Covers an element of the wrong type, a null element, an index past the end, a negative index and
// a member that is not an array. Scalar reads answer these with the default, record reads with a
// null value.
TEST_F(JsonHelperTest, ArrayReadsCheckEveryElement)
{
    EXPECT_FLOAT_EQ(helper()->getFloatFromArray(document, "arr", 0, -1.0f), 1.5f);
    EXPECT_FLOAT_EQ(helper()->getFloatFromArray(document, "arr", 1, -1.0f), -1.0f);
    EXPECT_FLOAT_EQ(helper()->getFloatFromArray(document, "arr", 9, -1.0f), -1.0f);
    EXPECT_STREQ(helper()->getStringFromArray(document, "arr", 1, "d"), "s");
    EXPECT_STREQ(helper()->getStringFromArray(document, "arr", 2, "d"), "d");
    EXPECT_STREQ(helper()->getStringFromArray(document, "str", 0, "d"), "d");
    // The two ways to fetch a record from an array have to agree; the default 0 would show if
    // either missed the element.
    EXPECT_EQ(helper()->getIntValue(helper()->getSubDictAt(document, "arr", 3), "k", 0), 4);
    EXPECT_EQ(helper()->getIntValue(helper()->getDictFromArray(document, "arr", 3), "k", 0), 4);
    EXPECT_TRUE(helper()->getSubDictAt(document, "arr", -1).IsNull());
    EXPECT_TRUE(helper()->getSubDictAt(document, "obj", 0).IsNull());
    // "arr" has 4 elements, so index 4 is the first one past the end.
    EXPECT_TRUE(helper()->getItemAt(helper()->getSubDict(document, "arr"), 4).IsNull());
}

// hasMember and exists treat null differently: a member holding null is present, but its value
// does not exist. Asking an array for a member or an object for an index gives false.
TEST_F(JsonHelperTest, PresenceTests)
{
    const rapidjson::Value& array = helper()->getSubDict(document, "arr");
    struct Case
    {
        const char* name;
        bool result;
        bool expected;
    };
    const Case cases[] = {
        {"member with a null value", helper()->hasMember(document, "null"), true},
        {"absent member", helper()->hasMember(document, "absent"), false},
        {"member of an array", helper()->hasMember(array, "k"), false},
        {"index 0", helper()->hasIndex(array, 0), true},
        {"last index", helper()->hasIndex(array, 3), true},
        {"index of the count", helper()->hasIndex(array, 4), false},
        {"index -1", helper()->hasIndex(array, -1), false},
        {"index of an object", helper()->hasIndex(document, 0), false},
        {"null does not exist", helper()->exists(helper()->getSubDict(document, "null")), false},
        {"a string exists", helper()->exists(helper()->getSubDict(document, "str")), true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.result, c.expected) << c.name;
    }
}

// An absent record is represented by a null value that can be passed on like any other, so a chain
// of lookups ends in the default of its last call. A string used as a record behaves the same way.
TEST_F(JsonHelperTest, ChainsThroughAbsentRecordsGiveDefaults)
{
    const rapidjson::Value& absent = helper()->getSubDict(document, "absent");
    EXPECT_STREQ(helper()->getStringValue(absent, "inner", "fallback"), "fallback");
    EXPECT_STREQ(helper()->getStringValue(helper()->getSubDict(document, "obj"), "inner", ""),
                 "deep");
    EXPECT_EQ(helper()->getArrayCount(helper()->getSubDict(absent, "more"), "list", 0), 0);
    EXPECT_STREQ(helper()->getStringValue(helper()->getSubDict(document, "str"), "x", "d"), "d");
}

TEST_F(JsonHelperTest, PurgeMakesANewHelper)
{
    JsonHelper* first = helper();
    // Without a purge in between, repeated calls return the same instance.
    EXPECT_EQ(helper(), first);
    JsonHelper::purgeHelper();
    // The new pointer is not compared with the old one, since the allocator may hand out the same
    // address again.
    EXPECT_NE(helper(), nullptr);
}
