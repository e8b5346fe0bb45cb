/*
 * Checks the batch node, which draws its sprites and their descendants from one texture atlas.
 * Sprites join through the batch node or through a parent already in it, and a visit during
 * drawFrame() then sorts them and refreshes their quads. The tests look at the result from three
 * sides: the order of tags in the atlas, the vertices stored there and the pixels on screen. Much
 * of the work waits for the visit, so many checks hold only after a frame has been drawn.
 */
#include "core/sprite_nodes/SGSpriteBatchNode.h"

#include "core/base/SGArray.h"
#include "core/director/draw_call_count.h"
#include "core/math/SGAffineTransform.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/textures/SGTextureAtlas.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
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

// The colour expected where no sprite covers the background.
constexpr sgColor4B kBlack = {0, 0, 0, 255};

// The quadrant texture's red and green quadrants.
const SGRect kRedRect(0, 0, 2, 2);
const SGRect kGreenRect(2, 0, 2, 2);

// Puts an empty batch node over the quadrant texture into the scene before each test. The scene
// keeps the batch node alive as its child, so the plain pointers here own nothing.
class BatchTest : public SpriteSceneTest
{
protected:
    // The base class has to run first, because the scene is already used here.
    void SetUp() override
    {
        SpriteSceneTest::SetUp();
        texture = quadrantTexture();
        batch = SGSpriteBatchNode::createWithTexture(texture, 0);
        scene->addChild(batch);
    }

    // The sprite shares the batch node's texture, which is a condition for being accepted. It
    // belongs to no parent yet, and a test that removes one and goes on using it holds it in a
    // Retained.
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
        // EXPECT is used instead of ASSERT because a fatal assertion can only stand in a function
        // that returns void.
        EXPECT_EQ(batch->getTextureAtlas()->getQuadCount(), descendants->count());
        for (unsigned int i = 0; i < descendants->count(); ++i)
        {
            auto* each = static_cast<SGSprite*>(descendants->objectAtIndex(i));
            // The index stored in the sprite and its place in the array must agree, since the
            // index is what finds the sprite's quad in the atlas.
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
    // A requested capacity of 0 still gives room for 29 quads.
    EXPECT_EQ(batch->getTextureAtlas()->getQuadCapacity(), 29u);
    for (int i = 0; i < 29; ++i)
    {
        batch->addChild(sprite());
    }
    EXPECT_EQ(batch->getTextureAtlas()->getQuadCapacity(), 29u);
    batch->addChild(sprite());
    // The thirtieth sprite no longer fits. The new capacity is a third more than the 30 quads
    // needed: 30 × 4 / 3 = 40.
    EXPECT_EQ(batch->getTextureAtlas()->getQuadCapacity(), 40u);
    EXPECT_EQ(batch->getTextureAtlas()->getQuadCount(), 30u);
}

TEST_F(BatchTest, ChildrenAreRenumberedAroundTheirParentOnVisit)
{
    SGSprite* parent = sprite(kRedRect, 1);
    // A negative z draws a child before its parent and a positive one after it, which should give
    // the order 2, 1, 3.
    parent->addChild(sprite(kRedRect, 2), -1);
    parent->addChild(sprite(kRedRect, 3), 1);
    batch->addChild(parent);
    // Appended parent first, then its children in the order they came.
    EXPECT_EQ(atlasOrder(), "1 2 3");

    // Sorting waits for the visit. Until then the atlas keeps the order of arrival, as the check
    // above shows.
    drawFrame();
    EXPECT_EQ(atlasOrder(), "2 1 3");

    // Reordering a child moves its quad at the next visit.
    parent->reorderChild(parent->getChildByTag(2), 5);
    // Tag 2 now has z 5 against z 1 for tag 3, so it moves from before the parent to the very end.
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
        // Both sprites cover the same square: 2 points scaled by 16 is 32, so it runs from 48 to
        // 80 around the centre. The pixel at (64, 64) then shows whichever was drawn last.
        each->setPosition(64, 64);
        each->setScale(16);
        batch->addChild(each);
    }
    drawCallCount = 0;
    drawFrame();
    // Two sprites in one draw call show that the batch node drew them together.
    EXPECT_EQ(drawCallCount, 1u);
    EXPECT_EQ(atlasOrder(), "1 2");
    EXPECT_TRUE(pixelNear(64, 64, rgba(kGreen)));

