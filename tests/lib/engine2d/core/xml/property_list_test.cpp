/*
 * Takes property lists through the whole chain: text to PropertyListValue, value to text, value to
 * engine object and back. A value carries a kind and the field that belongs to it; containers hold
 * their children in items, and dictionaries keep the matching names in keys at the same index. The
 * tests cover which texts are refused, what survives a round trip exactly, and how engine objects
 * map to kinds.
 */
#include "core/xml/property_list.h"

#include "core/base/SGArray.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGBool.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGInteger.h"
#include "core/base/SGString.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using engine2d::makePropertyListValue;
using engine2d::newEngineValue;
using engine2d::parsePropertyList;
using engine2d::PropertyListValue;
using engine2d::writePropertyList;
using Kind = engine2d::PropertyListValue::Kind;

namespace
{

bool parse(const std::string& text, PropertyListValue& root)
{
    return parsePropertyList(text.data(), text.size(), "test", root);
}

// Builds arrays inside one another with nothing in the innermost: depth 2 gives
// "<array><array></array></array>".
std::string nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
    {
        text += "<array>";
    }
    for (int i = 0; i < depth; ++i)
    {
        text += "</array>";
    }
    return text;
}

TEST(PropertyList, RefusesWhatIsNotAWellFormedList)
{
    struct Case
    {
        const char* name;
        std::string text;
        bool ok;
    };
    // The two depth cases mark the limit from both sides: exactly kMaxPropertyListDepth arrays
    // pass and one more fails. A bare value without a plist element is accepted. Numbers may have
    // space around them and one sign, but no trailing characters.
    const Case cases[] = {
        {"binary", std::string("bplist00\xD1\x01\x02", 11), false},
        {"not XML", "{\"a\": 1}", false},
        {"unclosed", "<plist><dict><key>a</key>", false},
        {"empty plist", "<plist></plist>", false},
        {"unknown element", "<plist><dict><key>a</key><number>1</number></dict></plist>", false},
        {"key without value", "<dict><key>a</key></dict>", false},
        {"value without key", "<dict><string>a</string></dict>", false},
        {"bad integer", "<array><integer>12x</integer></array>", false},
        {"integer out of range", "<integer>99999999999999999999</integer>", false},
        {"empty integer", "<integer></integer>", false},
        {"bad real", "<real>1.5.2</real>", false},
        {"two signs", "<integer>+-5</integer>", false},
        {"too deep", nested(engine2d::kMaxPropertyListDepth + 1), false},
        {"deepest allowed", nested(engine2d::kMaxPropertyListDepth), true},
        {"bare value", "<string>a</string>", true},
        {"spaced numbers", "<array><integer> +42 </integer><real>\n-1e3\n</real></array>", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new value for each case, so nothing read by one document can affect the next.
        PropertyListValue root;
        EXPECT_EQ(parse(c.text, root), c.ok);
    }
}

TEST(PropertyList, KeepsTextExactlyAndNumbersByValue)
{
    PropertyListValue root;
    ASSERT_TRUE(parse("<plist version=\"1.0\"><dict>"
                      "<key> spaced key </key><string>  two  spaces &amp; &lt;tag&gt; </string>"
                      "<key>cdata</key><string><![CDATA[<raw>]]></string>"
                      "<key>empty</key><string/>"
                      "<key>n</key><integer>-12</integer>"
                      "<key>r</key><real>0.1</real>"
                      "<key>t</key><true/><key>f</key><false/>"
                      "</dict></plist>",
                      root));
    ASSERT_EQ(root.kind, Kind::kDictionary);
    // Keys and items run in parallel: items[3] is the value of the fourth key, "n".
    ASSERT_EQ(root.keys.size(), 7u);
    EXPECT_EQ(root.keys[0], " spaced key ");
    // Spaces at the ends and inside are content and must not be trimmed or merged, in keys as well
    // as in strings; only the entities are decoded.
    EXPECT_EQ(root.items[0].text, "  two  spaces & <tag> ");
    EXPECT_EQ(root.items[1].text, "<raw>");
    EXPECT_EQ(root.items[2].text, "");
    EXPECT_EQ(root.items[3].integer, -12);
    EXPECT_EQ(root.items[4].real, 0.1);
    EXPECT_TRUE(root.items[5].boolean);
    EXPECT_FALSE(root.items[6].boolean);

    // As engine values numbers and booleans read as their shortest text.
    engine2d::SGAutoreleasePoolManager::purgeSharedManager();
    // The caller owns the object from newEngineValue, and engine objects are given back with
    // release, not deleted, hence the custom deleter.
    std::unique_ptr<engine2d::SGDictionary, void (*)(engine2d::SGObject*)> dictionary(
        static_cast<engine2d::SGDictionary*>(newEngineValue(root)),
        [](engine2d::SGObject* object) { object->release(); });
    EXPECT_EQ(dictionary->valueForKey("n")->getString(), "-12");
    EXPECT_EQ(dictionary->valueForKey("r")->getString(), "0.1");
    EXPECT_EQ(dictionary->valueForKey("t")->getString(), "1");
    EXPECT_EQ(dictionary->valueForKey("f")->getString(), "0");
    // Released by hand so that it happens before the pools are purged; at the end of the scope it
    // would come after.
    dictionary.reset();
    engine2d::SGAutoreleasePoolManager::purgeSharedManager();
}

TEST(PropertyList, WritesWhatItReadsBack)
{
    PropertyListValue root;
    root.kind = Kind::kDictionary;
    const char* keys[] = {"text", "a&b<c>", "count", "ratio", "on", "list"};
    for (const char* key : keys)
    {
        root.keys.push_back(key);
        // Adds a value for each key, so both lists stay equally long. A new value counts as text
        // until its kind is set, which is why items 0 and 1 below set none.
        root.items.emplace_back();
    }
    // "]]>" would end a CDATA section early, and "&" and "<" would start markup, so the writer has
    // to escape them and keep the line break.
    root.items[0].text = "line one\nline two ]]> & <";
    root.items[1].text = "";
    root.items[2].kind = Kind::kInteger;
    // One beyond 2^53 in size: a double would round it to -9007199254740992, so the equality below
    // proves that integers do not pass through floating point.
    root.items[2].integer = -9007199254740993;
    root.items[3].kind = Kind::kReal;
    root.items[3].real = 1.0 / 3.0;
    root.items[4].kind = Kind::kBoolean;
    root.items[4].boolean = true;
    root.items[5].kind = Kind::kArray;
    // The first element stays an empty text and the second becomes an empty dictionary; both must
    // come back in their places.
    root.items[5].items.resize(2);
    root.items[5].items[1].kind = Kind::kDictionary;

    const std::string text = writePropertyList(root);
    PropertyListValue read;
    ASSERT_TRUE(parse(text, read)) << text;
    // Writing again must give the same text, which also covers the parts not compared one by one
    // below.
    EXPECT_EQ(writePropertyList(read), text);
    EXPECT_EQ(read.keys[1], "a&b<c>");
    EXPECT_EQ(read.items[0].text, root.items[0].text);
    EXPECT_EQ(read.items[2].integer, root.items[2].integer);
    EXPECT_EQ(read.items[3].real, root.items[3].real);
    EXPECT_EQ(read.items[5].items[1].kind, Kind::kDictionary);
}

TEST(PropertyList, EngineObjectsBecomeListValues)
{
    engine2d::SGAutoreleasePoolManager::purgeSharedManager();
    engine2d::SGDictionary* byNumber = engine2d::SGDictionary::create();
    // A dictionary keyed by integers, unlike the ones read from a list, where keys are text.
    byNumber->setObject(engine2d::SGString::create("seven"), 7);
    engine2d::SGArray* array = engine2d::SGArray::create();
    array->addObject(byNumber);
    array->addObject(engine2d::SGInteger::create(5));
    array->addObject(engine2d::SGBool::create(false));
    // An empty array has no element to tell its kind by, so the kind must come from the object
    // itself.
    array->addObject(engine2d::SGArray::create());

    PropertyListValue value;
    ASSERT_TRUE(makePropertyListValue(array, value));
    ASSERT_EQ(value.items.size(), 4u);
    EXPECT_EQ(value.items[0].keys[0], "7"); // integer keys are written as text
    EXPECT_EQ(value.items[1].kind, Kind::kInteger);
    EXPECT_EQ(value.items[2].kind, Kind::kBoolean);
    EXPECT_EQ(value.items[3].kind, Kind::kArray);

    engine2d::SGObject plain;
    // A plain object matches no kind of the list, and the conversion says so by its result.
    EXPECT_FALSE(makePropertyListValue(&plain, value));
    engine2d::SGAutoreleasePoolManager::purgeSharedManager();
}

} // namespace
