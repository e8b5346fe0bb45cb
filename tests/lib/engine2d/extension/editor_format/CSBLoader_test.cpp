/*
 * Checks the CSB loader from three sides: against a file laid out byte by byte, against files the
 * writer makes from JSON text, and against damaged copies of such files. The helpers build or
 * patch raw bytes, and the tests parse them and walk the resulting nodes. Nodes are read through
 * the loader that parsed them, so it is passed to the accessors along with the node. The damage
 * cases depend on the header offsets and node layout spelled out in the hand-made file, so a
 * format change has to be carried into both.
 */
#include "extension/editor_format/CSBLoader.h"

#include "extension/editor_format/CSBWriter.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstring>
#include <string>
#include <vector>

using engine2d::extension::CSBChildren;
using engine2d::extension::CSBLoader;
using engine2d::extension::CSBNode;

namespace
{

// Writes the lowest byte first, whatever the byte order of the host: 0x0102 becomes 02 01 00 00.
// The four bytes from at must already exist, because indexing does not grow the vector.
void putU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// Inverse of putU32. It starts at the highest byte and shifts it up as the lower ones follow, so
// 02 01 00 00 gives 0x0102 again.
uint32_t getU32(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
    {
        value = (value << 8) | bytes[at + static_cast<size_t>(i)];
    }
    return value;
}

// {"key": "text"} laid out by hand from the format's tables: one class with one string member
// "key"; the root node and its member; the pool "\0<class>\0key\0text\0".
std::vector<uint8_t> handMadeFile(const std::string& className)
{
    // Text offsets count from the start of the pool: one leading zero, the class name and its
    // terminator come before "key". For "Root" that gives 4 + 2 = 6 for "key" and 6 + 4 = 10 for
    // "text". Both offsets are stored in a single byte here, so the class name may have at most
    // 249 characters.
    const uint8_t keyAt = static_cast<uint8_t>(className.size() + 2);
    const uint8_t textAt = static_cast<uint8_t>(keyAt + 4);
    std::vector<uint8_t> body = {
        // class table at 0: reserved, class name at pool 1, member run at 0
        0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
        // member table at 12: 'S' (string), reserved, the key's text
        'S', 0, 0, 0, keyAt, 0, 0, 0,
        // node table at 20: the root (class 0, member -1, 1 child, value "", children at 16)
        0, 0, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0,
        // its member (class 0, member 0, value "text")
        0, 0, 0, 0, 0, 0, 0, 0, textAt, 0, 0, 0, 0, 0, 0, 0};
    // string pool at 52
    const std::string pool = std::string(1, '\0') + className + std::string("\0key\0text\0", 10);
    // The pool contains zero bytes, hence the explicit length of 10 above; without it the string
    // would end at its first zero. For "Root" the body is now 52 + 15 = 67 bytes long.
    body.insert(body.end(), pool.begin(), pool.end());
    // The header takes 88 bytes: body size at 64, then the member table, node table and pool
    // offsets at 76, 80 and 84, all counted from the start of the body. The class table offset is
    // 0, and the other bytes have to stay zero for the byte comparison with the writer's output to
    // hold.
    std::vector<uint8_t> file(88, 0);
    putU32(file, 64, static_cast<uint32_t>(body.size()));
    putU32(file, 76, 12);
    putU32(file, 80, 20);
    putU32(file, 84, 52);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Goes from JSON text to file bytes. A parse error is reported with EXPECT because the ASSERT
// macros return without a value and cannot be used in a function that returns one.
std::vector<uint8_t> csbOf(const char* json, engine2d::extension::CsbOptions options = {})
{
    rapidjson::Document document;
    document.Parse(json);
    EXPECT_FALSE(document.HasParseError()) << json;
    return engine2d::extension::writeCsb(document, options);
}

// Gives the first child with exactly this name, or null when there is none. The search is linear
// and follows the stored order.
const CSBNode* childNamed(const CSBLoader& loader, const CSBNode& node, const char* name)
{
    for (const CSBNode& child : CSBChildren(loader, node))
    {
        if (std::strcmp(child.getName(loader), name) == 0)
        {
            return &child;
        }
    }
    return nullptr;
}

} // namespace

TEST(CSBLoader, ReadsTheHandMadeLayoutAndTheWriterProducesIt)
{
    std::vector<uint8_t> file = handMadeFile("Root");
    CSBLoader loader;
    ASSERT_TRUE(loader.parse(file.data(), file.size()));
    const CSBNode& root = *loader.getRootNode();
    EXPECT_EQ(root.getType(loader), CSBNode::kObject);
    EXPECT_STREQ(root.getName(loader), "Root")
        << "an object without value text takes its class name";
    ASSERT_EQ(root.getChildCount(loader), 1u);
    const CSBNode& member = root.getChildren(loader)[0];
    EXPECT_EQ(member.getType(loader), CSBNode::kString);
    EXPECT_STREQ(member.getName(loader), "key");
    EXPECT_STREQ(member.getValue(loader), "text");

    // JSON has no class names, so the writer supplies "Record0" itself. The comparison covers
    // every byte, header included; with this name the text offsets are 9 and 13 instead of 6 and
    // 10.
    EXPECT_EQ(csbOf(R"({"key": "text"})"), handMadeFile("Record0"));
}

TEST(CSBLoader, StoredAndCompressedBodiesReadTheSameTree)
{
    const char* json = R"({"name": "hero", "count": 3, "scale": 0.5, "flag": true,
                           "off": false, "nothing": null, "list": [1, "two", {"k": "v"}, []],
                           "empty": {}, "inner": {"a": "1", "b": [false]}})";
    for (bool compress : {false, true})
    {
        SCOPED_TRACE(compress ? "compressed" : "stored");
        std::vector<uint8_t> file = csbOf(json, {compress, false});
        CSBLoader loader;
        ASSERT_TRUE(loader.parse(file.data(), file.size()));
        const CSBNode& root = *loader.getRootNode();
        ASSERT_EQ(root.getChildCount(loader), 9u);
        // Numbers keep their text as well as their type, so the values below are compared as
        // strings.
        EXPECT_STREQ(childNamed(loader, root, "name")->getValue(loader), "hero");
        EXPECT_EQ(childNamed(loader, root, "count")->getType(loader), CSBNode::kNumber);
        EXPECT_STREQ(childNamed(loader, root, "count")->getValue(loader), "3");
        EXPECT_STREQ(childNamed(loader, root, "scale")->getValue(loader), "0.5");
        EXPECT_EQ(childNamed(loader, root, "flag")->getType(loader), CSBNode::kTrue);
        EXPECT_EQ(childNamed(loader, root, "off")->getType(loader), CSBNode::kFalse);
        EXPECT_EQ(childNamed(loader, root, "nothing")->getType(loader), CSBNode::kNull);

        const CSBNode& list = *childNamed(loader, root, "list");
        EXPECT_EQ(list.getType(loader), CSBNode::kArray);
        const CSBChildren elements(loader, list);
        ASSERT_EQ(elements.size(), 4u);
        EXPECT_EQ(elements[0].getType(loader), CSBNode::kNumber);
        EXPECT_EQ(elements[0].getChildCount(loader), 0u) << "an element's count byte is its type";
        EXPECT_STREQ(elements[1].getValue(loader), "two");
        EXPECT_EQ(elements[2].getType(loader), CSBNode::kObject);
        EXPECT_STREQ(childNamed(loader, elements[2], "k")->getValue(loader), "v");
        EXPECT_EQ(elements[3].getType(loader), CSBNode::kArray);
        EXPECT_EQ(elements[3].getChildCount(loader), 0u);
        // An empty array gives a null child pointer, so code that uses getChildren directly has to
        // look at the count first.
        EXPECT_EQ(elements[3].getChildren(loader), nullptr);

        const CSBNode& empty = *childNamed(loader, root, "empty");
        EXPECT_EQ(empty.getType(loader), CSBNode::kObject);
        EXPECT_EQ(empty.getChildCount(loader), 0u);
        const CSBNode& inner = *childNamed(loader, root, "inner");
        EXPECT_STREQ(childNamed(loader, inner, "a")->getValue(loader), "1");
        EXPECT_EQ(CSBChildren(loader, *childNamed(loader, inner, "b"))[0].getType(loader),
                  CSBNode::kFalse);
    }
}