    // Red now has z 1 against green's 0, so it is drawn later and covers green.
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
    // Removal drops the batch node's reference. This one keeps the sprite usable for the checks
    // that follow.
    Retained<SGSprite> held(first);
    batch->removeChild(first, true);
    // Tags 2 and 3 move down from indices 1 and 2 to 0 and 1, and atlasOrder() checks the index
    // each sprite has stored.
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
    // Scaled by 16, the parent's 2 points cover 32, from 16 to 48 across.
    parent->setPosition(32, 64);
    parent->setScale(16);
    batch->addChild(parent);
    // The child sits right of its parent in the parent's space: 48 to 80 on screen.
    SGSprite* child = sprite(kGreenRect, 2);
    // With its anchor in the corner, the child starts 2 points right of the parent's left edge.
    // Scaled with the parent that is 16 + 2 × 16 = 48 on screen.
    child->setAnchorPoint(SGPoint(0, 0));
    child->setPosition(2, 0);
    parent->addChild(child);
    // The parent was in the batch already, so the child joins as soon as it is added, without
    // waiting for a visit.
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
    // At height 64 the child reached from 48 to 80, and now it reaches from 24 to 56. Black at 70
    // shows that the old quad is gone.
    EXPECT_TRUE(pixelNear(64, 70, rgba(kBlack)));

    Retained<SGSprite> held(child);
    // Removing a child from its sprite parent must take its quad out of the batch node's atlas
    // too.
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
        // A position away from the origin gives the visible quads vertices that differ from zero.
        each->setPosition(10, 10);
    }
    batch->addChild(parent);
    drawFrame();
    // Makes sure that the grandchild had a real quad before hiding, without which the zeros
    // checked below would prove nothing.
    EXPECT_GT(grandchild->getQuad().tr.vertices.x, 0.0f);

    parent->setVisible(false);
    drawFrame();
    for (SGSprite* each : {parent, child, grandchild})
    {
        SCOPED_TRACE(each->getTag());
        // Hidden sprites keep their places in the atlas. Their quads collapse to a single point at
        // zero and so cover no pixels.
        const sgQuad& inAtlas = batch->getTextureAtlas()->getQuadArray()[each->getAtlasIndex()];
        for (const sgQuadVertex* vertex : {&inAtlas.bl, &inAtlas.br, &inAtlas.tl, &inAtlas.tr})
        {
            EXPECT_EQ(vertex->vertices.x, 0.0f);
            EXPECT_EQ(vertex->vertices.y, 0.0f);
        }
    }
}

// A sprite below the batch node, shaped by shape, as the child of a sprite shaped by
// parentShape when there is one.
struct QuadCase
{
    const char* name;
    std::function<void(SGSprite&)> shape;
    // Empty when the sprite goes straight into the batch node.
    std::function<void(SGSprite&)> parentShape;
};

// The quad in the batch node's space from the node transforms: the sprite's own, then its
// parent sprite's, applied to the corners of its rectangle at its offset.
sgQuad expectedQuad(SGSprite& sprite, SGSprite* parent)
{
    SGAffineTransform t = sprite.nodeToParentTransform();
    if (parent != nullptr)
    {
        // The sprite's own transform comes first and the parent's second. The order matters, since
        // a rotation followed by a move differs from the move followed by the rotation.
        t = concatAffineTransforms(t, parent->nodeToParentTransform());
    }
    const float x1 = sprite.getOffsetPosition().x;
    const float y1 = sprite.getOffsetPosition().y;
    const float x2 = x1 + sprite.getTextureRect().size.width;
    const float y2 = y1 + sprite.getTextureRect().size.height;
    const float z = sprite.getVertexZ();
    // The result is compared bit for bit, so the order of the float operations counts: regrouping
    // the sums could change the last bit.
    const auto place = [&t, z](float x, float y) {
        return sgVertex3F{t.a * x + t.c * y + t.tx, t.b * x + t.d * y + t.ty, z};
    };
    // Starts from the sprite's own quad, so whatever it holds besides the positions is taken over
    // and only the vertices are computed afresh.
    sgQuad quad = sprite.getQuad();
    quad.bl.vertices = place(x1, y1);
    quad.br.vertices = place(x2, y1);
    quad.tl.vertices = place(x1, y2);
    quad.tr.vertices = place(x2, y2);
    return quad;
}

