/*
 * Checks how XML text becomes nodes and what is left when it cannot. The reader is given bytes or
 * a file name, then hands out the root node, from which attributes, names and children are read; a
 * failed load shows up as getRoot returning false. The tests cover conversion of attribute values,
 * which parts of a document become nodes, malformed and very deep input, and replacing one
 * document by another. The last test goes through the effect data class to check the message a
 * failed load prints.
 */
#include "effects/xml/CXmlReader.h"

#include "core/base/Retained.h"
#include "effects/data/CEffectData.h"

#include "sources/effects/effect_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace
{

// The caller owns the reader and keeps it in scope for as long as it uses the node. The check is
// an EXPECT because a fatal ASSERT can only stand in a function that returns void; on failure the
// empty node is returned.
QKXML::CXmlNode rootOf(QKXML::CXmlReader& reader, const std::string& xml)
{
    reader.loadFromBytes(xml.data(), xml.size());
    QKXML::CXmlNode root;
    EXPECT_TRUE(reader.getRoot(root)) << xml;
    return root;
}

TEST(CXmlReader, AttributesConvertLikeTheStandardFunctions)
{
    QKXML::CXmlReader reader;
    const QKXML::CXmlNode root = rootOf(
        reader, "<r neg=\"-3\" big=\"4294967295\" px=\"12px\" word=\"abc\" half=\"1.5\" a=\"1\" "
                "a=\"2\"/>");
    EXPECT_EQ(root.getInt("neg", 0), -3);
    EXPECT_EQ(root.getUInt("big", 0), 4294967295u);
    EXPECT_EQ(root.getUInt("missing", 0xFFFFFFFFu), 0xFFFFFFFFu);
    // Conversion stops at the first character that does not belong to the number, so "12px" gives
    // 12 and "1.5" read as an int gives 1.
    EXPECT_EQ(root.getInt("px", 0), 12);
    // The default stands in for a missing attribute, not for an unreadable one: "abc" is present,
    // so the answer is 0 and not 7.
    EXPECT_EQ(root.getInt("word", 7), 0);
    EXPECT_EQ(root.getInt("half", 0), 1);
    EXPECT_FLOAT_EQ(root.getFloat("half", 0.0f), 1.5f);
    EXPECT_EQ(root.getInt("a", 0), 1) << "the first of a repeated attribute wins";

    std::string text = "kept";
    // A missing attribute must leave the output string as it was, so callers can put their default
    // there beforehand.
    EXPECT_FALSE(root.getString("missing", text));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(root.getString("word", text));
    EXPECT_EQ(text, "abc");
}

TEST(CXmlReader, DeclarationsAndCommentsMakeNoNodes)
{
    QKXML::CXmlReader reader;
    const QKXML::CXmlNode root = rootOf(
        reader,
        "<?xml version=\"1.0\"?><!-- made by hand --><effect><a/>text<!-- c --><b/></effect>");
    std::string name;
    root.getName(name);
    EXPECT_EQ(name, "effect");
    std::vector<QKXML::CXmlNode> children;
    root.getChildren(children);
    // The comment between the text and the last element takes no place in the list, so b has index
    // 2. Code that walks the children must expect nameless text nodes among the elements.
    ASSERT_EQ(children.size(), 3u) << "two elements and the text between them";
    children[1].getName(name);
    EXPECT_EQ(name, "") << "text comes as a nameless node";
    children[2].getName(name);
    EXPECT_EQ(name, "b");
}

TEST(CXmlReader, MalformedOrEmptyInputLeavesTheReaderEmpty)
{
    // The first two inputs carry loop="1" before they break off. The default of 5 read further
    // down therefore also shows that nothing of a half-parsed document is left within reach.
    const char* const inputs[] = {
        "<effect loop=\"1\"><picani></effect>",
        "<effect loop=\"1",
        "<<<",
        "<!-- only a comment -->",
        "",
    };
    for (const char* input : inputs)
    {
        SCOPED_TRACE(input);
        QKXML::CXmlReader reader;
        reader.loadFromBytes(input, std::strlen(input));
        QKXML::CXmlNode root;
        EXPECT_FALSE(reader.getRoot(root));
        // An empty handle answers every read with the default.
        EXPECT_EQ(root.getInt("loop", 5), 5);
    }
}

// The parser recurses once per level: a deep document is refused before it can run the
// stack out; 256 levels still load.
TEST(CXmlReader, DocumentsNestedDeeperThan256LevelsAreRefused)
{
    const auto nested = [](int levels)
    {
        std::string xml;
        for (int i = 0; i < levels; ++i)
        {
            xml += "<a>";
        }
        for (int i = 0; i < levels; ++i)
        {
            xml += "</a>";
        }
        return xml;
    };
    // 256 and 257 stand on either side of the limit. 200000 is deep enough to show that the
    // refusal comes during the descent and not after it.
    for (const int levels : {256, 257, 200000})
    {
        SCOPED_TRACE(levels);
        const std::string xml = nested(levels);
        QKXML::CXmlReader reader;
        reader.loadFromBytes(xml.data(), xml.size());
        QKXML::CXmlNode root;
        EXPECT_EQ(reader.getRoot(root), levels <= 256);
    }
}

using XmlFileTest = effects_test::EffectTest;

TEST_F(XmlFileTest, LoadReadsThroughTheFileUtilitiesAndReloadReplaces)
{
    writeFile("one.xml", "<one v=\"1\"/>");
    writeFile("two.xml", "<two v=\"2\"/>");
    QKXML::CXmlReader reader;
    reader.load("one.xml");
    QKXML::CXmlNode root;
    ASSERT_TRUE(reader.getRoot(root));
    EXPECT_EQ(root.getInt("v", 0), 1);
    reader.load("two.xml");
    ASSERT_TRUE(reader.getRoot(root));
    EXPECT_EQ(root.getInt("v", 0), 2);
    // A failed load also drops the document loaded before it, so a reader that is used again does
    // not go on serving the old root.
    reader.load("missing.xml");
    EXPECT_FALSE(reader.getRoot(root));
}

// An effect file that cannot be loaded is refused with one line on standard error naming the
// file and the cause; loading it again adds none.
TEST_F(XmlFileTest, AFailedLoadNamesTheFileAndTheCauseOnce)
{
    writeFile("empty.xml", "");
    writeFile("damaged.xml", "<effect loop=\"1\"><picani></effect>");
    writeFile("rootless.xml", "<!-- only a comment -->");
    // The folder's files as the search finds them.
    const std::string at = folder.file("");
    // A file that is not found is named as it was asked for, since there is no path to show; the
    // others are named by the full path. The damaged text is 34 bytes long (17 for the effect tag,
    // 8 for picani, 9 for the closing tag), so offset 34 is its very end.
    const std::pair<const char*, std::string> cases[] = {
        {"no-such-effect.xml", "\"no-such-effect.xml\": not found"},
        {"empty.xml", "\"" + at + "empty.xml\": empty file"},
        {"damaged.xml",
         "\"" + at + "damaged.xml\": cannot parse XML: unexpected end of data at offset 34"},
        {"rootless.xml", "\"" + at + "rootless.xml\": cannot parse XML: no root element"},
    };
    for (const auto& [name, cause] : cases)
    {
        SCOPED_TRACE(name);
        for (const bool isFirst : {true, false})
        {
            // Each pass builds a new data object, so the record of failures already reported must
            // live outside it for the second pass to stay silent.
            auto data = engine2d::Retained<qkfx::CEffectData>::adopt(new qkfx::CEffectData());
            // Capturing has to begin before the load and ends when the text is fetched, so each
            // load is judged by its own output.
            testing::internal::CaptureStderr();
            EXPECT_FALSE(data->load(name));
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      isFirst ? "Engine2d: QKXML: cannot load " + cause + "\n" : "");
        }
    }
}

} // namespace
