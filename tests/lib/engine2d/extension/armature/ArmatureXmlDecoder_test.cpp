/*
 * Loads small XML skeleton documents through the armature data manager and checks how attributes
 * turn into bones, movements, frames and textures. The fixture supplies a fixed two-bone armature,
 * and a test adds only the movements or textures it is about. Several expected values differ from
 * the written ones on purpose, since the decoder flips the y axis, turns degrees into radians and
 * makes child frames relative to their parent. The last tests leave the fixture's document aside
 * and write their own files, to check which paths are read and what a broken text leaves behind.
 */
#include "extension/armature/ArmatureXmlDecoder.h"

#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGDataReaderHelper.h"
#include "extension/armature/SGDisplayData.h"
#include "extension/armature/SGFrameData.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/SGTextureData.h"
#include "lib/engine2d/extension/armature/ArmatureTest.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine2d::extension;

namespace
{

// The lookups below assume the names of the fixed document: one animation "a", for the armature
// "a" with the bones "parent" and "child".
class XmlArmatureTest : public engine2d::test::ArmatureTest
{
protected:
    // A document of the version with one armature "a" (bones "parent" and "child") and the
    // given movements and textures.
    void load(const std::string& movements, const std::string& textures = "",
              const char* version = "1.9")
    {
        // A new name for each document, since a path string loads only once. Tests that load twice
        // rely on this.
        static int files = 0;
        const std::string name = "doc" + std::to_string(++files) + ".xml";
        // The chain has to begin with a std::string, because two plain literals cannot be joined
        // with +.
        writeText(name, std::string("<skeleton version=\"") + version + "\"><armatures>" +
                            "<armature name=\"a\"><b name=\"parent\" z=\"1\"><d name=\"p.png\"/>" +
                            "<d name=\"sub\" isArmature=\"1\"/></b>" +
                            "<b name=\"child\" parent=\"parent\"/></armature></armatures>" +
                            "<animations><animation name=\"a\">" + movements +
                            "</animation></animations><TextureAtlas>" + textures +
                            "</TextureAtlas></skeleton>");
        manager()->addArmatureFileInfo(name);
    }

    // Null if the animation or the movement is unknown, which lets the frame lookup below test a
    // single pointer.
    static SGMovementData* movement(const char* name)
    {
        SGAnimationData* animation = manager()->getAnimationData("a");
        return animation != nullptr ? animation->getMovement(name) : nullptr;
    }

    // The index counts the frames in their list and is not the frame's time index: with durations
    // 2, 3 and 1, list index 1 is the frame at time 2.
    static SGFrameData* frame(const char* movementName, const char* bone, int index)
    {
        SGMovementData* data = movement(movementName);
        if (data == nullptr || data->getMovementBoneData(bone) == nullptr)
        {
            return nullptr;
        }
        return data->getMovementBoneData(bone)->getFrameData(index);
    }
};

} // namespace

// A display is a sprite unless "isArmature" says otherwise. The child refers to its parent by name
// only.
TEST_F(XmlArmatureTest, ArmaturesBonesAndDisplays)
{
    load("");
    SGArmatureData* armature = manager()->getArmatureData("a");
    ASSERT_NE(armature, nullptr);
    SGBoneData* parent = armature->getBoneData("parent");
    EXPECT_EQ(parent->zOrder, 1);
    ASSERT_EQ(parent->displayDataList.count(), 2u);
    EXPECT_EQ(parent->getDisplayData(0)->displayType, DISPLAY_SPRITE);
    EXPECT_EQ(parent->getDisplayData(1)->displayType, DISPLAY_ARMATURE);
    EXPECT_EQ(parent->getDisplayData(1)->displayName, "sub");
    EXPECT_EQ(armature->getBoneData("child")->parentName, "parent");
}

