/*
 * Loads armature documents in the binary CSB form and checks what reaches the armature manager.
 * The tests write JSON, which writeCsb turns into a binary file for the manager to read by its
 * normal path. The cases concentrate on the binary reader's own rules: members found by position,
 * content scale applied in document order, booleans compared as text, and its defaults. Results
 * are looked up by name in the shared manager, so a test that loads the same names again purges it
 * first.
 */
#include "extension/armature/ArmatureCsbDecoder.h"

#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGDisplayData.h"
#include "extension/armature/SGFrameData.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/SGTextureData.h"
#include "lib/engine2d/extension/armature/ArmatureTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

using namespace engine2d::extension;

namespace
{

class CsbArmatureTest : public engine2d::test::ArmatureTest
{
protected:
    // The JSON document written as a CSB file and loaded.
    void load(const std::string& json, engine2d::extension::CsbOptions options = {})
    {
        // Static, so the number goes on through all tests of the process and no two calls write
        // the same file name.
        static int files = 0;
        const std::string name = "doc" + std::to_string(++files) + ".csb";
        rapidjson::Document document;
        document.Parse(json.c_str());
        // A failed assertion leaves this helper but not the test that called it; the test goes on
        // with nothing loaded.
        ASSERT_FALSE(document.HasParseError()) << json;
        folder.write(name, engine2d::extension::writeCsb(document, options));
        manager()->addArmatureFileInfo(name);
    }

    static SGMovementData* movement(const char* name)
    {
        // Looks in the animation "a", so documents that use this helper must give theirs that
        // name. Null when that animation is absent.
        SGAnimationData* animation = manager()->getAnimationData("a");
        return animation != nullptr ? animation->getMovement(name) : nullptr;
    }
};

} // namespace

TEST_F(CsbArmatureTest, ContentScaleAppliesToTheRecordsAfterIt)
{
    // The order of the members matters here: the bone stands before content_scale and keeps x =
    // 10, while the frame comes after it and gets 10 * 0.5 = 5.
    load(R"({"armature_data": [{"t": "", "version": "1.1", "name": "a",
                                "bone_data": [{"name": "b", "x": 10}]}],
             "content_scale": 0.5,
             "animation_data": [{"name": "a", "mov_data": [{"name": "m", "mov_bone_data": [
                 {"name": "b", "frame_data": [{"x": 10, "fi": 0}]}]}]}]})");
    EXPECT_EQ(manager()->getArmatureData("a")->getBoneData("b")->x, 10.0f);
    EXPECT_EQ(movement("m")->getMovementBoneData("b")->getFrameData(0)->x, 5.0f);
}

TEST_F(CsbArmatureTest, OnlyTheText1IsTrue)
{
    struct Case
    {
        const char* name;
        bool value;
        bool textBooleans;
        bool loops;
    };
    // Each case is named after the text that stands for the boolean in the file. With textBooleans
    // the writer puts the words, and "true" does not equal "1", so the movement does not loop.
    const Case cases[] = {
        {"1", true, false, true},
        {"0", false, false, false},
        {"true", true, true, false},
        {"false", false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case loads "a" and "m" again; without the purge the movement of the case before
        // could answer.
        SGArmatureDataManager::purge();
        load(std::string(R"({"animation_data": [{"name": "a", "mov_data": [{"name": "m", "lp": )") +
                 (c.value ? "true" : "false") + "}]}]}",
             {false, c.textBooleans});
        ASSERT_NE(movement("m"), nullptr);
        EXPECT_EQ(movement("m")->loop, c.loops);
    }
}

TEST_F(CsbArmatureTest, DefaultsThatDifferFromJson)
{
    // Each record leaves out members on purpose, to show which defaults the binary reader fills
    // in.
    load(R"({"armature_data": [{"t": "", "version": "1.1", "name": "a", "bone_data": [
                {"name": "b", "display_data": [{"name": "p", "displayType": 0,
                                                "skin_data": [{"x": 2}]}],
                 "color": {"a": 1, "r": 2, "g": 3}}]}],
             "animation_data": [{"name": "a", "mov_data": [{"name": "m", "sc": 2}]}],
             "texture_data": [{"name": "t", "width": 8}]})");
    SGBoneData* bone = manager()->getArmatureData("a")->getBoneData("b");
    auto* display = static_cast<SGSpriteDisplayData*>(bone->getDisplayData(0));
    EXPECT_EQ(display->skinData.x, 2.0f);
    EXPECT_EQ(display->skinData.skewX, 0.0f) << "a missing skin skew stays 0";
    EXPECT_EQ(display->skinData.scaleY, 1.0f);
    EXPECT_TRUE(bone->isUseColorInfo) << "a colour of three members still sets the flag";
    // The colour gave a = 1, but with three members instead of four its values are not taken and
    // the bone keeps 255; only the flag shows that a colour was present.
    EXPECT_EQ(bone->a, 255);
    EXPECT_EQ(movement("m")->scale, 2.0f) << "sc is read without dr";
    EXPECT_EQ(manager()->getTextureData("t")->pivotX, 0.5f);
}

