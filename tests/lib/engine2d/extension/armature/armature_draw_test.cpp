/*
 * Draws armatures into a headless surface and checks pixels, draw calls, transforms and collider
 * contours. The fixture registers armature and animation data under the name "pair" in the shared
 * manager, makePair builds instances from it, and tests put them into the scene and draw frames.
 * Bones sit at x -8 and 8 and are scaled by four, so skins appear 32 pixels left and right of the
 * armature's position and are 16 pixels wide. Some tests draw a frame first to settle placements
 * and measure the next one.
 */
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"

#include "core/director/draw_call_count.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/textures/SGTextureAtlas.h"
#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGArmatureDataManager.h"
#include "extension/armature/SGDisplayData.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/SGTextureData.h"
#include "extension/armature/animation/SGArmatureAnimation.h"
#include "extension/armature/collider/SGColliderDetector.h"
#include "extension/armature/SGFrameData.h"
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
        // The manager is shared by all tests in the process, so leftovers under the same names
        // have to go before new data is added.
        SGArmatureDataManager::purge();
        // Columns 0 to 3 are red and 4 to 7 green, matching the two frame rectangles below. Both
        // frames come from one texture, without which the pair could not be drawn in a single
        // call.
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
        // The manager holds its own references now, so the local ones are given up.
        armature->release();
        animation->release();
    }

    void TearDown() override
    {
        SGArmatureDataManager::purge();
        SpriteSceneTest::TearDown();
    }

    // Adds a bone with one sprite display, which makePair selects as index 0. The frame argument
    // must name a sprite frame registered in SetUp. Each record is released as soon as its parent
    // holds it, so the armature ends up as the owner of the whole tree.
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
        // A step of zero time applies the bone poses without advancing an animation.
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
    // The counter is global and keeps adding up, so it is reset right before the frame that is
    // measured.
    drawCallCount = 0;
    drawFrame();
    EXPECT_EQ(drawCallCount, 1u);
    // The left skin is centred at 64 - 8·4 = 32 and the right one at 96. Each reaches 8 pixels to
    // either side, so the middle at 64 shows the background.
    EXPECT_TRUE(pixelNear(32, 64, engine2d_test::rgba(engine2d_test::kRed)));
    EXPECT_TRUE(pixelNear(96, 64, engine2d_test::rgba(engine2d_test::kGreen)));
    EXPECT_TRUE(pixelNear(64, 64, engine2d_test::Rgba8{0, 0, 0, 255}));

    // A bone with its own blend pair is drawn alone.
    armature->getBone("right")->setBlendFunc({770, 771});
    drawCallCount = 0;
    drawFrame();
    // The two skins now need different blend settings and can no longer share a call.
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
    // Four skins from two armatures, all on one texture, go out together.
    EXPECT_EQ(drawCallCount, 1u);
    EXPECT_TRUE(pixelNear(32, 40, engine2d_test::rgba(engine2d_test::kRed)));
    EXPECT_TRUE(pixelNear(96, 88, engine2d_test::rgba(engine2d_test::kGreen)));

    // Out of the batch node the armature draws through its own atlas again.
    const Retained<SGArmature> keep(upper);
    // The local reference above keeps the armature alive between leaving the batch node and
    // joining the scene.
    batch->removeChild(upper, false);
    scene->addChild(upper);
    // Settles the armature in its new place; the next frame is the one counted.
    drawFrame();
    drawCallCount = 0;
    drawFrame();
    // One call for the batch node with the lower armature, one for the upper armature on its own.
    EXPECT_EQ(drawCallCount, 2u);
    EXPECT_TRUE(pixelNear(96, 88, engine2d_test::rgba(engine2d_test::kGreen)));
}

