/*
 * Checks a texture atlas from two sides: the order and number of its quads, without a texture, and
 * the pixels its draws produce. The first test tags quads with numbers so that their order reads
 * back as a list. The second gives quads flat colours, so a pixel shows which quad reached the
 * screen last. It carries one atlas through, and later steps rely on the quads and the clean state
 * left by earlier draws.
 */
#include "core/textures/SGTextureAtlas.h"

#include "core/renderer/SGGLProgram.h"
#include "core/shaders/builtin_shaders.h"
#include "core/textures/SGTexture2D.h"
#include "lib/engine2d/core/textures/texture_gl_fixture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <vector>

using engine2d::sgColor4B;
using engine2d::sgQuad;
using engine2d::SGTexture2D;
using engine2d::SGTextureAtlas;
using engine2d_test::Rgba8;
using engine2d_test::TextureGLTest;

namespace
{

// A quad tagged with a number in its first texture coordinate.
sgQuad taggedQuad(float tag)
{
    sgQuad quad;
    // Small whole numbers are exact in a float, so tags can be compared for equality.
    quad.tl.texCoords.u = tag;
    return quad;
}

// Lists the tags of the quads in use, front to back; it stops at the quad count, so spare capacity
// does not show.
std::vector<float> tags(SGTextureAtlas* atlas)
{
    std::vector<float> out;
    const sgQuad* quads = atlas->getQuadArray();
    for (unsigned int i = 0; i < atlas->getQuadCount(); ++i)
    {
        out.push_back(quads[i].tl.texCoords.u);
    }
    return out;
}

// An axis-aligned quad in clip coordinates with one vertex colour.
sgQuad colouredQuad(float left, float bottom, float right, float top, sgColor4B colour)
{
    sgQuad quad;
    quad.tl.vertices = {left, top, 0.0f};
    quad.bl.vertices = {left, bottom, 0.0f};
    quad.tr.vertices = {right, top, 0.0f};
    quad.br.vertices = {right, bottom, 0.0f};
    for (engine2d::sgQuadVertex* vertex : {&quad.tl, &quad.bl, &quad.tr, &quad.br})
    {
        vertex->colors = colour;
        // All corners share one texture coordinate, so the texture adds the same texel everywhere
        // and only the vertex colour varies between quads.
        vertex->texCoords = {0.5f, 0.5f};
    }
    return quad;
}

TEST_F(TextureGLTest, AtlasQuadOperationsKeepOrderAndCapacity)
{
    SGTextureAtlas* atlas = new SGTextureAtlas();
    ASSERT_TRUE(atlas->initWithTexture(nullptr, 8));

    struct Move
    {
        unsigned int oldIndex, amount, newIndex;
        std::vector<float> expected;
    };
    // The new index is where the block starts in the result, after the others have closed up.
    // Moving 2 quads from 1 to 4 puts tags 1 and 2 at indices 4 and 5, while 3, 4 and 5 slide down
    // to 1 to 3.
    const Move moves[] = {
        {5, 2, 1, {0, 5, 6, 1, 2, 3, 4, 7}},
        {1, 2, 4, {0, 3, 4, 5, 1, 2, 6, 7}},
        {3, 1, 3, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Move& move : moves)
    {
        SCOPED_TRACE(testing::Message() << move.oldIndex << ", " << move.amount << ", "
                                        << move.newIndex);
        atlas->removeAllQuads();
        for (int i = 0; i < 8; ++i)
        {
            // The index equals the current count each time, so every insert appends until all 8
            // slots are full.
            atlas->insertQuadAt(taggedQuad(static_cast<float>(i)), static_cast<unsigned int>(i));
        }
        atlas->moveQuadBlock(move.oldIndex, move.amount, move.newIndex);
        EXPECT_EQ(tags(atlas), move.expected);
    }

    atlas->removeAllQuads();
    atlas->setQuadAt(taggedQuad(0), 0);
    atlas->setQuadAt(taggedQuad(1), 1);
    // Setting index 5 with two quads in use raises the count to 5 + 1 = 6; the slots between count
    // as used though nothing was set there.
    atlas->setQuadAt(taggedQuad(5), 5);
    EXPECT_EQ(atlas->getQuadCount(), 6u);
    // Tags 0, 1, ... become 0, 9, 1, ... with 7 in use; removing the front quad leaves 9 first and
    // 6 in use.
    atlas->insertQuadAt(taggedQuad(9), 1);
    atlas->removeQuadAt(0);
    EXPECT_EQ(tags(atlas)[0], 9.0f);
    EXPECT_EQ(atlas->getQuadCount(), 6u);

    // Requests past the capacity change nothing.
    atlas->insertQuadAt(taggedQuad(3), 7); // past the quads in use
    atlas->setQuadAt(taggedQuad(3), 8);
    // Removal would reach 4 + 3 = 7 of 6 quads, the addition 6 + 3 = 9 of 8 slots, the move 6 + 3
    // = 9 and the draw 7 + 2 = 9.
    atlas->removeQuadsAt(4, 3);
    atlas->addToTotalQuads(3);
    atlas->moveQuadBlock(6, 3, 0);
    atlas->drawQuadRange(2, 7);
    EXPECT_EQ(atlas->getQuadCount(), 6u);
    EXPECT_EQ(atlas->getQuadCapacity(), 8u);

    // Shrinking below the 6 quads in use cuts the count to 4 and keeps those at the front.
    ASSERT_TRUE(atlas->changeCapacity(4));
    EXPECT_EQ(atlas->getQuadCount(), 4u);
    EXPECT_EQ(tags(atlas)[0], 9.0f);
    // Past what one draw's 16-bit indices reach the atlas still grows.
    ASSERT_TRUE(atlas->changeCapacity(SGTextureAtlas::kQuadsPerDraw * 2 + 1));
    EXPECT_EQ(atlas->getQuadCount(), 4u);
    EXPECT_EQ(tags(atlas)[0], 9.0f);
    atlas->release();
}

TEST_F(TextureGLTest, AtlasDrawsRangesWithEveryChangeUploaded)
{
    const unsigned char white[4] = {255, 255, 255, 255};
    auto* texture = new SGTexture2D();
    ASSERT_TRUE(texture->initWithPixelData(white, engine2d::kSGTexture2DPixelFormat_RGBA8888, 1,
                                           1, engine2d::SGSize(1, 1)));
    SGTextureAtlas* atlas = new SGTextureAtlas();
    ASSERT_TRUE(atlas->initWithTexture(texture, 3));
    // The atlas holds its own reference from here on, and the draws below depend on it.
    texture->release();

    engine2d::SGGLProgram* program = engine2d::SGShaderCache::sharedShaderCache()->programForKey(
        engine2d::kSGShader_PositionTextureColor);
    ASSERT_NE(program, nullptr);
    // The program must be current before its uniforms are applied, and the atlas draws below rely
    // on it staying so.
    program->makeCurrent();
    program->applyBuiltinUniforms();
    // The source replaces what is there, so a pixel shows the last quad drawn over it, unmixed.
    engine2d::glStateBlendFunc(GL_ONE, GL_ZERO);

    atlas->setQuadAt(colouredQuad(-1, -1, 0, 1, sgColor4B{255, 0, 0, 255}), 0);
    atlas->setQuadAt(colouredQuad(0, -1, 1, 1, sgColor4B{0, 255, 0, 255}), 1);
    // The arguments are the number of quads, then the first index: one quad from index 0, leaving
    // the right half clear.
    atlas->drawQuadRange(1, 0);
    EXPECT_TRUE(pixelNear(32, 64, Rgba8{255, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(96, 64, Rgba8{0, 0, 0, 0}));
    // Quad 1 changed before the first draw, which drew only quad 0: it must be uploaded too.
    EXPECT_FALSE(atlas->isDirty());
    atlas->drawQuadRange(1, 1);
    EXPECT_TRUE(pixelNear(96, 64, Rgba8{0, 255, 0, 255}));

    // Writing through the quad array counts as a change.
    glClear(GL_COLOR_BUFFER_BIT);
    // No setter is called and the atlas was clean, so only taking the array can tell it to upload
    // again.
    atlas->getQuadArray()[0] = colouredQuad(-1, -1, 1, 1, sgColor4B{0, 0, 255, 255});
    atlas->drawAllQuads();
    EXPECT_TRUE(pixelNear(32, 64, Rgba8{0, 0, 255, 255}));
    EXPECT_TRUE(pixelNear(96, 64, Rgba8{0, 255, 0, 255})); // quad 1 drawn over quad 0

    // A few changed quads of a larger atlas are written into the buffer in place, the others
    // kept; then most of them changed replace its storage whole.
    ASSERT_TRUE(atlas->changeCapacity(8));
    // Uploads everything after the capacity change, so that the next draw has just quad 2 to
    // write.
    atlas->drawAllQuads();
    atlas->setQuadAt(colouredQuad(-1, 0, 1, 1, sgColor4B{255, 255, 0, 255}), 2);
    // Without the clear, blue and green left from the previous draw could pass for quads 0 and 1
    // being kept.
    glClear(GL_COLOR_BUFFER_BIT);
    atlas->drawAllQuads();
    EXPECT_TRUE(pixelNear(32, 96, Rgba8{255, 255, 0, 255}));
    EXPECT_TRUE(pixelNear(32, 32, Rgba8{0, 0, 255, 255}));
    EXPECT_TRUE(pixelNear(96, 32, Rgba8{0, 255, 0, 255}));
    // Four of the seven quads in use change here. They cover only the lower half, so yellow above
    // still has to come from the unchanged quad 2.
    for (unsigned int i = 3; i < 7; ++i)
    {
        atlas->setQuadAt(colouredQuad(-1, -1, 1, 0, sgColor4B{255, 0, 255, 255}), i);
    }
    glClear(GL_COLOR_BUFFER_BIT);
    atlas->drawAllQuads();
    EXPECT_TRUE(pixelNear(32, 96, Rgba8{255, 255, 0, 255}));
    EXPECT_TRUE(pixelNear(96, 32, Rgba8{255, 0, 255, 255}));
    atlas->release();
}

} // namespace
