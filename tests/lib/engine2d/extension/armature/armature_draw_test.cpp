#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"

#include "core/director/draw_call_count.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/textures/SGTextureAtlas.h"
#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGArmatureDataManager.h"
#include "extension/armature/SGDisplayData.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/display/SGSkin.h"
#include "extension/armature/runtime/SGArmature.h"
#include "extension/armature/runtime/SGBatchNode.h"
#include "extension/armature/runtime/SGBone.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;

namespace
{

// Armatures of two sprite bones ("left" red, "right" green) cut from one 8 × 4 texture,
// drawn by a director into the headless surface.
class ArmatureDrawTest : public engine2d_test::SpriteSceneTest
{
protected:
    void SetUp() override
    {
        SpriteSceneTest::SetUp();
        SGArmatureDataManager::purge();
        SGTexture2D* texture = makeTexture(8, 4, [](int x, int) {
            return x < 4 ? engine2d_test::kRed : engine2d_test::kGreen;
        });
        SGSpriteFrameCache* frames = SGSpriteFrameCache::sharedSpriteFrameCache();
        frames->addSpriteFrame(SGSpriteFrame::createWithTexture(texture, SGRect(0, 0, 4, 4)),
                               "red.png");
        frames->addSpriteFrame(SGSpriteFrame::createWithTexture(texture, SGRect(4, 0, 4, 4)),
                               "green.png");

        auto* armature = new SGArmatureData();
        armature->name = "pair";
        armature->dataVersion = 0.3f;
        addBone(armature, "left", -8.0f, "red.png");
        addBone(armature, "right", 8.0f, "green.png");
        auto* animation = new SGAnimationData();
        animation->name = "pair";
        SGArmatureDataManager* manager = SGArmatureDataManager::sharedArmatureDataManager();
        manager->addArmatureData("pair", armature);
        manager->addAnimationData("pair", animation);
        armature->release();
        animation->release();
    }

    void TearDown() override
    {
        SGArmatureDataManager::purge();
        SpriteSceneTest::TearDown();
    }

    static void addBone(SGArmatureData* armature, const char* name, float x, const char* frame)
    {
        auto* bone = new SGBoneData();
        bone->name = name;
        bone->x = x;
        auto* display = new SGSpriteDisplayData();
        display->displayName = frame;
        bone->addDisplayData(display);
        display->release();
        armature->addBoneData(bone);
        bone->release();
    }

    // An armature showing both bones, its skeleton origin at (x, y), four pixels per unit.
    static SGArmature* makePair(float x, float y)
    {
        SGArmature* armature = SGArmature::create("pair");
        EXPECT_NE(armature, nullptr);
        armature->getBone("left")->changeDisplayWithIndex(0, true);
        armature->getBone("right")->changeDisplayWithIndex(0, true);
        armature->update(0.0f);
        armature->setPosition(SGPoint(x, y));
        armature->setScale(4.0f);
        return armature;
    }
};

TEST_F(ArmatureDrawTest, DrawsBothSkinsWithOneDrawCall)
{
    SGArmature* armature = makePair(64.0f, 64.0f);
    scene->addChild(armature);
    drawCallCount = 0;
    drawFrame();
    EXPECT_EQ(drawCallCount, 1u);
    EXPECT_TRUE(pixelNear(32, 64, engine2d_test::rgba(engine2d_test::kRed)));
    EXPECT_TRUE(pixelNear(96, 64, engine2d_test::rgba(engine2d_test::kGreen)));
    EXPECT_TRUE(pixelNear(64, 64, engine2d_test::Rgba8{0, 0, 0, 255}));

    // A bone with its own blend pair is drawn alone.
    armature->getBone("right")->setBlendFunc({770, 771});
    drawCallCount = 0;
    drawFrame();
    EXPECT_EQ(drawCallCount, 2u);
}

TEST_F(ArmatureDrawTest, BatchNodeSharesOneAtlasAcrossArmatures)
{
    SGBatchNode* batch = SGBatchNode::create();
    SGArmature* lower = makePair(64.0f, 40.0f);
    SGArmature* upper = makePair(64.0f, 88.0f);
    batch->addChild(lower);
    batch->addChild(upper);
    scene->addChild(batch);
    // The first update after entering bakes each armature's placement into its skins.
    drawFrame();
    drawCallCount = 0;
    drawFrame();
    EXPECT_EQ(drawCallCount, 1u);
    EXPECT_TRUE(pixelNear(32, 40, engine2d_test::rgba(engine2d_test::kRed)));
    EXPECT_TRUE(pixelNear(96, 88, engine2d_test::rgba(engine2d_test::kGreen)));

    // Out of the batch node the armature draws through its own atlas again.
    const Retained<SGArmature> keep(upper);
    batch->removeChild(upper, false);
    scene->addChild(upper);
    drawFrame();
    drawCallCount = 0;
    drawFrame();
    EXPECT_EQ(drawCallCount, 2u);
    EXPECT_TRUE(pixelNear(96, 88, engine2d_test::rgba(engine2d_test::kGreen)));
}

TEST_F(ArmatureDrawTest, SkinGrowsAFullAtlasInsteadOfWritingPastIt)
{
    SGArmature* armature = makePair(64.0f, 64.0f);
    auto* skin = static_cast<SGSkin*>(armature->getBone("left")->getDisplayRenderNode());
    SGTextureAtlas* atlas = skin->getTextureAtlas();
    ASSERT_NE(atlas, nullptr);
    for (int i = 0; i < 9; ++i)
    {
        skin->updateTransform();
    }
    EXPECT_EQ(atlas->getQuadCount(), 9u);
    EXPECT_GE(atlas->getQuadCapacity(), 9u);
    atlas->removeAllQuads();
}

} // namespace
