/*
 * Checks the records that hold armature data: their default values, copying, the difference
 * between two poses that a tween follows, and the containers that keep child records. What a copy
 * takes depends on the type of its source, so a source of another kind leaves some fields of the
 * target as they were. Records are reference counted: a container holds its own reference to what
 * is added, and the test releases the one it created.
 */
#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGBaseData.h"
#include "extension/armature/SGDisplayData.h"
#include "extension/armature/SGFrameData.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/SGTextureData.h"

#include "core/base/Retained.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine2d::Retained;
using namespace engine2d::extension;

TEST(ArmatureData, DefaultsAreTheIdentityAndUnusedWhite)
{
    SGBaseData base;
    EXPECT_EQ(base.x, 0.0f);
    EXPECT_EQ(base.skewX, 0.0f);
    EXPECT_EQ(base.scaleX, 1.0f);
    EXPECT_EQ(base.scaleY, 1.0f);
    EXPECT_FALSE(base.isUseColorInfo);
    EXPECT_EQ(base.getColor(), (engine2d::sgColor4B{255, 255, 255, 255}));

    SGFrameData frame;
    EXPECT_EQ(frame.duration, 1);
    EXPECT_TRUE(frame.isTween);
    EXPECT_EQ(frame.blendFunc.src, 1u);
    EXPECT_EQ(frame.blendFunc.dst, 771u);
    EXPECT_EQ(frame.easingParams, nullptr);

    // The type tag comes from construction alone, before any data is loaded.
    EXPECT_EQ(SGDisplayData().displayType, DISPLAY_NONE);
    EXPECT_EQ(SGSpriteDisplayData().displayType, DISPLAY_SPRITE);
    EXPECT_EQ(SGArmatureDisplayData().displayType, DISPLAY_ARMATURE);
    EXPECT_EQ(SGParticleDisplayData().displayType, DISPLAY_PARTICLE);
    EXPECT_FLOAT_EQ(SGArmatureData().dataVersion, 0.1f);
    EXPECT_TRUE(SGMovementData().loop);
    EXPECT_EQ(SGTextureData().pivotX, 0.5f);
}

