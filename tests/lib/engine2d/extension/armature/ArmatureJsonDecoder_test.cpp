/*
 * Feeds small JSON documents to the armature data manager and checks the data objects that come
 * out, so the format's rules are pinned from text to result. Most tests write a document into the
 * temporary folder, load it by file name, and then look up armatures, animations and textures in
 * the shared manager by the short names used in the document. The sprite sheet test instead hands
 * its text straight to the reader helper and inspects the queue it fills. Because the manager is
 * shared, tests that load several documents reusing the same record names purge it between loads.
 */
#include "extension/armature/ArmatureJsonDecoder.h"

#include "extension/armature/DataInfo.h"
#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGDataReaderHelper.h"
#include "extension/armature/SGDisplayData.h"
#include "extension/armature/SGFrameData.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/SGTextureData.h"
#include "lib/engine2d/extension/armature/ArmatureTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace engine2d::extension;

namespace
{

// Adds the load and lookup steps to the base fixture, whose set-up and tear-down purge the
// manager, so that every test starts without armature data.
class JsonArmatureTest : public engine2d::test::ArmatureTest
{
protected:
    // Loads synchronously: the data can be looked up as soon as this returns. The counter gives
    // each document a new name, because a path that is already loaded is not read again.
    void load(const std::string& json)
    {
        static int files = 0;
        const std::string name = "doc" + std::to_string(++files) + ".json";
        writeText(name, json);
        manager()->addArmatureFileInfo(name);
    }

    // Yields null when the animation or the movement is missing, so a test can assert on the
    // result instead of crashing halfway through the lookup chain.
    static SGMovementBoneData* movementBone(const char* animation = "a", const char* movement = "m",
                                            const char* bone = "b")
    {
        SGAnimationData* data = manager()->getAnimationData(animation);
        if (data == nullptr || data->getMovement(movement) == nullptr)
        {
            return nullptr;
        }
        return data->getMovement(movement)->getMovementBoneData(bone);
    }
};

// One armature of the version (none: no armature record) with one coloured bone, and one
// movement bone of two frames, durations 2 and 3 at indices 0 and 2, skews 3 and -3.
std::string versionDocument(const char* version)
{
    std::string armature;
    if (version != nullptr)
    {
        // The version is pasted in without quotes and so becomes a JSON number. A quoted version
        // would be a string, which is a different case.
        armature = std::string(R"("armature_data": [{"name": "a", "version": )") + version +
                   R"(, "bone_data": [{"name": "b", "color": {"a": 10, "r": 20, "g": 30,
                      "b": 40}}]}],)";
    }
    return "{" + armature + R"("animation_data": [{"name": "a", "mov_data": [{"name": "m",
        "dr": 5, "mov_bone_data": [{"name": "b", "frame_data": [
            {"dr": 2, "fi": 0, "kX": 3.0, "kY": 3.0},
            {"dr": 3, "fi": 2, "kX": -3.0, "kY": -3.0}]}]}]}]})";
}

} // namespace