// Prints the floats in hexadecimal, which is exact: two values that differ in the last bit look
// different, and a negative zero keeps its sign. Three such floats with their punctuation need far
// less than the 96 characters of the buffer.
std::string describe(const sgQuad& quad)
{
    std::string text;
    for (const sgQuadVertex* vertex : {&quad.bl, &quad.br, &quad.tl, &quad.tr})
    {
        char corner[96];
        std::snprintf(corner, sizeof(corner), "(%a %a %a) ", vertex->vertices.x,
                      vertex->vertices.y, vertex->vertices.z);
        text += corner;
    }
    return text;
}

// Sprites that only move take a shorter way to their quad than rotated, scaled or nested
// ones; every way must give the bits the node transforms give, zero signs included, in the
// atlas and in the sprite's own quad, after the first frame and after a move.
TEST_F(BatchTest, QuadsMatchTheNodeTransformsBitForBit)
{
    // The inner lambda copies x and y, because it runs long after moveTo has returned.
    const auto moveTo = [](float x, float y) {
        return [x, y](SGSprite& sprite) { sprite.setPosition(x, y); };
    };
    // Negative zeros are here because they compare equal to zero but have other bits. Adding 0.0
    // to -0.0 gives +0.0, so a shorter way that leaves out such an addition would end with a
    // different sign than the full transform.
    const std::vector<QuadCase> cases = {
        {"identity", [](SGSprite&) {}, nullptr},
        {"fractional position", moveTo(10.3f, 7.77f), nullptr},
        {"negative zero position, anchor on the left edge",
         [](SGSprite& sprite) {
             sprite.setAnchorPoint(SGPoint(0.0f, 0.5f));
             sprite.setPosition(-0.0f, -3.25f);
         },
         nullptr},
        {"anchor at the origin",
         [](SGSprite& sprite) {
             sprite.setAnchorPoint(SGPoint(0.0f, 0.0f));
             sprite.setPosition(-0.0f, -0.0f);
         },
         nullptr},
        {"uneven anchor",
         [](SGSprite& sprite) {
             sprite.setAnchorPoint(SGPoint(0.25f, 0.75f));
             sprite.setPosition(5.5f, 6.125f);
         },
         nullptr},
        {"anchor ignored for position",
         [](SGSprite& sprite) {
             sprite.ignoreAnchorPointForPosition(true);
             sprite.setPosition(3.3f, 1.1f);
         },
         nullptr},
        {"scaled", [](SGSprite& sprite) { sprite.setScaleX(2.5f); }, nullptr},
        {"mirrored by scale", [](SGSprite& sprite) { sprite.setScaleY(-1.0f); }, nullptr},
        {"rotated", [](SGSprite& sprite) { sprite.setRotation(30.0f); }, nullptr},
        {"rotated back", [](SGSprite& sprite) { sprite.setRotation(-0.0f); }, nullptr},
        {"skewed", [](SGSprite& sprite) { sprite.setSkewX(10.0f); }, nullptr},
        {"flipped",
         [](SGSprite& sprite) {
             sprite.setFlipX(true);
             sprite.setFlipY(true);
         },
         nullptr},
        {"vertex z", [](SGSprite& sprite) { sprite.setVertexZ(3.0f); }, nullptr},
        {"additional transform",
         [](SGSprite& sprite) {
             sprite.setAdditionalTransform(makeAffineTransform(1, 0, 0, 1, 0.5f, -2.0f));
         },
         nullptr},
        {"child of a moved sprite", moveTo(2.2f, 0.7f), moveTo(40.1f, 30.9f)},
        {"child of a rotated sprite", moveTo(2.2f, 0.7f),
         [](SGSprite& parent) { parent.setRotation(45.0f); }},
        {"trimmed frame with an offset",
         [this](SGSprite& sprite) {
             sprite.setDisplayFrame(SGSpriteFrame::createWithTexture(
                 texture, SGRect(1, 1, 2, 3), false, SGPoint(0.75f, -1.5f), SGSize(4, 5)));
         },
         nullptr},
        {"frame stored rotated",
         [this](SGSprite& sprite) {
             sprite.setDisplayFrame(SGSpriteFrame::createWithTexture(
                 texture, SGRect(0, 0, 3, 2), true, SGPoint(0.5f, 0.0f), SGSize(3, 2)));
         },
         nullptr},
    };
    for (const QuadCase& each : cases)
    {
        SCOPED_TRACE(each.name);
        SGSprite* shaped = sprite();
        // The sprite is shaped before it joins the batch node, so the first frame already draws it
        // in this state.
        each.shape(*shaped);
        SGSprite* parent = nullptr;
        // An empty function tests as false, which is how a case says that it has no parent sprite.
        if (each.parentShape)
        {
            parent = sprite();
            each.parentShape(*parent);
            parent->addChild(shaped);
            batch->addChild(parent);
        }
        else
        {
            batch->addChild(shaped);
        }
        // The first round checks the quad made after joining. The second checks the one made after
        // the move at the end of the first round.
        for (int frame = 0; frame < 2; ++frame)
        {
            drawFrame();
            const sgQuad expected = expectedQuad(*shaped, parent);
            const sgQuad& inAtlas =
                batch->getTextureAtlas()->getQuadArray()[shaped->getAtlasIndex()];
            // Compares whole quads, so besides the positions the rest of the atlas quad must also
            // match what the sprite holds.
            EXPECT_EQ(std::memcmp(&inAtlas, &expected, sizeof(sgQuad)), 0)
                << "frame " << frame << "\natlas    " << describe(inAtlas) << "\nexpected "
                << describe(expected);
            EXPECT_EQ(std::memcmp(&shaped->getQuad(), &expected, sizeof(sgQuad)), 0)
                << "frame " << frame << "\nsprite   " << describe(shaped->getQuad());
            // Both steps are exact binary fractions, so the offsets themselves bring in no
            // rounding.
            shaped->setPosition(shaped->getPosition() + SGPoint(1.125f, -0.5f));
        }
        // Empties the batch node so that the next case starts without leftover sprites.
        batch->removeAllChildrenWithCleanup(true);
    }
}