// A skin's world transform (and the touch test built on it) finds the skin where it is drawn,
// whether its armature draws alone or through a moved batch node.
TEST_F(ArmatureDrawTest, SkinWorldTransformMatchesWhereItIsDrawn)
{
    SGBatchNode* batch = SGBatchNode::create();
    batch->setPosition(SGPoint(10.0f, 5.0f));
    SGArmature* batched = makePair(64.0f, 40.0f);
    batch->addChild(batched);
    scene->addChild(batch);
    SGArmature* alone = makePair(64.0f, 96.0f);
    scene->addChild(alone);
    drawFrame();
    drawFrame();
    struct Case
    {
        const char* name;
        SGArmature* armature;
        SGPoint drawnAt;
    };
    // The centre of the red skin on screen. In the batch node, moved by (10, 5), it is 10 + 64 -
    // 32 = 42 and 5 + 40 = 45; alone it is 64 - 32 = 32 and 96.
    const Case cases[] = {
        {"in a batch node", batched, SGPoint(42.0f, 45.0f)},
        {"alone", alone, SGPoint(32.0f, 96.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(pixelNear(static_cast<int>(c.drawnAt.x), static_cast<int>(c.drawnAt.y),
                              engine2d_test::rgba(engine2d_test::kRed)));
        auto* skin = static_cast<SGSkin*>(c.armature->getBone("left")->getDisplayRenderNode());
        // (2, 2) is the middle of the 4 × 4 skin in its own space.
        const SGPoint centre = skin->convertToWorldSpace(SGPoint(2.0f, 2.0f));
        EXPECT_NEAR(centre.x, c.drawnAt.x, 0.01f);
        EXPECT_NEAR(centre.y, c.drawnAt.y, 0.01f);
        // This transform starts at the anchor point, which for these skins is the centre, so its
        // translation must give the same spot.
        const SGAffineTransform anchor = skin->nodeToWorldTransformAR();
        EXPECT_NEAR(anchor.tx, c.drawnAt.x, 0.01f);
        EXPECT_NEAR(anchor.ty, c.drawnAt.y, 0.01f);
        SGPoint inSkin;
        // The way back: the drawn position is converted into the skin's space and must land on its
        // middle again.
        EXPECT_TRUE(spriteContainsPoint(skin, c.drawnAt, inSkin));
        EXPECT_NEAR(inSkin.x, 2.0f, 0.01f);
    }
}

TEST_F(ArmatureDrawTest, SkinGrowsAFullAtlasInsteadOfWritingPastIt)
{
    SGArmature* armature = makePair(64.0f, 64.0f);
    auto* skin = static_cast<SGSkin*>(armature->getBone("left")->getDisplayRenderNode());
    SGTextureAtlas* atlas = skin->getTextureAtlas();
    ASSERT_NE(atlas, nullptr);
    for (int i = 0; i < 9; ++i)
    {
        // Each call appends another quad instead of replacing the last one, so nine calls leave
        // nine quads and the capacity has to keep up.
        skin->updateTransform();
    }
    EXPECT_EQ(atlas->getQuadCount(), 9u);
    EXPECT_GE(atlas->getQuadCapacity(), 9u);
    // Takes out the quads added by hand, so none stay in the atlas when the test ends.
    atlas->removeAllQuads();
}

TEST_F(ArmatureDrawTest, ConstructedOnlyNodesTakeCalls)
{
    // Scripts can make both with "new", which runs no initialisation.
    const Retained<SGArmature> armature = Retained<SGArmature>::adopt(new SGArmature());
    armature->update(1.0f / 60.0f);
    armature->addBone(SGBone::create("loose"), nullptr);
    EXPECT_NE(armature->getBone("loose"), nullptr);
    SGTexture2D* texture = plainTexture(engine2d_test::kRed);
    EXPECT_NE(armature->getTexureAtlasWithTexture(texture), nullptr);
    const Retained<SGBatchNode> batch = Retained<SGBatchNode>::adopt(new SGBatchNode());
    SGTextureAtlas* atlas = batch->getTexureAtlasWithTexture(texture);
    ASSERT_NE(atlas, nullptr);
    // Asking again for the same texture gives back the atlas made the first time, not a second
    // one.
    EXPECT_EQ(batch->getTexureAtlasWithTexture(texture), atlas);
}

// Draws the collider contours of an armature in the space of the armature's parent.
class ContourNode : public SGNode
{
public:
    explicit ContourNode(SGArmature* armature) : m_armature(armature) {}
    void draw() override { m_armature->drawColliderContours(); }

private:
    // Not retained, so the armature must outlive this node's last draw.
    SGArmature* m_armature;
};

// Adds a contour for the red skin and a movement for the left bone to the data of the base
// fixture. Both go in during SetUp, before a test builds its armature from that data.
class ArmatureColliderTest : public ArmatureDrawTest
{
protected:
    void SetUp() override
    {
        ArmatureDrawTest::SetUp();
        // The red skin carries an 8 × 8 square contour around its centre.
        auto* texture = new SGTextureData();
        auto* contour = new SGContourData();
        for (const SGPoint& p : {SGPoint(-4, -4), SGPoint(4, -4), SGPoint(4, 4), SGPoint(-4, 4)})
        {
            contour->addVertex(p);
        }
        texture->addContourData(contour);
        contour->release();
        SGArmatureDataManager* manager = SGArmatureDataManager::sharedArmatureDataManager();
        // Registered as "red", the display name "red.png" without its extension, which is how the
        // skin's contour is found.
        manager->addTextureData("red", texture);
        texture->release();
        // "slide" moves the left bone from x -8 to 2 over ten frames.
        auto* movement = new SGMovementData();
        movement->name = "slide";
        movement->duration = 11;
        movement->durationTween = 11;
        auto* track = new SGMovementBoneData();
        track->name = "left";
        // Key values are offsets from the bone's own x of -8: 0 keeps it at -8 and 10 brings it to
        // 2.
        for (const auto& [frameID, x] : {std::pair{0, 0.0f}, std::pair{10, 10.0f}})
        {
            auto* frame = new SGFrameData();
            frame->frameID = frameID;
            frame->x = x;
            track->addFrameData(frame);
            frame->release();
        }
        movement->addMovementBoneData(track);
        track->release();
        // Extends the animation that the base SetUp registered, so that call has to come first.
        manager->getAnimationData("pair")->addMovement(movement);
        movement->release();
    }

    // The centre of the left bone's one collider body, in the armature's parent space.
    static SGPoint contourCentre(SGArmature* armature)
    {
        SGArray* bodies = armature->getBone("left")->getColliderBodies();
        EXPECT_NE(bodies, nullptr);
        if (bodies == nullptr || bodies->count() != 1)
        {
            // An ASSERT cannot be used in a function that returns a value, so a failure gives a
            // point that matches none of the expected centres.
            return SGPoint(-1, -1);
        }
        SGPoint sum(0, 0);
        auto* body = static_cast<ColliderBody*>(bodies->objectAtIndex(0));
        SGArray* vertices = body->getTransformedVertices();
        for (SGObject* object : *vertices)
        {
            sum.x += static_cast<SGContourVertex2*>(object)->x;
            sum.y += static_cast<SGContourVertex2*>(object)->y;
        }
        // The mean of the corners, which for the square contour is its centre.
        return SGPoint(sum.x / vertices->count(), sum.y / vertices->count());
    }
};

TEST_F(ArmatureColliderTest, ContoursFollowTheBoneOverSteppedFrames)
{
    SGArmature* armature = makePair(64.0f, 64.0f);
    scene->addChild(armature);
    armature->getAnimation()->play("slide");
    for (int frame = 0; frame <= 10; ++frame)
    {
        SCOPED_TRACE(frame);
        // Read before the update at the end of the loop, so round 0 sees the starting pose.
        const SGPoint centre = contourCentre(armature);
        // Bone x runs -8 + 10 × frame/11, four pixels per unit, from the origin at 64.
        const float boneX = -8.0f + 10.0f * static_cast<float>(frame) / 11.0f;
        // For frame 5 the bone is at -8 + 50/11, about -3.45, which puts the centre at about
        // 50.18.
        EXPECT_NEAR(centre.x, 64.0f + 4.0f * boneX, 0.01f);
        EXPECT_NEAR(centre.y, 64.0f, 0.01f);
        armature->update(1.0f / 60.0f);
    }

    // A hidden display takes its contours out of play.
    armature->getBone("left")->changeDisplayWithIndex(-1, true);
    // The result is null rather than an empty array, so callers have to check before looping over
    // it.
    EXPECT_EQ(armature->getBone("left")->getColliderBodies(), nullptr);
}

TEST_F(ArmatureColliderTest, DrawsContourOutlines)
{
    SGArmature* armature = makePair(64.0f, 64.0f);
    // Hides the green skin, leaving the red skin and its outline as the things on screen.
    armature->getBone("right")->changeDisplayWithIndex(-1, true);
    scene->addChild(armature);
    auto* outlines = new ContourNode(armature);
    outlines->autorelease();
    // The higher order draws the outlines after the armature.
    scene->addChild(outlines, 1);
    drawFrame();
    drawFrame();
    // The square runs 32 pixels wide around the red skin at (32, 64): its edges are drawn, the
    // gap between edge and skin is not.
    const auto lit = [this](int x, int y) {
        // A line on a whole coordinate may fill the pixel on either side of it, so both are
        // accepted.
        return readPixel(x, y).r > 128 || readPixel(x - 1, y).r > 128;
    };
    // The square is 8·4 = 32 pixels wide, so its edges lie at 32 - 16 = 16 and 32 + 16 = 48. The
    // skin covers 24 to 40, which puts 20 in the gap.
    EXPECT_TRUE(lit(16, 64));
    EXPECT_TRUE(lit(48, 64));
    EXPECT_FALSE(lit(20, 64));
    EXPECT_TRUE(pixelNear(32, 64, engine2d_test::rgba(engine2d_test::kRed)));
}

} // namespace
