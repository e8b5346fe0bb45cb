/*
 * Checks how a grid lays its mesh over a texture, how the mesh is moved, and that an active grid
 * draws its node through the moved mesh. The layout tests compare index, vertex and texture
 * coordinate arrays with values worked out by hand, and the size test probes both sides of the
 * 16-bit index limit. The drawing tests attach a 1 × 1 grid to a node, switch it on, draw a frame
 * and read pixels. Swapping the mesh's left and right edges must then swap the sides of the
 * picture.
 */
#include "core/grid_nodes/SGGrid3D.h"
#include "core/grid_nodes/SGTiledGrid3D.h"

#include "core/math/matrix_stacks.h"
#include "core/misc_nodes/SGRenderTexture.h"
#include "core/particle_nodes/SGParticleBatchNode.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/sprite_nodes/SGSpriteBatchNode.h"
#include "lib/engine2d/core/draw_nodes/drawn_scene.h"
#include "lib/engine2d/core/particle_nodes/particle_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine2d;
using namespace engine2d_test;

namespace
{

class GridTest : public ParticleSceneTest
{
protected:
    // Swaps the left and right edges of a 1 × 1 grid over the 128 × 128 window.
    static void mirror(SGGrid3D* grid)
    {
        // Y stays at 128 * j, so the picture is mirrored without being turned upside down: corner
        // (0, 1) goes to (128, 128) and corner (1, 1) to (0, 128).
        for (int j = 0; j <= 1; ++j)
        {
            grid->setVertexAt(SGPoint(0, j), sgVertex3F{128, 128.0f * j, 0});
            grid->setVertexAt(SGPoint(1, j), sgVertex3F{0, 128.0f * j, 0});
        }
    }

    // A 512 × 512 texture holding a 480 × 320 picture, as a 480 × 320 window's grid has.
    static SGTexture2D* windowTexture()
    {
        std::vector<unsigned char> zeroes(512 * 512 * 4);
        auto* texture = new SGTexture2D();
        texture->initWithPixelData(zeroes.data(), kSGTexture2DPixelFormat_RGBA8888, 512, 512,
                                   SGSize(480, 320));
        texture->autorelease();
        return texture;
    }
};

TEST_F(GridTest, WindowGridTextureIsPowerOfTwoWithTheWindowAsContent)
{
    // The 128 × 128 window split into 4 columns and 2 rows gives a step of 128 / 4 = 32 by 128 / 2
    // = 64.
    SGGrid3D* grid = SGGrid3D::create(SGSize(4, 2));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getTexture()->getPixelsWide(), 128u);
    EXPECT_TRUE(grid->getTexture()->getContentSizeInPixels().equals(SGSize(128, 128)));
    EXPECT_TRUE(grid->getStep().equals(SGPoint(32, 64)));
    EXPECT_FALSE(grid->isActive());
}

TEST_F(GridTest, Grid3DMeshOfOneTile)
{
    SGGrid3D* grid = SGGrid3D::create(SGSize(1, 1), windowTexture(), false);
    ASSERT_NE(grid, nullptr);
    // Vertices run up each column before moving right, so 0 is (0, 0), 1 is (0, 320), 2 is (480,
    // 0) and 3 is (480, 320). The tile is cut into the triangles 0-2-1 and 2-3-1, which share the
    // diagonal from 1 to 2.
    EXPECT_EQ(grid->getIndices(), (std::vector<uint16_t>{0, 2, 1, 2, 3, 1}));
    EXPECT_EQ(grid->getVertices(),
              (std::vector<float>{0, 0, 0, 0, 320, 0, 480, 0, 0, 480, 320, 0}));
    EXPECT_EQ(grid->getBaseVertices(), grid->getVertices());
    // Two floats per vertex put the top right corner, vertex 3, at offset 6. Its coordinates stop
    // at 0.9375 and 0.625 because the picture fills just that part of the texture.
    const std::vector<float>& uv = grid->getTexCoords();
    EXPECT_FLOAT_EQ(uv[2 * 3 + 0], 480.0f / 512.0f);
    EXPECT_FLOAT_EQ(uv[2 * 3 + 1], 320.0f / 512.0f);
    const sgVertex3F corner = grid->getBaseVertex(SGPoint(1, 1));
    EXPECT_EQ(corner.x, 480.0f);
    EXPECT_EQ(corner.y, 320.0f);
}

TEST_F(GridTest, TiledGridLaysOutOneQuadPerTile)
{
    SGTiledGrid3D* grid = SGTiledGrid3D::create(SGSize(2, 1), windowTexture(), false);
    ASSERT_NE(grid, nullptr);
    // Neighbouring tiles share no vertices, so each can move on its own: the second tile repeats
    // the index pattern of the first with 4 added.
    EXPECT_EQ(grid->getIndices(),
              (std::vector<uint16_t>{0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7}));
    const sgQuad3 second = grid->getBaseTile(SGPoint(1, 0));
    EXPECT_EQ(second.bl.x, 240.0f);
    EXPECT_EQ(second.br.x, 480.0f);
    EXPECT_EQ(second.tl.y, 320.0f);
    // Flipped, the bottom edge samples the top of the picture.
    SGTiledGrid3D* flipped = SGTiledGrid3D::create(SGSize(2, 1), windowTexture(), true);
    EXPECT_FLOAT_EQ(flipped->getTexCoords()[1], 320.0f / 512.0f);
    EXPECT_FLOAT_EQ(flipped->getTexCoords()[5], 0.0f);
}