TEST_F(CsbArmatureTest, PositionalRecordsWithTooFewMembersAreDropped)
{
    // "short" has three members and lacks bone_data. Among the displays, "lonely" ends after its
    // name, and "p" has a second member that is not called displayType, so the name at the
    // position counts too. "q" and "r" remain.
    load(R"({"armature_data": [{"t": "", "version": "1.1", "name": "short"},
                               {"t": "", "version": "1.1", "name": "a", "bone_data": [
                {"name": "b", "display_data": [{"name": "lonely"},
                                               {"name": "p", "type": 0},
                                               {"name": "q", "displayType": 1},
                                               {"name": "r", "displayType": 0}],
                 "color": {"a": 1, "r": 2, "g": 3, "b": 700}}]}],
             "texture_data": [{"name": "t", "contour_data": [{"vertex": [
                 {"x": 1, "y": 2}, {"x": 3}, {"x": 5, "y": 6}]}]}]})");
    EXPECT_EQ(manager()->getArmatureData("short"), nullptr);
    SGBoneData* bone = manager()->getArmatureData("a")->getBoneData("b");
    ASSERT_EQ(bone->displayDataList.count(), 2u);
    EXPECT_EQ(bone->getDisplayData(0)->displayName, "q");
    EXPECT_EQ(bone->getDisplayData(1)->displayName, "r");
    EXPECT_EQ(bone->a, 1);
    // All four members are present, so this colour is applied, with 700 limited to 255.
    EXPECT_EQ(bone->b, 255) << "colours are clamped to a byte";
    const engine2d::SGArray& vertices =
        manager()->getTextureData("t")->getContourData(0)->vertexList;
    // The vertex without y is dropped and the others are stored in reverse order: the last one, x
    // = 5, comes first.
    ASSERT_EQ(vertices.count(), 2u);
    EXPECT_EQ(static_cast<SGContourVertex2*>(vertices.objectAtIndex(0))->x, 5.0f);
    EXPECT_EQ(static_cast<SGContourVertex2*>(vertices.objectAtIndex(1))->y, 2.0f);
}

TEST_F(CsbArmatureTest, BuffersThatAreNoArmatureAddNothing)
{
    // Longer than a header, so the text cannot be turned away for its size alone; its content has
    // to be examined.
    writeText("text.csb", "this is no CSB file, though it is long enough to hold a header of "
                          "eighty-eight bytes and then some more");
    manager()->addArmatureFileInfo("text.csb");
    // Well-formed CSB this time, but the root is an array, so the armature inside it is not picked
    // up.
    load(R"([{"t": "", "version": "1.1", "name": "a"}])");
    EXPECT_EQ(manager()->getArmatureDatas()->count(), 0u);
}

// A binary file whose records are not where the binary form puts them, or that has none, says
// so in one line naming the file.
TEST_F(CsbArmatureTest, FilesThatLoadNothingSayWhy)
{
    // Each cause ends with a line break, so it must close the message and not merely occur in it.
    // In the second document name stands first, where __type is expected, so its only record is
    // counted as left out.
    const std::pair<const char*, std::string> cases[] = {
        {"{}", "it holds no record: \"armature_data\", \"animation_data\" and \"texture_data\" "
               "are missing or empty\n"},
        {R"({"armature_data": [{"name": "a", "bone_data": []}]})",
         "1 armature records lack the members [__type, version, name, bone_data] at the first "
         "four positions; they are left out\n"},
        {R"([{"armature_data": []}])", "the root is no object\n"},
    };
    for (const auto& [json, cause] : cases)
    {
        SCOPED_TRACE(json);
        // Capturing starts right before the load, so the text holds what this one file reported.
        testing::internal::CaptureStderr();
        load(json);
        const std::string lines = testing::internal::GetCapturedStderr();
        EXPECT_NE(lines.find("armature: cannot load \""), std::string::npos) << lines;
        EXPECT_NE(lines.find(".csb\": " + cause), std::string::npos) << lines;
        // Exactly one line break means one message for each file, however many records it lacks.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    }
}