// A stored boolean is judged by its first character: "0" is false, while the word "false" starts
// with 'f' and so reads as true. "off" is a plain member and "on" wraps its value in an array,
// which covers both the member and the element way of finding a type.
TEST(CSBLoader, BooleansAreFalseOnlyForALeadingZero)
{
    struct Case
    {
        const char* name;
        bool textBooleans;
        int falseType;
        int trueType;
    };
    const Case cases[] = {
        {"written 0 and 1", false, CSBNode::kFalse, CSBNode::kTrue},
        {"written false and true: both read as true", true, CSBNode::kTrue, CSBNode::kTrue},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file =
            csbOf(R"({"off": false, "on": [true]})", {false, c.textBooleans});
        CSBLoader loader;
        ASSERT_TRUE(loader.parse(file.data(), file.size()));
        const CSBChildren members(loader, *loader.getRootNode());
        EXPECT_EQ(members[0].getType(loader), c.falseType);
        EXPECT_EQ(CSBChildren(loader, members[1])[0].getType(loader), c.trueType);
    }
}

// The exact text "null" reads as an empty string, both for a member and for an array element.
// Reading the first member twice shows that the result does not depend on an earlier read, and
// "nullish" shows that the whole text is compared, not its beginning.
TEST(CSBLoader, TheNullStringReadsEmptyAgainAndAgain)
{
    std::vector<uint8_t> file = csbOf(R"({"a": "null", "b": ["null"], "c": "nullish"})");
    CSBLoader loader;
    ASSERT_TRUE(loader.parse(file.data(), file.size()));
    const CSBChildren members(loader, *loader.getRootNode());
    EXPECT_STREQ(members[0].getValue(loader), "");
    EXPECT_STREQ(members[0].getValue(loader), "");
    EXPECT_STREQ(CSBChildren(loader, members[1])[0].getValue(loader), "");
    EXPECT_STREQ(members[2].getValue(loader), "nullish");
}