// Fills the difference object with to minus from for each case, varying the skews, the wrap limit,
// the extra turns and which of the three objects uses colour.
TEST(ArmatureData, SubtractGivesTheDifferenceTweensFollow)
{
    struct Case
    {
        const char* name;
        float fromSkew, toSkew;
        bool limit;
        // Whole turns, stored in the target pose as tweenRotate; they are added to skewX and taken
        // from skewY.
        float toTurns;
        bool fromColor, toColor, ownColor;
        float expectedSkew;
        bool expectedColor;
    };
    const float twoPi = 6.2831855f;
    // With the limit, a difference beyond half a turn is replaced by the shorter way round: from 3
    // to -3 is -6, and adding 2π gives about 0.283. Colour counts as used as soon as one of the
    // three objects uses it.
    const Case cases[] = {
        {"plain difference", 0.5f, 1.5f, true, 0, false, false, false, 1.0f, false},
        {"wrapped up into range", 3.0f, -3.0f, true, 0, false, false, false, -6.0f + twoPi, false},
        {"wrapped down into range", -3.0f, 3.0f, true, 0, false, false, false, 6.0f - twoPi, false},
        {"no wrap without limit", 3.0f, -3.0f, false, 0, false, false, false, -6.0f, false},
        {"extra turns", 0.0f, 0.0f, true, 1, false, false, false, static_cast<float>(2 * M_PI),
         false},
        {"colour of from only", 0, 0, true, 0, true, false, false, 0, true},
        {"colour of to only", 0, 0, true, 0, false, true, false, 0, true},
        {"own colour", 0, 0, true, 0, false, false, true, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGBaseData from;
        SGBaseData to;
        SGBaseData difference;
        from.skewX = c.fromSkew;
        to.skewX = c.toSkew;
        from.skewY = c.fromSkew;
        to.skewY = c.toSkew;
        from.x = 1;
        to.x = 4;
        from.scaleX = 1;
        to.scaleX = 3;
        to.tweenRotate = c.toTurns;
        from.isUseColorInfo = c.fromColor;
        to.isUseColorInfo = c.toColor;
        difference.isUseColorInfo = c.ownColor;
        from.a = 200;
        to.a = 50;
        // Draw order takes no part in the subtraction, so this value must still be there
        // afterwards.
        difference.zOrder = 7;
        difference.subtract(&from, &to, c.limit);
        EXPECT_FLOAT_EQ(difference.x, 3.0f);
        EXPECT_FLOAT_EQ(difference.scaleX, 2.0f);
        EXPECT_NEAR(difference.skewX, c.expectedSkew, 1e-5);
        // The extra turns go the other way on skewY.
        EXPECT_NEAR(difference.skewY, c.toTurns != 0 ? -c.expectedSkew : c.expectedSkew, 1e-5);
        EXPECT_EQ(difference.isUseColorInfo, c.expectedColor);
        // Colour differences are signed, 50 - 200 = -150. Without colour the alpha is set to 0,
        // although the two poses differ and a new record starts at 255.
        EXPECT_EQ(difference.a, c.expectedColor ? -150 : 0);
        EXPECT_EQ(difference.zOrder, 7);
    }
}

TEST(ArmatureData, FrameCopyKeepsEasingParametersByCount)
{
    SGFrameData source;
    source.x = 5;
    source.zOrder = 3;
    source.frameID = 12;
    source.duration = 4;
    source.displayIndex = 2;
    source.tweenEasing = -1;
    source.isTween = false;
    source.blendFunc = {770, 1};
    source.strEvent = "hit";
    const float params[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Eight values, stored together with their count, which later decides whether a copy takes
    // them.
    source.setEasingParams(params, 8);

    SGFrameData copy;
    copy.copy(&source);
    EXPECT_EQ(copy.x, 5.0f);
    EXPECT_EQ(copy.zOrder, 3);
    EXPECT_EQ(copy.duration, 4);
    EXPECT_EQ(copy.displayIndex, 2);
    EXPECT_EQ(copy.tweenEasing, -1);
    EXPECT_FALSE(copy.isTween);
    EXPECT_EQ(copy.blendFunc.src, 770u);
    ASSERT_EQ(copy.easingParamNumber, 8);
    ASSERT_NE(copy.easingParams, nullptr);
    // The copy owns an array of its own, so the two frames can change or go away independently.
    EXPECT_NE(copy.easingParams.get(), source.easingParams.get());
    EXPECT_EQ(copy.easingParams[7], 8.0f);
    EXPECT_EQ(copy.frameID, 0) << "the frame index is not copied";
    EXPECT_EQ(copy.strEvent, "") << "event names are not copied";

    // Parameters without a count are not copied.
    source.easingParamNumber = 0;
    copy.copy(&source);
    // The array from the first copy is dropped as well, not left behind with a count of 0.
    EXPECT_EQ(copy.easingParams, nullptr);
    EXPECT_EQ(copy.easingParamNumber, 0);

    // A plain transform copies only the base fields.
    SGBaseData base;
    base.x = 9;
    copy.copy(&base);
    EXPECT_EQ(copy.x, 9.0f);
    // Still the 4 from the earlier frame copy, because a base record has no duration to give.
    EXPECT_EQ(copy.duration, 4);
}

TEST(ArmatureData, SpriteDisplayCopyTakesTheSkinFromSpritesOnly)
{
    SGSpriteDisplayData sprite;
    sprite.displayName = "arm.png";
    sprite.skinData.x = 3;
    SGSpriteDisplayData copy;
    copy.copy(&sprite);
    EXPECT_EQ(copy.displayName, "arm.png");
    EXPECT_EQ(copy.skinData.x, 3.0f);

    SGArmatureDisplayData armature;
    armature.displayName = "child";
    // The target keeps its class but takes the type tag of the source. An armature display has no
    // skin, so the skin stays at the 3 copied from the sprite.
    copy.copy(&armature);
    EXPECT_EQ(copy.displayType, DISPLAY_ARMATURE);
    EXPECT_EQ(copy.skinData.x, 3.0f);
}

TEST(ArmatureData, ContainersKeepTheirRecords)
{
    SGAnimationData animation;
    // The repeated name shows how the two ways of counting differ.
    for (const char* name : {"walk", "run", "walk"})
    {
        auto* movement = new SGMovementData();
        movement->name = name;
        animation.addMovement(movement);
        // The animation holds its own reference by now, so giving up the local one leaves it as
        // the owner.
        movement->release();
    }
    // Movements are kept by name, so the second "walk" adds no entry, while the list of names
    // grows with each add and ends up with three. The count therefore cannot serve as the length
    // of movementNames.
    EXPECT_EQ(animation.getMovementCount(), 2);
    EXPECT_EQ(animation.movementNames, (std::vector<std::string>{"walk", "run", "walk"}));
    EXPECT_NE(animation.getMovement("run"), nullptr);
    EXPECT_EQ(animation.getMovement("jump"), nullptr);

    SGArmatureData armature;
    auto* bone = new SGBoneData();
    bone->name = "arm";
    armature.addBoneData(bone);
    bone->release();
    // The pointer is still valid after the release above, since the armature keeps the bone alive.
    EXPECT_EQ(armature.getBoneData("arm"), bone);
    EXPECT_EQ(armature.getBoneData("leg"), nullptr);

    SGContourData contour;
    contour.addVertex(engine2d::SGPoint(1, 2));
    ASSERT_EQ(contour.vertexList.count(), 1u);
    auto* vertex = static_cast<SGContourVertex2*>(contour.vertexList.objectAtIndex(0));
    EXPECT_EQ(vertex->y, 2.0f);
    EXPECT_EQ(vertex->retainCount(), 1u) << "the list holds the only reference";
}