// The delays follow two rules: a positive "dl" has 1 subtracted, so 0.5 becomes -0.5, while 0 and
// -1 are kept as written.
TEST_F(XmlArmatureTest, MovementAttributes)
{
    load(R"(<mov name="m2" dr="10" to="3" drTW="8" lp="0" twE="2"/>
            <mov name="nan" twE="NaN"/><mov name="m1" twE="1" lp="1"/>
            <mov name="delays"><b name="half" dl="0.5"/><b name="zero" dl="0"/>
                               <b name="minus" dl="-1"/><b name="half" dl="0.25"/></mov>)");
    ASSERT_NE(movement("m2"), nullptr);
    EXPECT_EQ(movement("m2")->duration, 10);
    EXPECT_EQ(movement("m2")->durationTo, 3);
    EXPECT_EQ(movement("m2")->durationTween, 8);
    EXPECT_FALSE(movement("m2")->loop);
    EXPECT_EQ(movement("m2")->tweenEasing, 3) << "the format's 2 is sine in-out";
    // "NaN" is not a number to convert here but a word of the format, and it gives easing 0.
    EXPECT_EQ(movement("nan")->tweenEasing, 0);
    EXPECT_EQ(movement("m1")->tweenEasing, 1);
    EXPECT_TRUE(movement("m1")->loop);
    SGMovementData* delays = movement("delays");
    // The second bone named "half" would have given 0.25 - 1 = -0.75, so -0.5 shows which of the
    // two was kept.
    EXPECT_FLOAT_EQ(delays->getMovementBoneData("half")->delay, -0.5f)
        << "the first bone of a name is kept";
    EXPECT_EQ(delays->getMovementBoneData("zero")->delay, 0.0f);
    EXPECT_EQ(delays->getMovementBoneData("minus")->delay, -1.0f);
}

// Frames carry only durations, so each index is the sum of the durations before it: 0, 2, 5. The
// closing frame takes the total, 6, which is also the bone's duration.
TEST_F(XmlArmatureTest, FrameDurationsRunIntoIndicesWithAClosingFrame)
{
    load(R"(<mov name="m"><b name="parent">
              <f dr="2" x="4" y="6" kX="90" kY="45" cX="2" cY="3" dI="1" z="5" twR="1"
                 bd="3" twE="2" evt="hit" mov="swing" sd="boom" sdE="fx" tweenFrame="false"/>
              <f dr="3" bd="5"/><f dr="1" bd="8"/></b></mov>)");
    SGMovementBoneData* bone = movement("m")->getMovementBoneData("parent");
    // Three frames are written, and the fourth is the closing frame added by the decoder.
    ASSERT_EQ(bone->frameList.count(), 4u);
    const int ids[] = {0, 2, 5, 6};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(bone->getFrameData(i)->frameID, ids[i]);
    }
    EXPECT_EQ(bone->duration, 6.0f);
    SGFrameData* first = bone->getFrameData(0);
    EXPECT_EQ(first->x, 4.0f);
    // The y axis of the document points the other way, so y changes its sign, and for the same
    // reason "kY" does as well while "kX" does not.
    EXPECT_EQ(first->y, -6.0f);
    EXPECT_FLOAT_EQ(first->skewX, 90 * 0.017453292f);
    EXPECT_FLOAT_EQ(first->skewY, -45 * 0.017453292f);
    EXPECT_EQ(first->scaleY, 3.0f);
    EXPECT_EQ(first->displayIndex, 1);
    EXPECT_EQ(first->zOrder, 5);
    EXPECT_EQ(first->tweenRotate, 1.0f);
    // The easing of a frame is mapped like that of a movement: 2 in the document is stored as 3.
    EXPECT_EQ(first->tweenEasing, 3);
    EXPECT_FALSE(first->isTween);
    EXPECT_EQ(first->strEvent, "hit");
    EXPECT_EQ(first->strMovement, "swing");
    EXPECT_EQ(first->strSound, "boom");
    EXPECT_EQ(first->strSoundEffect, "fx");
    // The blend function is checked as raw factor numbers. "bd" is a mode, and each mode used here
    // selects its own pair of source and destination.
    EXPECT_EQ(first->blendFunc.src, 774u);
    EXPECT_EQ(first->blendFunc.dst, 771u);
    EXPECT_EQ(bone->getFrameData(1)->blendFunc.dst, 769u);
    EXPECT_EQ(bone->getFrameData(2)->blendFunc.src, 770u);
    EXPECT_EQ(bone->getFrameData(2)->blendFunc.dst, 1u);
}