// A loader that already holds a file answers true to another parse but goes on serving the first
// tree. The return value alone therefore does not tell a caller that the new bytes were taken.
TEST(CSBLoader, ASecondParseKeepsTheFirstFile)
{
    std::vector<uint8_t> first = csbOf(R"({"which": "first"})", {true, false});
    std::vector<uint8_t> second = csbOf(R"({"which": "second"})");
    CSBLoader loader;
    ASSERT_TRUE(loader.parse(first.data(), first.size()));
    EXPECT_TRUE(loader.parse(second.data(), second.size()));
    EXPECT_STREQ(CSBChildren(loader, *loader.getRootNode())[0].getValue(loader), "first");
}

// Each case changes one thing in a valid file, so that a particular check refuses it. Edits inside
// the body add 88 for the header; a node is 16 bytes, with its class index at 0, value offset at 8
// and children offset at 12.
TEST(CSBLoader, RefusesFilesThatPointOutsideTheirBody)
{
    const std::vector<uint8_t> good = csbOf(R"({"list": [{"a": "b"}, "c"], "d": "e"})");
    const std::vector<uint8_t> packed =
        csbOf(R"({"list": [{"a": "b"}, "c"], "d": "e"})", {true, false});
    const uint32_t nodeTable = getU32(good, 80);
    const uint32_t pool = getU32(good, 84);
    const uint32_t bodySize = getU32(good, 64);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> file;
        // Part of the loader's finding.
        const char* finding;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "0 bytes are too few for the 88-byte header"});
    cases.push_back({"shorter than the header",
                     std::vector<uint8_t>(good.begin(), good.begin() + 87),
                     "87 bytes are too few for the 88-byte header"});
    // The header still declares the full body size, which is now one byte more than the file
    // holds.
    cases.push_back(
        {"body cut short", std::vector<uint8_t>(good.begin(), good.end() - 1), "longer than the"});
    {
        std::vector<uint8_t> file = good;
        // An offset equal to the body size points just behind the last byte and leaves no room for
        // a node.
        putU32(file, 80, bodySize);
        cases.push_back({"node table past the body", file, "do not fit the"});
    }
    {
        std::vector<uint8_t> file = good;
        putU32(file, 84, bodySize + 10);
        cases.push_back({"string pool past the body", file, "do not fit the"});
    }
    {
        std::vector<uint8_t> file = good;
        // The pool is the last part of the body, so this byte is the terminator of its final
        // string.
        file.back() = 'x';
        cases.push_back(
            {"last string without terminator", file, "names a record or text outside the"});
    }
    {
        std::vector<uint8_t> file = good;
        putU32(file, 88 + nodeTable + 12, bodySize);
        cases.push_back({"children past the body", file, "run past the"});
    }
    {
        std::vector<uint8_t> file = good;
        // Children offsets count from the start of the node table. Offset 0 in the second node
        // therefore names the root again, and following it would go round in a circle.
        putU32(file, 88 + nodeTable + 16 + 12, 0);
        cases.push_back(
            {"child run pointing back at the root", file, "the node tree repeats itself"});
    }
    {
        std::vector<uint8_t> file = good;
        // Value offsets count from the start of the pool. The body size alone already exceeds the
        // pool's length, so the sum is outside it in any case.
        putU32(file, 88 + nodeTable + 8, pool + bodySize);
        cases.push_back(
            {"value text outside the pool", file, "names a record or text outside the"});
    }
    {
        std::vector<uint8_t> file = good;
        // Sets the low byte of the second node's class index, which makes the index at least 64.
        file[88 + nodeTable + 16] = 0x40;
        cases.push_back(
            {"class index past the class table", file, "names a record or text outside the"});
    }
    {
        std::vector<uint8_t> file = packed;
        file.resize(file.size() - 4);
        // The packed size at 68 is lowered along with the file. Otherwise the two lengths would
        // disagree and the stream itself would not be what gets the file refused.
        putU32(file, 68, getU32(file, 68) - 4);
        cases.push_back({"compressed stream cut short", file, "the body did not inflate to its"});
    }
    {
        std::vector<uint8_t> file = packed;
        putU32(file, 64, getU32(file, 64) + 1);
        cases.push_back(
            {"inflates to fewer bytes than declared", file, "the body did not inflate to its"});
    }
    {
        std::vector<uint8_t> file = packed;
        putU32(file, 64, 0xffffffffu);
        cases.push_back({"declared body beyond the cap", file, "does not fit the"});
    }
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSBLoader loader;
        EXPECT_FALSE(loader.parse(c.file.data(), c.file.size()));
        EXPECT_FALSE(loader.isAttached());
        EXPECT_EQ(loader.getRootNode(), nullptr);
        // Matching part of the message ties each case to its check; a file refused for some other
        // reason fails here.
        EXPECT_NE(loader.getFailure().find(c.finding), std::string::npos) << loader.getFailure();
    }
    // The control for the cases above: their starting bytes parse, so the refusals come from the
    // edits.
    std::vector<uint8_t> copy = good;
    CSBLoader loader;
    EXPECT_TRUE(loader.parse(copy.data(), copy.size())) << "the unaltered file reads";
}

TEST(CSBLoader, RefusesTreesNestedTooDeep)
{
    std::string deep;
    // One level more than the loader accepts, the smallest nesting that must be refused.
    const unsigned int levels = CSBLoader::kMaxDepth + 1;
    for (unsigned int i = 0; i < levels; ++i)
    {
        deep += "[";
    }
    for (unsigned int i = 0; i < levels; ++i)
    {
        deep += "]";
    }
    rapidjson::Document document;
    // The iterative flag keeps the JSON parser from recursing once per bracket, so its stack use
    // does not grow with the depth.
    document.Parse<rapidjson::kParseIterativeFlag>(deep.c_str());
    std::vector<uint8_t> file = engine2d::extension::writeCsb(document);
    CSBLoader loader;
    EXPECT_FALSE(loader.parse(file.data(), file.size()));
}
