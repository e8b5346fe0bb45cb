#include "core/sprite_nodes/SGSpriteBatchNode.h"

#include "core/base/SGArray.h"
#include "core/director/draw_call_count.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/textures/SGTextureAtlas.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;
using engine2d_test::kBlue;
using engine2d_test::kGreen;
using engine2d_test::kRed;
using engine2d_test::kWhite;
using engine2d_test::rgba;
using engine2d_test::SpriteSceneTest;

namespace
{

constexpr sgColor4B kBlack = {0, 0, 0, 255};

// The quadrant texture's red and green quadrants.
const SGRect kRedRect(0, 0, 2, 2);
const SGRect kGreenRect(2, 0, 2, 2);

class BatchTest : public SpriteSceneTest
{
protected:
    void SetUp() override
    {
        SpriteSceneTest::SetUp();
        texture = quadrantTexture();
        batch = SGSpriteBatchNode::createWithTexture(texture, 0);
        scene->addChild(batch);
    }

    SGSprite* sprite(const SGRect& rect = kRedRect, int tag = kSGNodeTagInvalid)
    {
        SGSprite* made = SGSprite::createWithTexture(texture, rect);
        made->setTag(tag);
        return made;
    }

    // The tags of the descendants in atlas order; checks that each knows its index and that
    // the atlas holds one quad per descendant.
    std::string atlasOrder()
    {
        std::string order;
        SGArray* descendants = batch->getDescendantSprites();
        EXPECT_EQ(batch->getTextureAtlas()->getQuadCount(), descendants->count());
        for (unsigned int i = 0; i < descendants->count(); ++i)
        {
            auto* each = static_cast<SGSprite*>(descendants->objectAtIndex(i));
            EXPECT_EQ(each->getAtlasIndex(), i) << "tag " << each->getTag();
            order += (order.empty() ? "" : " ") + std::to_string(each->getTag());
        }
        return order;
    }