// Each channel is a base value plus a percentage of 255, cut to the range 0 to 255. An absent base
// counts as 100 and an absent percentage as 0.
TEST_F(XmlArmatureTest, ColourTransformsAddOffsetsAndClamp)
{
    load(R"(<mov name="m"><b name="parent">
              <f dr="1"><colorTransform aM="50"/></f>
              <f dr="1"><colorTransform a="100" aM="100" r="0" rM="-50" g="255" b="7"/></f>
              <f dr="1"/></b></mov>)");
    SGFrameData* offset = frame("m", "parent", 0);
    EXPECT_TRUE(offset->isUseColorInfo);
    // 100 + 50% of 255 = 227.5, which is truncated to 227.
    EXPECT_EQ(offset->a, 227);
    EXPECT_EQ(offset->r, 100);
    EXPECT_EQ(offset->g, 100);
    EXPECT_EQ(offset->b, 100);
    SGFrameData* clamped = frame("m", "parent", 1);
    // 100 + 255 = 355 is cut to 255, and red below, 0 - 127.5, is raised to 0.
    EXPECT_EQ(clamped->a, 255);
    EXPECT_EQ(clamped->r, 0);
    EXPECT_EQ(clamped->g, 255);
    EXPECT_EQ(clamped->b, 7);
    // A frame without a colour element must not claim a colour, even though the frames before it
    // have one.
    EXPECT_FALSE(frame("m", "parent", 2)->isUseColorInfo);
}

// Both attribute sets are present with different values, so the result shows which one was read:
// the plain names at version 1.9, the prefixed ones at 2.0.
TEST_F(XmlArmatureTest, TheVersionPicksTheCoordinateAttributes)
{
    const std::string movements =
        R"(<mov name="m"><b name="parent"><f dr="1" x="1" y="2" engine2d_x="10" engine2d_y="20"/>
           </b></mov>)";
    const std::string textures =
        R"(<SubTexture name="t" pX="2" pY="4" engine2d_pX="6" engine2d_pY="2" width="8"
                       height="8"/>)";
    load(movements, textures, "1.9");
    EXPECT_EQ(frame("m", "parent", 0)->x, 1.0f);
    EXPECT_EQ(manager()->getTextureData("t")->pivotX, 0.25f);
    // Drops the data of the first load, so the values checked next can only come from the second.
    SGArmatureDataManager::purge();
    load(movements, textures, "2.0");
    EXPECT_EQ(frame("m", "parent", 0)->x, 10.0f);
    EXPECT_EQ(frame("m", "parent", 0)->y, -20.0f);
    EXPECT_EQ(manager()->getTextureData("t")->pivotX, 0.75f);
    // The pivot is a fraction of the size, measured from the other end in y: x is 6 / 8 = 0.75 and
    // y is (8 - 2) / 8 = 0.75.
    EXPECT_EQ(manager()->getTextureData("t")->pivotY, 0.75f);
}