// A move of a sprite without children only marks the node; the sprite must still read as
// dirty until its quad is redrawn, and a hand-cleared sprite keeps its quad.
TEST_F(BatchTest, AMovedSpriteIsDirtyUntilItsQuadIsRedrawn)
{
    SGSprite* leaf = sprite(kRedRect, 1);
    SGSprite* parent = sprite(kRedRect, 2);
    SGSprite* child = sprite(kRedRect, 3);
    parent->addChild(child);
    batch->addChild(leaf);
    batch->addChild(parent);
    drawFrame();
    // Reads the atlas rather than the sprite, because the atlas holds what is drawn.
    const auto leftEdgeInAtlas = [this](SGSprite* each)
    { return batch->getTextureAtlas()->getQuadArray()[each->getAtlasIndex()].bl.vertices.x; };
    const auto expectClean = [&]()
    {
        for (SGSprite* each : {leaf, parent, child})
        {
            EXPECT_FALSE(each->isDirty()) << "tag " << each->getTag();
        }
    };
    expectClean();

    leaf->setPosition(10, 20);
    parent->setPosition(30, 40);
    for (SGSprite* each : {leaf, parent, child})
    {
        // The child was not moved itself. It reads as dirty because its parent was, and its quad
        // depends on both.
        EXPECT_TRUE(each->isDirty()) << "tag " << each->getTag();
    }
    drawFrame();
    expectClean();
    // 2 × 2 points about the anchor in the middle; the child is centred on its parent's
    // lower left corner.
    EXPECT_EQ(leftEdgeInAtlas(leaf), 9.0f);
    // The parent's left edge is at 30 - 1 = 29, and the child, centred there, starts at 29 - 1 =
    // 28. The leaf above works the same way: 10 - 1 = 9.
    EXPECT_EQ(leftEdgeInAtlas(child), 28.0f);

    leaf->setPosition(50, 60);
    // Clearing the flag by hand cancels the pending update. The quad stays at 9 after the next
    // frame instead of moving to 50 - 1 = 49.
    leaf->setDirty(false);
    EXPECT_FALSE(leaf->isDirty());
    drawFrame();
    EXPECT_EQ(leftEdgeInAtlas(leaf), 9.0f);

    Retained<SGSprite> held(leaf);
    batch->removeChild(leaf, true);
    // Outside a batch node there is no atlas quad to refresh, so a move leaves the sprite clean.
    leaf->setPosition(1, 1);
    EXPECT_FALSE(leaf->isDirty());
}