    SGTexture2D* texture = nullptr;
    SGSpriteBatchNode* batch = nullptr;
};

TEST_F(BatchTest, AtlasGrowsByAThirdWhenFull)
{
    EXPECT_EQ(batch->getTextureAtlas()->getQuadCapacity(), 29u);
    for (int i = 0; i < 29; ++i)
    {
        batch->addChild(sprite());
    }
    EXPECT_EQ(batch->getTextureAtlas()->getQuadCapacity(), 29u);
    batch->addChild(sprite());
    EXPECT_EQ(batch->getTextureAtlas()->getQuadCapacity(), 40u);
    EXPECT_EQ(batch->getTextureAtlas()->getQuadCount(), 30u);
}

TEST_F(BatchTest, ChildrenAreRenumberedAroundTheirParentOnVisit)
{
    SGSprite* parent = sprite(kRedRect, 1);
    parent->addChild(sprite(kRedRect, 2), -1);
    parent->addChild(sprite(kRedRect, 3), 1);
    batch->addChild(parent);
    // Appended parent first, then its children in the order they came.
    EXPECT_EQ(atlasOrder(), "1 2 3");

    drawFrame();
    EXPECT_EQ(atlasOrder(), "2 1 3");

    // Reordering a child moves its quad at the next visit.
    parent->reorderChild(parent->getChildByTag(2), 5);
    drawFrame();
    EXPECT_EQ(atlasOrder(), "1 3 2");
}

TEST_F(BatchTest, EqualZKeepsArrivalOrderAndReorderingChangesWhatIsOnTop)
{
    // Two overlapping sprites of one texture: the later one in drawing order covers the other.
    SGSprite* red = sprite(kRedRect, 1);
    SGSprite* green = sprite(kGreenRect, 2);
    for (SGSprite* each : {red, green})
    {
        each->setPosition(64, 64);
        each->setScale(16);
        batch->addChild(each);
    }
    drawCallCount = 0;
    drawFrame();
    EXPECT_EQ(drawCallCount, 1u);
    EXPECT_EQ(atlasOrder(), "1 2");
    EXPECT_TRUE(pixelNear(64, 64, rgba(kGreen)));

    batch->reorderChild(red, 1);
    drawFrame();
    EXPECT_EQ(atlasOrder(), "2 1");
    EXPECT_TRUE(pixelNear(64, 64, rgba(kRed)));
}

TEST_F(BatchTest, RemovingASpriteLowersTheLaterIndices)
{
    SGSprite* first = sprite(kRedRect, 1);
    batch->addChild(first);
    batch->addChild(sprite(kRedRect, 2));
    batch->addChild(sprite(kRedRect, 3));
    Retained<SGSprite> held(first);
    batch->removeChild(first, true);
    EXPECT_EQ(atlasOrder(), "2 3");

    // The removed sprite draws itself again.
    EXPECT_EQ(first->getBatchNode(), nullptr);
    EXPECT_EQ(first->getAtlasIndex(), kSGSpriteIndexNotInitialized);
    first->setPosition(64, 64);
    first->setScale(16);
    scene->addChild(first);
    drawFrame();
    EXPECT_TRUE(pixelNear(64, 64, rgba(kRed)));
}

TEST_F(BatchTest, ChildOfABatchedSpriteJoinsAndLeavesTheAtlas)
{
    SGSprite* parent = sprite(kRedRect, 1);
    parent->setPosition(32, 64);
    parent->setScale(16);
    batch->addChild(parent);
    // The child sits right of its parent in the parent's space: 48 to 80 on screen.
    SGSprite* child = sprite(kGreenRect, 2);
    child->setAnchorPoint(SGPoint(0, 0));
    child->setPosition(2, 0);
    parent->addChild(child);
    EXPECT_EQ(child->getBatchNode(), batch);
    drawCallCount = 0;
    drawFrame();
    EXPECT_EQ(drawCallCount, 1u);
    EXPECT_EQ(atlasOrder(), "1 2");
    EXPECT_TRUE(pixelNear(32, 64, rgba(kRed)));
    EXPECT_TRUE(pixelNear(64, 64, rgba(kGreen)));

    // Moving the parent moves the child's quad too.
    parent->setPosition(32, 40);
    drawFrame();
    EXPECT_TRUE(pixelNear(64, 40, rgba(kGreen)));
    EXPECT_TRUE(pixelNear(64, 70, rgba(kBlack)));

    Retained<SGSprite> held(child);
    parent->removeChild(child, true);
    EXPECT_EQ(child->getBatchNode(), nullptr);
    drawFrame();
    EXPECT_EQ(atlasOrder(), "1");
    EXPECT_TRUE(pixelNear(64, 40, rgba(kBlack)));
    EXPECT_TRUE(pixelNear(32, 40, rgba(kRed)));
}

TEST_F(BatchTest, InvisibleSpriteHidesItsWholeSubtree)
{
    SGSprite* parent = sprite(kRedRect, 1);
    SGSprite* child = sprite(kRedRect, 2);
    SGSprite* grandchild = sprite(kRedRect, 3);
    child->addChild(grandchild);
    parent->addChild(child);
    for (SGSprite* each : {parent, child, grandchild})
    {
        each->setPosition(10, 10);
    }
    batch->addChild(parent);
    drawFrame();
    EXPECT_GT(grandchild->getQuad().tr.vertices.x, 0.0f);

    parent->setVisible(false);
    drawFrame();
    for (SGSprite* each : {parent, child, grandchild})
    {
        SCOPED_TRACE(each->getTag());
        const sgQuad& inAtlas = batch->getTextureAtlas()->getQuadArray()[each->getAtlasIndex()];
        for (const sgQuadVertex* vertex : {&inAtlas.bl, &inAtlas.br, &inAtlas.tl, &inAtlas.tr})
        {
            EXPECT_EQ(vertex->vertices.x, 0.0f);
            EXPECT_EQ(vertex->vertices.y, 0.0f);
        }
    }
}

TEST_F(BatchTest, RefusesNodesItCannotDraw)
{
    SGSprite* otherTexture = SGSprite::createWithTexture(plainTexture(kBlue));
    SGSprite* withForeignChild = sprite();
    withForeignChild->addChild(SGSprite::createWithTexture(plainTexture(kBlue)));
    SGSprite* withPlainChild = sprite();
    withPlainChild->addChild(SGNode::create());
    for (SGNode* refused : std::vector<SGNode*>{SGNode::create(), otherTexture, withForeignChild,
                                                withPlainChild, nullptr})
    {
        batch->addChild(refused);
    }
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    EXPECT_EQ(atlasOrder(), "");

    // A batched sprite refuses them too.
    SGSprite* parent = sprite(kRedRect, 1);
    batch->addChild(parent);
    parent->addChild(SGNode::create());
    parent->addChild(SGSprite::createWithTexture(plainTexture(kBlue)));
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(atlasOrder(), "1");
    drawFrame();
}

// Past the quads one draw's 16-bit indices reach, the batch node draws in several calls: the
// sprites after the first 16,384 show.
TEST_F(BatchTest, MoreSpritesThanOneDrawReachesAllShow)
{
    const unsigned int perDraw = SGTextureAtlas::kQuadsPerDraw;
    for (unsigned int i = 0; i < perDraw; ++i)
    {
        SGSprite* red = sprite();
        red->setPosition(16, 16);
        batch->addChild(red);
    }
    SGSprite* green = sprite(kGreenRect);
    green->setPosition(100, 100);
    green->setScale(4);
    batch->addChild(green);
    EXPECT_EQ(batch->getTextureAtlas()->getQuadCount(), perDraw + 1);
    EXPECT_EQ(green->getAtlasIndex(), perDraw);
    drawCallCount = 0;
    drawFrame();
    EXPECT_EQ(drawCallCount, 2u);
    EXPECT_TRUE(pixelNear(16, 16, rgba(kRed)));
    EXPECT_TRUE(pixelNear(100, 100, rgba(kGreen)));
}

TEST_F(BatchTest, IndicesFromOutsideAreChecked)
{
    batch->addChild(sprite(kRedRect, 1));
    SGSprite* loose = sprite(kRedRect, 2);
    batch->insertChild(loose, 5);
    batch->insertSpriteQuad(loose, 9);
    batch->removeChildAtIndex(3, true);
    batch->addChildWithoutQuad(loose, -1, 0);
    EXPECT_EQ(loose->getBatchNode(), nullptr);
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_EQ(atlasOrder(), "1");

    batch->insertChild(loose, 0);
    EXPECT_EQ(atlasOrder(), "2 1");
}

TEST_F(BatchTest, TileMapQuadsGoWhereTheCallerPutsThem)
{
    // Tiles get their quads first, then join as children at their atlas index.
    std::vector<SGSprite*> tiles;
    for (int i = 0; i < 3; ++i)
    {
        SGSprite* tile = sprite(kGreenRect, i);
        tile->setPosition(8.0f * i, 0);
        batch->insertSpriteQuad(tile, static_cast<unsigned int>(i));
        tiles.push_back(tile);
    }
    batch->addChildWithoutQuad(tiles[2], 2, 2);
    batch->addChildWithoutQuad(tiles[0], 0, 0);
    batch->addChildWithoutQuad(tiles[1], 1, 1);
    EXPECT_EQ(batch->getTextureAtlas()->getQuadCount(), 3u);
    EXPECT_EQ(atlasOrder(), "0 1 2");
    // The inserted quad is the transformed one.
    const sgQuad* quads = batch->getTextureAtlas()->getQuadArray();
    EXPECT_FLOAT_EQ(quads[1].bl.vertices.x, tiles[1]->getQuad().bl.vertices.x);
    EXPECT_FLOAT_EQ(quads[1].bl.vertices.x, 8.0f - 1.0f);
}

TEST_F(BatchTest, NullTexturesAreRefused)
{
    EXPECT_EQ(SGSpriteBatchNode::createWithTexture(nullptr, 0), nullptr);
    EXPECT_EQ(SGSpriteBatchNode::create("missing.png", 0), nullptr);
    batch->setTexture(nullptr);
    EXPECT_EQ(batch->getTexture(), texture);
    drawFrame();
}

TEST_F(BatchTest, BlendFollowsStraightAlphaTextures)
{
    SGTexture2D* straight = makeTexture(
        2, 2, [](int, int) { return kWhite; }, false);
    SGSpriteBatchNode* node = SGSpriteBatchNode::createWithTexture(straight, 0);
    EXPECT_EQ(node->getBlendFunc().src, static_cast<unsigned int>(GL_SRC_ALPHA));
    // A premultiplied texture afterwards keeps the blend as it is.
    node->setTexture(texture);
    EXPECT_EQ(node->getBlendFunc().src, static_cast<unsigned int>(GL_SRC_ALPHA));
    EXPECT_EQ(batch->getBlendFunc().src, static_cast<unsigned int>(GL_ONE));
}

TEST_F(BatchTest, SpritesOutlivingTheirBatchNodeDrawThemselves)
{
    Retained<SGSprite> survivor(sprite());
    {
        SGSpriteBatchNode* shortLived = SGSpriteBatchNode::createWithTexture(texture, 0);
        shortLived->addChild(survivor.get());
    }
    drawFrame(); // drains the pool: the batch node is gone
    EXPECT_EQ(survivor->getBatchNode(), nullptr);
    EXPECT_EQ(survivor->getTextureAtlas(), nullptr);
    survivor->setPosition(64, 64);
    survivor->setScale(16);
    scene->addChild(survivor.get());
    drawFrame();
    EXPECT_TRUE(pixelNear(64, 64, rgba(kRed)));
}

} // namespace
