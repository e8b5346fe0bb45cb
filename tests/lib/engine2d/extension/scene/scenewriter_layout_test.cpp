/*
 * Checks the files the scene writer lays out against what scene readers expect. The JSON form must
 * parse back to the same scene, and the CSB form is examined first as raw header bytes, then
 * through CSBLoader, walking from the root to a child object, its components and a trigger.
 * Positions matter as much as names, because an absent property must leave a padding member behind
 * instead of shifting those after it.
 */
#include "core/support/byte_order.h"
#include "extension/editor_format/CSBLoader.h"
#include "scenewriter/SceneLayout.h"
#include "scenewriter/sample_scenes.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace
{

using engine2d::extension::CSBChildren;
using engine2d::extension::CSBLoader;
using engine2d::extension::CSBNode;

// The names of the node's members, in order.
std::vector<std::string> memberNames(const CSBLoader& document, const CSBNode& node)
{
    // Padding members are listed too, so an index in the result is the member's position in the
    // node.
    std::vector<std::string> names;
    for (const CSBNode& member : CSBChildren(document, node))
    {
        names.push_back(member.getName(document));
    }
    return names;
}

class ScenewriterLayoutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Parse copies the strings it keeps, so the text need not outlive the call.
        scene.Parse(scenewriter::sampleSceneJson().c_str());
        ASSERT_FALSE(scene.HasParseError());
    }

    rapidjson::Document scene;
};

TEST_F(ScenewriterLayoutTest, JsonIsTheSceneItself)
{
    rapidjson::Document reread;
    reread.Parse(scenewriter::writeSceneJson(scene).c_str());
    // The comparison ignores the order of object members, so this test does not pin their order.
    EXPECT_TRUE(reread == scene);
}

// Readers take scene structure by member position: the writer must put each record there.
TEST_F(ScenewriterLayoutTest, CsbHoldsEveryRecordAtThePositionReadersTakeItFrom)
{
    // The layout must be the same whether or not the body is compressed; only the header differs.
    for (bool compress : {false, true})
    {
        SCOPED_TRACE(compress ? "deflated" : "stored");
        std::vector<uint8_t> bytes = scenewriter::writeSceneCsb(scene, {compress, false});
        // Comes before the raw reads of the header: a zero-terminated name at the start and 32-bit
        // numbers at offsets 64 and 68.
        ASSERT_GT(bytes.size(), CSBLoader::kHeaderSize);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "scenewriter");
        const uint32_t compressedSize = engine2d::readLittleEndian32(bytes.data() + 68);
        // A compressed size of 0 marks a body that is stored as it is.
        EXPECT_EQ(compressedSize != 0, compress);
        if (!compress)
        {
            // For a stored body, the number at offset 64 is the count of bytes after the header.
            EXPECT_EQ(engine2d::readLittleEndian32(bytes.data() + 64),
                      bytes.size() - CSBLoader::kHeaderSize);
        }
        CSBLoader document;
        ASSERT_TRUE(document.parse(bytes.data(), bytes.size()));
        const CSBNode& root = *document.getRootNode();
        ASSERT_EQ(root.getType(document), CSBNode::kObject);

        const std::vector<std::string> rootNames = memberNames(document, root);
        // The count is asserted because the fixed indexes below, up to 15, would otherwise run
        // past the end.
        ASSERT_EQ(rootNames.size(), 16u);
        EXPECT_EQ(rootNames[1], "classname");
        EXPECT_EQ(rootNames[11], "gameobjects");
        EXPECT_EQ(rootNames[13], "Triggers");
        EXPECT_EQ(rootNames[15], "components");
        EXPECT_EQ(rootNames[5], "objecttag") << "properties keep their names";
        EXPECT_EQ(rootNames[2], "_2") << "an absent property is padding";

        const CSBChildren rootMembers(document, root);
        const CSBNode& card = CSBChildren(document, rootMembers[11])[0];
        const std::vector<std::string> cardNames = memberNames(document, card);
        // A child object has 14 members against the root's 16, and its lists sit elsewhere:
        // "gameobjects" at 12, not 11, and "components" at 13, not 15.
        ASSERT_EQ(cardNames.size(), 14u);
        EXPECT_EQ(cardNames[1], "classname");
        EXPECT_STREQ(CSBChildren(document, card)[1].getValue(document), "SGNode");
        EXPECT_EQ(cardNames[12], "gameobjects");
        EXPECT_EQ(cardNames[13], "components");

        const CSBChildren components(document, CSBChildren(document, card)[13]);
        ASSERT_EQ(components.size(), 2u);
        const std::vector<std::string> sprite = memberNames(document, components[0]);
        const std::vector<std::string> attribute = memberNames(document, components[1]);
        // The sample's components have no "loop" or "selectedactionname": padding holds
        // their places, so the conversion back does not add them.
        EXPECT_EQ(sprite, (std::vector<std::string>{"_0", "classname", "name", "_3", "fileData",
                                                    "_5", "_6"}));
        // The place of "fileData" depends on the component: third here, counted from 0, but fourth
        // in the sprite.
        EXPECT_EQ(attribute, (std::vector<std::string>{"_0", "classname", "name", "fileData", "_4",
                                                       "_5", "_6"}));
        const CSBNode& fileData = CSBChildren(document, components[0])[4];
        EXPECT_EQ(memberNames(document, fileData),
                  (std::vector<std::string>{"path", "plistFile", "resourceType"}));
        EXPECT_STREQ(CSBChildren(document, fileData)[0].getValue(document), "scene/sprite.png");
        EXPECT_STREQ(CSBChildren(document, fileData)[1].getValue(document), "");

        // Trigger parts: the class name first, the data items second.
        const CSBNode& trigger = CSBChildren(document, rootMembers[13])[0];
        const CSBNode& conditions = CSBChildren(document, trigger)[2];
        // Asserted so that a shifted trigger layout stops the test before the wrong node is taken
        // for the condition list.
        ASSERT_STREQ(conditions.getName(document), "conditions");
        const CSBChildren condition(document, CSBChildren(document, conditions)[0]);
        EXPECT_STREQ(condition[0].getName(document), "classname");
        EXPECT_STREQ(condition[1].getName(document), "dataitems");
    }
}

} // namespace