TEST_F(BatchTest, RefusesNodesItCannotDraw)
{
    SGSprite* otherTexture = SGSprite::createWithTexture(plainTexture(kBlue));
    SGSprite* withForeignChild = sprite();
    // A sprite that is not in a batch yet accepts any of these children, which is what makes this
    // setup possible.
    withForeignChild->addChild(SGSprite::createWithTexture(plainTexture(kBlue)));
    SGSprite* withPlainChild = sprite();
    withPlainChild->addChild(SGNode::create());
    // The list covers a node that is not a sprite, a sprite with another texture, two sprites
    // refused because of a child, and null. The check therefore has to look below the node being
    // added, and one unfit child keeps the whole subtree out.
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
    // Now that the parent is in the batch, its own addChild has to refuse what the batch node
    // would refuse.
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
    // A quad has 4 vertices, and 16-bit indices reach 65,536 of them: 65,536 / 4 = 16,384 quads.
    const unsigned int perDraw = SGTextureAtlas::kQuadsPerDraw;
    for (unsigned int i = 0; i < perDraw; ++i)
    {
        SGSprite* red = sprite();
        red->setPosition(16, 16);
        batch->addChild(red);
    }
    SGSprite* green = sprite(kGreenRect);
    // Scaled to 8 points, green covers 96 to 104, well away from the red stack around (16, 16), so
    // neither can hide the other.
    green->setPosition(100, 100);
    green->setScale(4);
    batch->addChild(green);
    EXPECT_EQ(batch->getTextureAtlas()->getQuadCount(), perDraw + 1);
    // Indices start at 0, so this is the first quad beyond the reach of the first draw call.
    EXPECT_EQ(green->getAtlasIndex(), perDraw);
    drawCallCount = 0;
    drawFrame();
    // One call for the full 16,384 quads and one for the single quad left over.
    EXPECT_EQ(drawCallCount, 2u);
    EXPECT_TRUE(pixelNear(16, 16, rgba(kRed)));
    EXPECT_TRUE(pixelNear(100, 100, rgba(kGreen)));
}

TEST_F(BatchTest, IndicesFromOutsideAreChecked)
{
    batch->addChild(sprite(kRedRect, 1));
    SGSprite* loose = sprite(kRedRect, 2);
    // The atlas holds one quad, so 5, 9 and 3 all lie past its end. The four calls must leave both
    // the batch node and the loose sprite as they were.
    batch->insertChild(loose, 5);
    batch->insertSpriteQuad(loose, 9);
    batch->removeChildAtIndex(3, true);
    batch->addChildWithoutQuad(loose, -1, 0);
    EXPECT_EQ(loose->getBatchNode(), nullptr);
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_EQ(atlasOrder(), "1");

    // A valid index works with the same sprite, which shows that the refused calls left nothing
    // behind on it. Tag 1 moves up to index 1.
    batch->insertChild(loose, 0);
    EXPECT_EQ(atlasOrder(), "2 1");
}