TEST_F(JsonArmatureTest, TheVersionDecidesIndicesClosingFramesSkewsAndColours)
{
    struct Case
    {
        const char* version;
        unsigned int frameCount;
        // The sum of the frame durations, 2 + 3 = 5, where a closing frame is added, and 0 where
        // the frames bring their own indices.
        float boneDuration;
        float firstSkew;
        bool hasBoneColor;
    };
    // The skews go from 3 to -3, a step of 6 radians and so more than half a turn. The earlier
    // frame is moved by a full turn to about -3.283, which leaves a step of about 0.283; the last
    // frame keeps its -3.
    const float wrapped = static_cast<float>(3.0 - 6.283185307179586);
    const Case cases[] = {
        // No armature record: version 0, running indices from the durations, a closing frame.
        {nullptr, 3, 5.0f, wrapped, false}, {"0.1", 3, 5.0f, wrapped, false},
        {"0.25", 3, 5.0f, wrapped, false},  {"0.3", 2, 0.0f, wrapped, false},
        {"0.5", 2, 0.0f, wrapped, false},   {"1.0", 2, 0.0f, 3.0f, false},
        {"1.1", 2, 0.0f, 3.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version != nullptr ? c.version : "none");
        // All cases use the same record names, so without the purge a lookup could find the data
        // of the case before.
        SGArmatureDataManager::purge();
        load(versionDocument(c.version));
        SGMovementBoneData* bone = movementBone();
        ASSERT_NE(bone, nullptr);
        ASSERT_EQ(bone->frameList.count(), c.frameCount);
        // Both ways of indexing give 2 here: the running sum after the first duration of 2, and
        // the written "fi" of 2. This line therefore holds for every version.
        EXPECT_EQ(bone->getFrameData(1)->frameID, 2);
        EXPECT_FLOAT_EQ(bone->duration, c.boneDuration);
        if (c.frameCount == 3)
        {
            // The closing frame sits at the end of the last one, 0 + 2 + 3 = 5, and carries on its
            // skew.
            EXPECT_EQ(bone->getFrameData(2)->frameID, 5) << "the closing frame";
            EXPECT_EQ(bone->getFrameData(2)->skewX, -3.0f);
        }
        EXPECT_FLOAT_EQ(bone->getFrameData(0)->skewX, c.firstSkew);
        EXPECT_FLOAT_EQ(bone->getFrameData(0)->skewY, c.firstSkew);
        // Without an armature record there is no bone "b" to look up, so the colour checks apply
        // to the versioned cases only.
        if (c.version != nullptr)
        {
            SGBoneData* boneData = manager()->getArmatureData("a")->getBoneData("b");
            EXPECT_EQ(boneData->isUseColorInfo, c.hasBoneColor);
            // When the version leaves the bone's colour unread, alpha stays at its default of 255
            // instead of the 10 in the document.
            EXPECT_EQ(boneData->a, c.hasBoneColor ? 10 : 255);
        }
    }
}

// With a content scale of 0.5, the offsets of bones, skins and frames are halved, while scale
// factors, texture sizes and pivots must come through unchanged.
TEST_F(JsonArmatureTest, ContentScaleScalesPositionsOnly)
{
    load(R"({"content_scale": 0.5, "armature_data": [{"name": "a", "version": 1.1,
        "bone_data": [{"name": "b", "x": 10, "y": -4, "cX": 2, "display_data": [
            {"displayType": 0, "name": "p", "skin_data": [{"x": 6, "y": 8}]}]}]}],
        "animation_data": [{"name": "a", "mov_data": [{"name": "m", "mov_bone_data": [
            {"name": "b", "frame_data": [{"x": 20, "fi": 0}]}]}]}],
        "texture_data": [{"name": "t", "width": 40, "height": 20, "pX": 0.25, "pY": 0.5}]})");
    SGBoneData* bone = manager()->getArmatureData("a")->getBoneData("b");
    EXPECT_EQ(bone->x, 5.0f);
    EXPECT_EQ(bone->y, -2.0f);
    // "cX" is a factor and not a distance, so it stays 2 although the x beside it went from 10 to
    // 5.
    EXPECT_EQ(bone->scaleX, 2.0f);
    auto* display = static_cast<SGSpriteDisplayData*>(bone->getDisplayData(0));
    EXPECT_EQ(display->skinData.x, 3.0f);
    EXPECT_EQ(display->skinData.y, 4.0f);
    // A skin record without skews reads them as 1 radian.
    EXPECT_EQ(display->skinData.skewX, 1.0f);
    EXPECT_EQ(display->skinData.skewY, 1.0f);
    // The frame's x of 20 is halved like the bone's, which keeps the animation in step with the
    // scaled skeleton.
    EXPECT_EQ(movementBone()->getFrameData(0)->x, 10.0f);
    SGTextureData* texture = manager()->getTextureData("t");
    EXPECT_EQ(texture->width, 40.0f);
    EXPECT_EQ(texture->pivotX, 0.25f);
}

