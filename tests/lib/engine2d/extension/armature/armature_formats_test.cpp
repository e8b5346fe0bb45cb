/*
 * Checks that one armature layout gives the same data whether it is loaded from JSON, from the
 * binary form, from the packed binary form or from XML. A layout is built in memory, written out
 * in each format and loaded into a fresh manager. JSON and binary are compared through whole text
 * dumps, then spot checked against the layout, so that two equally wrong loads cannot pass. XML
 * keeps less and uses other units, so it is compared field by field with the JSON load.
 */
#include "extension/armature/SGDataReaderHelper.h"

#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGArmatureDataManager.h"
#include "extension/armature/SGDisplayData.h"
#include "extension/armature/SGFrameData.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/SGTextureData.h"
#include "lib/engine2d/extension/armature/ArmatureTest.h"
#include "lib/engine2d/extension/armature/armature_dump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d::extension;
using armaturewriter::ArmatureLayout;

namespace
{

// Adds the load step, the sample layout and two lookups to the shared armature fixture. Pointers
// taken from the lookups belong to the manager's data, so the next load ends their use.
class ArmatureFormatsTest : public engine2d::test::ArmatureTest
{
protected:
    // Loads the file into a fresh manager and dumps what it holds.
    std::string load(const std::string& name)
    {
        // The purge has to come before manager(), so that the file is read into an empty manager
        // and the dump holds nothing from an earlier file.
        SGArmatureDataManager::purge();
        manager()->addArmatureFileInfo(name);
        return engine2d::test::ArmatureDump::of(manager());
    }

    // An armature of every display kind, colours, easing parameters, events, blending and
    // contours, at the given version.
    static ArmatureLayout richArmature(double version)
    {
        // The sample is then changed in the places the tests look at: the displays of bone1, and
        // the second key frame of bone0 in the first movement.
        ArmatureLayout layout = armaturewriter::makeSampleArmature(3, 2, 3);
        layout.version = version;
        layout.sheets.clear();
        armaturewriter::DisplayLayout child;
        child.type = DISPLAY_ARMATURE;
        child.name = "sword";
        armaturewriter::DisplayLayout sparks;
        sparks.type = DISPLAY_PARTICLE;
        sparks.plist = "sparks.plist";
        armaturewriter::DisplayLayout odd;
        // A number given to none of the other displays here; it has to come through the load
        // unchanged, as the check for 7 shows.
        odd.type = 7;
        odd.name = "odd";
        layout.bones[1].displays = {child, sparks, odd};
        armaturewriter::FrameLayout& frame = layout.movements[0].bones[0].frames[1];
        frame.hasColor = true;
        // The order is alpha, red, green, blue: the loaded frame must have 64 as its red.
        frame.color = {128, 64, 32, 16};
        frame.blendSource = 770;
        frame.blendDestination = 1;
        frame.isTween = false;
        frame.displayIndex = 2;
        return layout;
    }

    // Returns null when the animation, the movement or the bone track is absent, so a test can
    // assert on the result instead of crashing on the way to it.
    static SGFrameData* frameOf(const std::string& animation, const std::string& movement,
                                const std::string& bone, int index)
    {
        SGAnimationData* data = manager()->getAnimationData(animation);
        if (data == nullptr || data->getMovement(movement) == nullptr ||
            data->getMovement(movement)->getMovementBoneData(bone) == nullptr)
        {
            return nullptr;
        }
        return data->getMovement(movement)->getMovementBoneData(bone)->getFrameData(index);
    }

    // Has no null checks on the way, so use it only for an animation and a movement already known
    // to be loaded.
    static SGMovementBoneData* movementBoneOf(const std::string& animation,
                                              const std::string& movement, const std::string& bone)
    {
        return manager()->getAnimationData(animation)->getMovement(movement)->getMovementBoneData(
            bone);
    }
};

} // namespace