TEST_F(BatchTest, TileMapQuadsGoWhereTheCallerPutsThem)
{
    // Tiles get their quads first, then join as children at their atlas index.
    std::vector<SGSprite*> tiles;
    for (int i = 0; i < 3; ++i)
    {
        // The tag equals the atlas index, so the expected order reads "0 1 2".
        SGSprite* tile = sprite(kGreenRect, i);
        tile->setPosition(8.0f * i, 0);
        batch->insertSpriteQuad(tile, static_cast<unsigned int>(i));
        tiles.push_back(tile);
    }
    // The tiles join in the order 2, 0, 1 on purpose: the list of descendants must follow the
    // atlas index and not the order of arrival.
    batch->addChildWithoutQuad(tiles[2], 2, 2);
    batch->addChildWithoutQuad(tiles[0], 0, 0);
    batch->addChildWithoutQuad(tiles[1], 1, 1);
    // Joining this way adds no quads. The three are those inserted in the loop.
    EXPECT_EQ(batch->getTextureAtlas()->getQuadCount(), 3u);
    EXPECT_EQ(atlasOrder(), "0 1 2");
    // The inserted quad is the transformed one.
    const sgQuad* quads = batch->getTextureAtlas()->getQuadArray();
    EXPECT_FLOAT_EQ(quads[1].bl.vertices.x, tiles[1]->getQuad().bl.vertices.x);
    // Tile 1 is at x = 8 and is 2 points wide about its middle, so its left edge is at 7.
    EXPECT_FLOAT_EQ(quads[1].bl.vertices.x, 8.0f - 1.0f);
}

TEST_F(BatchTest, NullTexturesAreRefused)
{
    // Creation returns null instead of a batch node without a texture, so callers have to check
    // the result.
    EXPECT_EQ(SGSpriteBatchNode::createWithTexture(nullptr, 0), nullptr);
    EXPECT_EQ(SGSpriteBatchNode::create("missing.png", 0), nullptr);
    // A null texture is refused and the old one stays, so the frame drawn below still has
    // something to draw with.
    batch->setTexture(nullptr);
    EXPECT_EQ(batch->getTexture(), texture);
    drawFrame();
}

TEST_F(BatchTest, BlendFollowsStraightAlphaTextures)
{
    SGTexture2D* straight = makeTexture(
        2, 2, [](int, int) { return kWhite; }, false);
    SGSpriteBatchNode* node = SGSpriteBatchNode::createWithTexture(straight, 0);
    // Straight alpha needs the colour multiplied by alpha while blending, which GL_SRC_ALPHA does.
    // A premultiplied colour already contains that factor and is taken as it is, with GL_ONE.
    EXPECT_EQ(node->getBlendFunc().src, static_cast<unsigned int>(GL_SRC_ALPHA));
    // A premultiplied texture afterwards keeps the blend as it is.
    node->setTexture(texture);
    EXPECT_EQ(node->getBlendFunc().src, static_cast<unsigned int>(GL_SRC_ALPHA));
    // The fixture's batch node was created with the premultiplied texture, which shows the other
    // choice made at creation.
    EXPECT_EQ(batch->getBlendFunc().src, static_cast<unsigned int>(GL_ONE));
}

TEST_F(BatchTest, SpritesOutlivingTheirBatchNodeDrawThemselves)
{
    // Keeps the sprite alive when the batch node that also holds it goes away.
    Retained<SGSprite> survivor(sprite());
    {
        // Not added to the scene, so only the autorelease pool keeps it. The end of the block does
        // not destroy it, but the next drained pool does.
        SGSpriteBatchNode* shortLived = SGSpriteBatchNode::createWithTexture(texture, 0);
        shortLived->addChild(survivor.get());
    }
    drawFrame(); // drains the pool: the batch node is gone
    // The batch node has to clear these pointers in its children as it goes, or the sprite would
    // go on using a destroyed batch node and atlas.
    EXPECT_EQ(survivor->getBatchNode(), nullptr);
    EXPECT_EQ(survivor->getTextureAtlas(), nullptr);
    survivor->setPosition(64, 64);
    survivor->setScale(16);
    // Back in the scene without a batch node, the sprite has to draw its own quad.
    scene->addChild(survivor.get());
    drawFrame();
    EXPECT_TRUE(pixelNear(64, 64, rgba(kRed)));
}

} // namespace