// The anchor is divided by the texture's size, so a missing or zero size has to be caught; the
// pivot then keeps its default of 0.5.
TEST_F(XmlArmatureTest, TextureAnchorsWithoutASizeStayInTheMiddle)
{
    load("", R"(<SubTexture name="none" pX="3" pY="3"/>
                <SubTexture name="zero" pX="3" pY="3" width="0" height="0"/>
                <SubTexture name="wide" pX="3" pY="1" width="12" height="4">
                  <con><con_vt x="1" y="2"/><con_vt x="3" y="-4"/></con></SubTexture>)");
    for (const char* name : {"none", "zero"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(manager()->getTextureData(name)->pivotX, 0.5f);
        EXPECT_EQ(manager()->getTextureData(name)->pivotY, 0.5f);
    }
    SGTextureData* wide = manager()->getTextureData("wide");
    EXPECT_EQ(wide->pivotX, 0.25f);
    // (4 - 1) / 4 = 0.75, while x is simply 3 / 12 = 0.25.
    EXPECT_EQ(wide->pivotY, 0.75f);
    const engine2d::SGArray& vertices = wide->getContourData(0)->vertexList;
    ASSERT_EQ(vertices.count(), 2u);
    // Contour points get the same change of sign in y as frames do, and here they keep the order
    // of the file.
    EXPECT_EQ(static_cast<SGContourVertex2*>(vertices.objectAtIndex(0))->y, -2.0f);
    EXPECT_EQ(static_cast<SGContourVertex2*>(vertices.objectAtIndex(1))->y, 4.0f);
}

// The child bone is written before its parent, so the result must not depend on the order of bones
// in the document. Both have frames at the times 0 and 2, which gives 13 - 10 = 3 and 25 - 20 = 5.
TEST_F(XmlArmatureTest, ChildFramesAreMadeRelativeToTheParentFrameAtTheirTime)
{
    load(R"(<mov name="m">
              <b name="child"><f dr="2" x="13" y="0"/><f dr="2" x="25" y="-1"/></b>
              <b name="parent"><f dr="2" x="10" y="0"/><f dr="2" x="20" y="0"/></b></mov>)");
    EXPECT_FLOAT_EQ(frame("m", "child", 0)->x, 3.0f);
    EXPECT_FLOAT_EQ(frame("m", "child", 1)->x, 5.0f);
    EXPECT_FLOAT_EQ(frame("m", "child", 1)->y, 1.0f);
    EXPECT_FLOAT_EQ(frame("m", "parent", 1)->x, 20.0f) << "a root bone keeps its frames";
}

TEST_F(XmlArmatureTest, SkewsAreMadeContinuous)
{
    load(R"(<mov name="m"><b name="parent"><f dr="1" kX="170"/><f dr="1" kX="-170"/></b></mov>)");
    // From 170 to -170 degrees is a step of 340. The first frame is moved by a full turn to -190,
    // which leaves the short step of 20 degrees.
    EXPECT_NEAR(frame("m", "parent", 0)->skewX, 170 * 0.017453292 - 6.283185307179586, 1e-5);
    EXPECT_NEAR(frame("m", "parent", 1)->skewX, -170 * 0.017453292, 1e-5);
}

// All four files hold the same valid document, so only the path can make the difference. The
// extension is compared with its case, and "hero.XML" is not decoded.
TEST_F(XmlArmatureTest, EachPathStringLoadsOnceAndOnlyKnownExtensionsDecode)
{
    const std::string document = R"(<skeleton><armatures><armature name="a"/></armatures>
                                    </skeleton>)";
    writeText("hero.xml", document);
    writeText("hero.XML", document);
    writeText("hero", document);
    writeText("hero.txt", document);
    for (const char* name : {"hero.XML", "hero", "hero.txt"})
    {
        SCOPED_TRACE(name);
        manager()->addArmatureFileInfo(name);
        EXPECT_EQ(manager()->getArmatureData("a"), nullptr);
        // A path that decodes to nothing still counts as loaded, so adding it again would not read
        // it either.
        EXPECT_TRUE(SGDataReaderHelper::sharedDataReaderHelper()->isConfigFileLoaded(name));
    }
    manager()->addArmatureFileInfo("hero.xml");
    SGArmatureData* first = manager()->getArmatureData("a");
    ASSERT_NE(first, nullptr);
    manager()->addArmatureFileInfo("hero.xml");
    // Comparing the pointers shows more than comparing names would: a second decode would have put
    // a new object in the entry.
    EXPECT_EQ(manager()->getArmatureData("a"), first) << "the same path is not read again";
    manager()->addArmatureFileInfo("./hero.xml");
    EXPECT_NE(manager()->getArmatureData("a"), first) << "another path string is";
}

// The three files fail in different ways: elements left open, no content at all, and no file. The
// count is taken once at the end, so none of them may have added an armature.
TEST_F(XmlArmatureTest, TextsThatDoNotParseAddNothing)
{
    writeText("broken.xml", "<skeleton><armatures><armature name=\"a\">");
    writeText("empty.xml", "");
    manager()->addArmatureFileInfo("broken.xml");
    manager()->addArmatureFileInfo("empty.xml");
    manager()->addArmatureFileInfo("missing.xml");
    EXPECT_EQ(manager()->getArmatureDatas()->count(), 0u);
}