// Each version goes through JSON, binary and packed binary, and all three dumps must be equal. The
// files are overwritten in each round, so the checks after the loop see the layout of the last
// version, 1.1.
TEST_F(ArmatureFormatsTest, JsonAndCsbOfOneArmatureLoadEqual)
{
    for (double version : {0.25, 0.5, 1.0, 1.1})
    {
        SCOPED_TRACE("version " + std::to_string(version));
        const ArmatureLayout layout = richArmature(version);
        writeJsonAndCsb("res/hero", layout);
        folder.write("res/packed.csb", csbOfJson(armaturewriter::writeArmatureJson(layout), true));
        const std::string fromJson = load("res/hero.json");
        EXPECT_EQ(load("res/hero.csb"), fromJson);
        EXPECT_EQ(load("res/packed.csb"), fromJson);
    }

    // What both read, checked against the layout itself.
    load("res/hero.csb");
    // Equal dumps would also come from two loads that drop the same field. These values come from
    // the layout, so such a loss shows up here.
    SGArmatureData* armature = manager()->getArmatureData("hero");
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->boneDataDic.count(), 3u);
    SGBoneData* bone = armature->getBoneData("bone1");
    ASSERT_NE(bone, nullptr);
    EXPECT_EQ(bone->parentName, "bone0");
    EXPECT_FLOAT_EQ(bone->x, 2.5f);
    ASSERT_EQ(bone->displayDataList.count(), 3u);
    EXPECT_EQ(bone->getDisplayData(0)->displayType, DISPLAY_ARMATURE);
    EXPECT_EQ(bone->getDisplayData(0)->displayName, "sword");
    // The layout says "sparks.plist" and the file lies in res, so the loaded name carries the
    // folder of the armature file.
    EXPECT_EQ(bone->getDisplayData(1)->displayName, "res/sparks.plist");
    EXPECT_EQ(bone->getDisplayData(2)->displayType, 7);
    EXPECT_TRUE(armature->getBoneData("bone0")->isUseColorInfo);
    EXPECT_EQ(armature->getBoneData("bone0")->a, 200);

    SGFrameData* frame = frameOf("hero", "move0", "bone0", 1);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->frameID, 4);
    EXPECT_EQ(frame->tweenEasing, 23);
    ASSERT_EQ(frame->easingParamNumber, 1) << "the count travels with the parameters";
    EXPECT_FLOAT_EQ(frame->easingParams[0], 0.4f);
    EXPECT_EQ(frame->blendFunc.src, 770u);
    EXPECT_FALSE(frame->isTween);
    EXPECT_EQ(frame->r, 64);
    EXPECT_EQ(frameOf("hero", "move0", "bone0", 0)->strEvent, "start");

    SGTextureData* texture = manager()->getTextureData("part1");
    ASSERT_NE(texture, nullptr);
    EXPECT_FLOAT_EQ(texture->width, 33.0f);
    EXPECT_FLOAT_EQ(texture->pivotY, 0.75f);
    const engine2d::SGArray& vertices = texture->getContourData(0)->vertexList;
    ASSERT_EQ(vertices.count(), 3u);
    EXPECT_EQ(static_cast<SGContourVertex2*>(vertices.objectAtIndex(2))->x, 8.0f);
}

// Cuts the layout down to one bone with one display, saves the JSON poses and checks the XML load
// against them. XML frames store durations, and the positions 0, 4 and 8 have to come out of them.
TEST_F(ArmatureFormatsTest, XmlLoadsTheSameArmature)
{
    ArmatureLayout layout = richArmature(1.1);
    layout.bones.resize(1);
    layout.bones[0].displays.resize(1);
    for (auto& movement : layout.movements)
    {
        movement.bones.resize(1);
        movement.tweenEasing = 5;
    }
    writeText("hero.xml", armaturewriter::writeArmatureXml(layout));
    writeText("hero.json", armaturewriter::writeArmatureJson(layout));

    load("hero.json");
    // The poses are copied as floats because the next load purges the manager, and the frames they
    // came from go with it.
    std::vector<std::vector<float>> fromJson;
    for (int i = 0; i < 3; ++i)
    {
        const SGFrameData* frame = frameOf("hero", "move0", "bone0", i);
        fromJson.push_back({frame->x, frame->y, frame->skewX, frame->skewY, frame->scaleX});
    }
    load("hero.xml");
    SGArmatureData* armature = manager()->getArmatureData("hero");
    ASSERT_NE(armature, nullptr);
    ASSERT_NE(armature->getBoneData("bone0"), nullptr);
    EXPECT_EQ(armature->getBoneData("bone0")->zOrder, 0);
    EXPECT_EQ(armature->getBoneData("bone0")->getDisplayData(0)->displayName, "part0.png");
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        SGFrameData* frame = frameOf("hero", "move0", "bone0", i);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->frameID, i * 4);
        // Degrees and y-down in the file: the same pose within float rounding.
        const std::vector<float>& expected = fromJson[static_cast<size_t>(i)];
        EXPECT_EQ(frame->x, expected[0]);
        EXPECT_EQ(frame->y, expected[1]);
        EXPECT_NEAR(frame->skewX, expected[2], 1e-6);
        EXPECT_NEAR(frame->skewY, expected[3], 1e-6);
        EXPECT_EQ(frame->scaleX, expected[4]);
        // The y axis is flipped on loading, so frame 2 must have y -2. This check stands on its
        // own and does not lean on the JSON load.
        EXPECT_FLOAT_EQ(frame->y, -static_cast<float>(i));
    }
    SGMovementBoneData* bone = movementBoneOf("hero", "move0", "bone0");
    // Three frames of 4 take up 0 to 12. The closing frame marks that end, so there are four key
    // frames, the last one at 12, and the track is 12 long.
    ASSERT_EQ(bone->frameList.count(), 4u) << "a closing frame follows";
    EXPECT_EQ(bone->getFrameData(3)->frameID, 12);
    EXPECT_FLOAT_EQ(bone->duration, 12.0f);
    EXPECT_EQ(manager()->getAnimationData("hero")->getMovement("move0")->tweenEasing, 5);

    SGTextureData* texture = manager()->getTextureData("part0");
    ASSERT_NE(texture, nullptr);
    EXPECT_FLOAT_EQ(texture->pivotX, 0.25f);
    EXPECT_FLOAT_EQ(texture->pivotY, 0.75f);
    EXPECT_EQ(texture->width, 0.0f) << "the XML format keeps only the anchor";
    const engine2d::SGArray& vertices = texture->getContourData(0)->vertexList;
    ASSERT_EQ(vertices.count(), 3u);
    EXPECT_EQ(static_cast<SGContourVertex2*>(vertices.objectAtIndex(2))->y, 4.0f);
}