// Covers what a record means when members are absent, along with the order in which contour
// vertices are stored.
TEST_F(JsonArmatureTest, RecordDefaultsOfTheFormat)
{
    load(R"({"armature_data": [{"name": "a", "version": 0.5}],
        "animation_data": [{"name": "a", "mov_data": [{"name": "noDuration", "sc": 3},
                                                      {"name": "withDuration", "dr": 9, "sc": 3}]}],
        "texture_data": [{"name": "t", "contour_data": [{"vertex": [
            {"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 1, "y": 1}]}]}]})");
    SGAnimationData* animation = manager()->getAnimationData("a");
    EXPECT_EQ(animation->getMovement("noDuration")->scale, 1.0f) << "sc needs dr beside it";
    EXPECT_EQ(animation->getMovement("noDuration")->duration, 0);
    EXPECT_EQ(animation->getMovement("withDuration")->scale, 3.0f);
    EXPECT_TRUE(animation->getMovement("noDuration")->loop);

    SGTextureData* texture = manager()->getTextureData("t");
    EXPECT_EQ(texture->pivotX, 0.0f) << "a missing pX reads as 0";
    const engine2d::SGArray& vertices = texture->getContourData(0)->vertexList;
    ASSERT_EQ(vertices.count(), 3u);
    // The vertices come out in reverse file order: (0,0), (1,0), (1,1) is stored as (1,1), (1,0),
    // (0,0). Code that relies on the winding of a contour depends on this.
    const float expected[][2] = {{1, 1}, {1, 0}, {0, 0}};
    for (unsigned int i = 0; i < 3; ++i)
    {
        auto* vertex = static_cast<SGContourVertex2*>(vertices.objectAtIndex(i));
        EXPECT_EQ(vertex->x, expected[i][0]);
        EXPECT_EQ(vertex->y, expected[i][1]);
    }
}

// The two frames at index 10 are the tie: "third" stands before "fourth" in the file and has to
// stay there, which a sort that is not stable would not guarantee.
TEST_F(JsonArmatureTest, FramesAreSortedByIndexKeepingFileOrderOfTies)
{
    load(R"({"armature_data": [{"name": "a", "version": 1.1}],
        "animation_data": [{"name": "a", "mov_data": [{"name": "m", "mov_bone_data": [
            {"name": "b", "frame_data": [{"fi": 10, "evt": "third"}, {"fi": 0, "evt": "first"},
                                         {"fi": 5, "evt": "second"}, {"fi": 10, "evt": "fourth"}]}
        ]}]}]})");
    SGMovementBoneData* bone = movementBone();
    ASSERT_EQ(bone->frameList.count(), 4u);
    const char* expected[] = {"first", "second", "third", "fourth"};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(bone->getFrameData(i)->strEvent, expected[i]);
    }
}

// A member of an unexpected type must neither stop the load nor spoil its neighbours: it reads as
// if absent, and the rest of the record is still used.
TEST_F(JsonArmatureTest, MembersOfTheWrongTypeReadAsDefaults)
{
    load(R"({"content_scale": "big", "armature_data": [{"name": 7, "version": "1.1",
        "bone_data": {"name": "b"}}, "not a record", 12,
        {"name": "c", "version": 1.1, "bone_data": [{"name": "b", "x": [1], "z": 2.9,
            "color": {"a": 300, "r": -5, "g": "x", "b": 128},
            "display_data": [{"displayType": "0"}, 5, {"displayType": 2, "plist": 9}]}]}],
        "animation_data": {"name": "a"},
        "texture_data": [{"name": "t", "width": "wide", "contour_data": [{"vertex": 3}]}]})");
    // The name 7 is not a string and reads as empty, so the record is filed under the empty name.
    // Its "bone_data" is an object where an array is needed, hence no bones.
    SGArmatureData* unnamed = manager()->getArmatureData("");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->boneDataDic.count(), 0u);
    SGBoneData* bone = manager()->getArmatureData("c")->getBoneData("b");
    ASSERT_NE(bone, nullptr);
    EXPECT_EQ(bone->x, 0.0f);
    EXPECT_EQ(bone->zOrder, 2) << "a number that is not an int is truncated";
    EXPECT_EQ(bone->a, 255) << "colours are clamped to a byte";
    EXPECT_EQ(bone->r, 0);
    // Green is the text "x", which gives the default 255 and not a clamped value; red, a real
    // number below the range, is clamped to 0.
    EXPECT_EQ(bone->g, 255);
    EXPECT_EQ(bone->b, 128);
    // The bare 5 still takes a place in the list. Dropping it would shift the displays after it
    // and with them the display indices.
    ASSERT_EQ(bone->displayDataList.count(), 3u);
    EXPECT_EQ(bone->getDisplayData(2)->displayName, "");
    // An object in place of the record array is not taken as a single record, so no animation "a"
    // exists.
    EXPECT_EQ(manager()->getAnimationData("a"), nullptr);
    EXPECT_EQ(manager()->getTextureData("t")->width, 0.0f);
}