TEST_F(GridTest, RefusesGridsBeyondSixteenBitIndicesAndEmptyGrids)
{
    // Indices are uint16_t, so 65536 vertices are the most a mesh can address. A 255 × 255 shared
    // mesh has 256 * 256 = 65536 and fits, while 256 × 256 needs 257 * 257 = 66049. Tiles take
    // four vertices each: 128 * 128 * 4 = 65536 fits, 129 * 128 * 4 = 66048 does not.
    EXPECT_NE(SGGrid3D::create(SGSize(255, 255), windowTexture(), false), nullptr);
    EXPECT_EQ(SGGrid3D::create(SGSize(256, 256), windowTexture(), false), nullptr);
    EXPECT_NE(SGTiledGrid3D::create(SGSize(128, 128), windowTexture(), false), nullptr);
    EXPECT_EQ(SGTiledGrid3D::create(SGSize(129, 128), windowTexture(), false), nullptr);
    EXPECT_EQ(SGGrid3D::create(SGSize(0, 3), windowTexture(), false), nullptr);
}

TEST_F(GridTest, ReuseCopiesCurrentVerticesOnlyWhileCounted)
{
    SGGrid3D* grid = SGGrid3D::create(SGSize(1, 1), windowTexture(), false);
    grid->setVertexAt(SGPoint(0, 0), sgVertex3F{5, 6, 7});
    grid->reuseVertices();
    // With a reuse count of 0 the call leaves the base mesh as it was. With a count of 1 it copies
    // the moved vertices into the base and uses the count up.
    EXPECT_EQ(grid->getBaseVertex(SGPoint(0, 0)).x, 0.0f);
    grid->setReuseCount(1);
    grid->reuseVertices();
    EXPECT_EQ(grid->getBaseVertex(SGPoint(0, 0)).z, 7.0f);
    EXPECT_EQ(grid->getReuseCount(), 0);
    // Points outside the grid are neither read nor written.
    grid->setVertexAt(SGPoint(2, 0), sgVertex3F{1, 1, 1});
    // Four corners of three floats each: the write outside must not have grown the array.
    EXPECT_EQ(grid->getVertices().size(), 12u);
}

TEST_F(GridTest, ActiveGridDrawsTheNodeThroughItsMesh)
{
    SGNode* holder = SGNode::create();
    holder->addChild(filledRect(0, 0, 64, 128, kRedF));
    holder->addChild(filledRect(64, 0, 128, 128, kGreenF));
    scene->addChild(holder);
    SGGrid3D* grid = SGGrid3D::create(SGSize(1, 1));
    holder->setGrid(grid);
    // A new grid starts inactive, so without this call the node would be drawn directly and the
    // mesh would have no effect.
    grid->setGridActive(true);
    drawFrame();
    EXPECT_TRUE(pixelNear(20, 64, kRed8));
    EXPECT_TRUE(pixelNear(100, 64, kGreen8));

    // Mirror the mesh: the left edge's vertices go right and the right edge's left.
    mirror(grid);
    drawFrame();
    EXPECT_TRUE(pixelNear(20, 64, kGreen8));
    EXPECT_TRUE(pixelNear(100, 64, kRed8));

    // Switched off, the node draws directly again and the projection is the director's.
    grid->setGridActive(false);
    drawFrame();
    EXPECT_TRUE(pixelNear(20, 64, kRed8));
    EXPECT_EQ(director->getProjection(), kSGDirectorProjection2D);
}

// Nodes that draw without visiting their children one by one still draw through their
// active grid: a mirrored mesh shows their picture on the other side.
TEST_F(GridTest, BatchingNodesDrawThroughTheirActiveGrid)
{
    struct Case
    {
        const char* name;
        // A factory, not a ready node: each node is made in its own turn and added to the scene
        // before a frame is drawn, which keeps it alive when the frame drains the autorelease
        // pool.
        std::function<SGNode*()> make; // a node lit around (32, 64) alone
        Rgba8 colour;
    };
    const Case cases[] = {
        {"render texture",
         []
         {
             SGRenderTexture* texture = SGRenderTexture::create(16, 16);
             texture->beginWithClear(1, 0, 0, 1);
             texture->end();
             texture->setPosition(SGPoint(32, 64));
             return texture;
         },
         kRed8},
        {"particle batch node",
         []
         {
             SGTexture2D* white = whiteTexture();
             SGParticleBatchNode* batch = SGParticleBatchNode::createWithTexture(white, 4);
             SGParticleSystemQuad* system = steadySystem(1, white);
             system->setPosition(SGPoint(32, 64));
             batch->addChild(system);
             // Added once the system is in the batch, so the particle is created while the batch
             // is already its parent.
             system->addParticle();
             return batch;
         },
         {255, 255, 255, 255}},
        {"sprite batch node",
         []
         {
             SGSpriteBatchNode* batch = SGSpriteBatchNode::createWithTexture(plainTexture(kRed));
             SGSprite* sprite = SGSprite::createWithTexture(batch->getTexture());
             sprite->setScale(4.0f);
             sprite->setPosition(SGPoint(32, 64));
             batch->addChild(sprite);
             return batch;
         },
         kRed8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGNode* node = c.make();
        scene->addChild(node);
        drawFrame();
        drawFrame();
        EXPECT_TRUE(pixelNear(32, 64, c.colour));
        EXPECT_TRUE(pixelNear(96, 64, kBlack8));

        SGGrid3D* grid = SGGrid3D::create(SGSize(1, 1));
        node->setGrid(grid);
        grid->setGridActive(true);
        mirror(grid);
        drawFrame();
        // The mirrored mesh sends x to 128 - x, so what was lit at 32 must now show at 96 and
        // leave black behind.
        EXPECT_TRUE(pixelNear(32, 64, kBlack8));
        EXPECT_TRUE(pixelNear(96, 64, c.colour));
        grid->setGridActive(false);
        // Without the removal this node would still light (32, 64) in the next case.
        scene->removeChild(node, true);
    }
}

} // namespace
