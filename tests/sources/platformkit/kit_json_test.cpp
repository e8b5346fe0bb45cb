/*
 * Runs a table of texts through parseJsonObject, which must give null for an array, cut-off text
 * and invalid UTF-8, and a value for a well-formed object, even one holding ten thousand nested
 * arrays.
 */
#include "platformkit/kit_json.h"

#include <gtest/gtest.h>

#include <string>

TEST(KitJson, ParsesOnlyObjectsWhateverTheNesting)
{
    struct Case
    {
        const char* name;
        // A std::string, because the deep rows are built by concatenation.
        std::string text;
        bool isObject;
    };
    const Case cases[] = {
        {"object", R"({"a": [1, {"b": "c"}]})", true},
        {"array", "[1, 2]", false},
        {"cut short", R"({"a": )", false},
        {"bad UTF-8", "{\"a\": \"\xff\"}", false},
        // Far deeper than a thread's stack could recurse: refused as text cut short.
        {"a million open arrays", "{\"a\": " + std::string(1000000, '['), false},
        {"ten thousand closed arrays",
         "{\"a\": " + std::string(10000, '[') + std::string(10000, ']') + "}", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platformkit::parseJsonObject(c.text) != nullptr, c.isObject);
    }
}
