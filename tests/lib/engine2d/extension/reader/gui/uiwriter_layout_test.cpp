// The UI documents uiwriter writes, checked against the CSB byte layout (an 88-byte header;
// class, member and node tables; a pool of texts) and the JSON member order the readers use.
#include "extension/editor_format/json_document.h"
#include "uiwriter/UiLayout.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

uint32_t u32(const std::vector<uint8_t>& bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8
           | static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

int16_t i16(const std::vector<uint8_t>& bytes, size_t at)
{
    return static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::string textAt(const std::vector<uint8_t>& body, size_t at)
{
    return std::string(reinterpret_cast<const char*>(body.data() + at));
}

// A design size, one sheet and a layout with a name: small enough to check record by record.
uiwriter::UiDocumentLayout tinyDocument()
{
    uiwriter::UiDocumentLayout layout;
    layout.designWidth = 2;
    layout.designHeight = 1;
    layout.textures = {"a.plist"};
    layout.widgetTree.className = "Layout";
    layout.widgetTree.options = {uiwriter::text("name", "n")};
    return layout;
}

} // namespace

TEST(UiWriterCsb, HeaderTablesAndRecordsFollowTheByteLayout)
{
    const std::vector<uint8_t> file = uiwriter::writeUiCsb(tinyDocument());
    ASSERT_GT(file.size(), 88u);
    const std::vector<uint8_t> body(file.begin() + 88, file.end());
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 64), std::vector<uint8_t>(64, 0));
    EXPECT_EQ(u32(file, 64), body.size());
    EXPECT_EQ(u32(file, 68), 0u) << "stored";
    const uint32_t members = u32(file, 76);
    const uint32_t nodes = u32(file, 80);
    const uint32_t pool = u32(file, 84);
    ASSERT_EQ(members % 12, 0u) << "12-byte class records from offset 0";
    ASSERT_EQ((nodes - members) % 8, 0u) << "8-byte member records";
    ASSERT_EQ((pool - nodes) % 16, 0u) << "16-byte node records";
    ASSERT_LE(pool, body.size());
    EXPECT_EQ(body.back(), 0) << "the pool ends with a NUL";

    // The root: an object of class 0, no member, six children from the next record on.
    EXPECT_EQ(i16(body, nodes), 0);
    EXPECT_EQ(i16(body, nodes + 2), -1);
    EXPECT_EQ(body[nodes + 4], 6);
    EXPECT_EQ(u32(body, nodes + 12), 16u);

    // Class 0's members: type letter ('N' + type) and key, in document order.
    const uint32_t run = u32(body, 8);
    const struct
    {
        char letter;
        const char* key;
    } expected[] = {{'S', "version"},  {'T', "designWidth"}, {'T', "designHeight"},
                    {'R', "textures"}, {'Q', "widgetTree"},  {'Q', "animation"}};
    for (size_t m = 0; m < 6; ++m)
    {
        SCOPED_TRACE(m);
        const size_t record = members + run + 8 * m;
        EXPECT_EQ(static_cast<char>(body[record]), expected[m].letter);
        EXPECT_EQ(textAt(body, pool + u32(body, record + 4)), expected[m].key);
        // The root's member nodes: class 0, member m.
        const size_t node = nodes + 16 * (1 + m);
        EXPECT_EQ(i16(body, node), 0);
        EXPECT_EQ(i16(body, node + 2), static_cast<int16_t>(m));
    }
    EXPECT_EQ(textAt(body, pool + u32(body, nodes + 16 + 8)), "1.0.0.0");
    EXPECT_EQ(textAt(body, pool + u32(body, nodes + 32 + 8)), "2.0") << "numbers as text";

    // "textures" holds one keyless string: class -1, member 0, its type where the count goes,
    // and its name's offset where children would be.
    const size_t textures = nodes + 16 * 4;
    EXPECT_EQ(body[textures + 4], 1);
    const size_t sheet = nodes + u32(body, textures + 12);
    EXPECT_EQ(i16(body, sheet), -1);
    EXPECT_EQ(i16(body, sheet + 2), 0);
    EXPECT_EQ(body[sheet + 4], 5);
    EXPECT_EQ(textAt(body, pool + u32(body, sheet + 8)), "a.plist");
}

TEST(UiWriterCsb, CompressedBodyInflatesToTheStoredOne)
{
    const std::vector<uint8_t> stored = uiwriter::writeUiCsb(uiwriter::makeCardDialogLayout());
    const std::vector<uint8_t> packed =
        uiwriter::writeUiCsb(uiwriter::makeCardDialogLayout(), true);
    ASSERT_GT(packed.size(), 88u);
    EXPECT_EQ(u32(packed, 68), packed.size() - 88);
    EXPECT_EQ(std::vector<uint8_t>(packed.begin(), packed.begin() + 64),
              std::vector<uint8_t>(stored.begin(), stored.begin() + 64));
    for (size_t at : {64, 76, 80, 84})
    {
        EXPECT_EQ(u32(packed, at), u32(stored, at));
    }
    std::vector<uint8_t> body(u32(packed, 64));
    uLongf size = body.size();
    ASSERT_EQ(uncompress(body.data(), &size, packed.data() + 88, packed.size() - 88), Z_OK);
    EXPECT_EQ(body, std::vector<uint8_t>(stored.begin() + 88, stored.end()));

    // A node of more than 255 children cannot be written.
    uiwriter::UiDocumentLayout wide;
    wide.widgetTree.children.resize(256);
    EXPECT_TRUE(uiwriter::writeUiCsb(wide).empty());
}

TEST(UiWriterJson, MembersInReadingOrder)
{
    struct Case
    {
        const char* what;
        bool sizesLast;
        const char* version;
        std::vector<std::string> members;
    };
    const Case cases[] = {
        {"sizes first", false, "1.0.0.0",
         {"version", "designWidth", "designHeight", "textures", "widgetTree", "animation"}},
        {"sizes last, no version", true, "",
         {"textures", "widgetTree", "designWidth", "designHeight", "animation"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        uiwriter::UiDocumentLayout layout = tinyDocument();
        layout.designSizeLast = c.sizesLast;
        layout.version = c.version;
        const std::string text = uiwriter::writeUiJson(layout);
        rapidjson::Document document;
        ASSERT_TRUE(engine2d::extension::parseJsonDocument(document, text.data(), text.size()));
        std::vector<std::string> members;
        for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member)
        {
            members.emplace_back(member->name.GetString());
        }
        EXPECT_EQ(members, c.members);
        EXPECT_STREQ(document["widgetTree"]["options"]["name"].GetString(), "n");
    }
    // A resource is an object of path, sheet and type, in the order the binary form reads.
    uiwriter::UiDocumentLayout layout = tinyDocument();
    layout.widgetTree.options = {uiwriter::resource("backGroundImageData", "bg.png", 1)};
    EXPECT_NE(uiwriter::writeUiJson(layout).find(
                  R"("backGroundImageData":{"path":"bg.png","plistFile":"","resourceType":1})"),
              std::string::npos);
}