// Only the last extension is cut, so "a/b.c.json" becomes "a/b.c", and a name without one stays
// whole. The null ends the list, which is why "late.json" never reaches the queue.
TEST_F(JsonArmatureTest, SpriteSheetNamesLoseTheirExtensionAndStopAtNull)
{
    const std::string json = R"({"config_file_path": ["a/b.c.json", "plain", null, "late.json"]})";
    _AsyncStruct request;
    _DataInfo dataInfo;
    // The request lives on the stack and has to outlast the call below, since the data info holds
    // only a pointer to it.
    dataInfo.asyncStruct = &request;
    SGDataReaderHelper::addDataFromJsonCache(json.c_str(), json.size(), &dataInfo);
    EXPECT_EQ(dataInfo.configFileQueue, (std::vector<std::string>{"a/b.c", "plain"}));
}

TEST_F(JsonArmatureTest, TextsThatDoNotParseAddNothing)
{
    // "null" is the odd one out: it is valid JSON, but its root is no object and so has nothing to
    // load.
    for (const char* text : {"", "{", "[1, 2", "{\"armature_data\": [{\"name\": \"a\"}]", "null"})
    {
        SCOPED_TRACE(text);
        SGArmatureDataManager::purge();
        load(text);
        EXPECT_EQ(manager()->getArmatureDatas()->count(), 0u);
    }
}

// A document that parses but has no record to load, or records that are no objects, says so
// in one line naming the file.
TEST_F(JsonArmatureTest, DocumentsWithoutObjectRecordsSayWhy)
{
    const std::string noRecord = "it holds no record: \"armature_data\", \"animation_data\" and "
                                 "\"texture_data\" are missing, empty or no arrays\n";
    // The third case counts over all arrays together: 1 and "m" are no objects, {"name": "a"} is
    // one, which makes 2 of 3.
    const std::pair<const char*, std::string> cases[] = {
        {"{}", noRecord},
        {R"({"armature_data": {"name": "a"}, "texture_data": []})", noRecord},
        {R"({"armature_data": [1, {"name": "a"}], "animation_data": ["m"]})",
         "2 of its 3 records are no objects and load as empty records\n"},
        {R"([{"armature_data": [{"name": "a"}]}])", "the root is no object\n"},
    };
    for (const auto& [json, cause] : cases)
    {
        SCOPED_TRACE(json);
        testing::internal::CaptureStderr();
        load(json);
        const std::string lines = testing::internal::GetCapturedStderr();
        EXPECT_NE(lines.find("armature: cannot load \""), std::string::npos) << lines;
        // Each cause ends in a line break, so this match also proves that nothing follows the
        // cause on its line.
        EXPECT_NE(lines.find(".json\": " + cause), std::string::npos) << lines;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    }
}
