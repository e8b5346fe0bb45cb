/*
 * Checks how quads turn into vertices, indices and GL buffers. The first two tests run without the
 * GUI fixture: they append quads and read the client arrays back, for clipping, corner order,
 * colours and the matrix. The last one needs the fixture's GL surface and counts calls, to see
 * when an upload makes new buffers and when it reuses the old ones.
 */
#include "gui/graphic/buffer/CBuffer.h"

#include "gui/graphic/render/matrix.h"
#include "sources/gui/gui_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using gui::Atlasmap;
using gui::Block;
using gui::CBuffer;
using gui::Color;

namespace
{

// Wide enough to leave these tests' quads whole, so a quad dropped under it was dropped for its
// size and not by clipping.
const Block kWideClip = {0.0f, 0.0f, 4096.0f, 4096.0f};

TEST(CBufferQuads, ClipsAndShrinksTheTextureRectangle)
{
    struct Case
    {
        const char* name;
        Block block;
        Block clip;
        int vertices;
        Block placed;
        Atlasmap atlas;
    };
    const Atlasmap whole = {0.0f, 0.0f, 1.0f, 1.0f};
    // The texture rectangle shrinks in proportion to the block. With the right half outside, the
    // block spans x 10 to 30 and the clip ends at 20, so 10 of 20 units stay and the right edge
    // moves to 0.5. With the top quarter outside, 10 of 40 rows go and the top moves to 10 / 40 =
    // 0.25. A clip that starts at x 30, where the block ends, overlaps by nothing and gives no
    // vertices.
    const Case cases[] = {
        {"degenerate width", {10, 10, 0.05f, 20}, kWideClip, 0, {}, {}},
        {"degenerate height", {10, 10, 20, 0.09f}, kWideClip, 0, {}, {}},
        {"exactly inside", {10, 10, 20, 20}, {10, 10, 20, 20}, 4, {10, 10, 20, 20}, whole},
        {"right half outside",
         {10, 10, 20, 20},
         {0, 0, 20, 100},
         4,
         {10, 10, 10, 20},
         {0.0f, 0.0f, 0.5f, 1.0f}},
        {"top quarter outside",
         {0, 0, 40, 40},
         {0, 10, 100, 100},
         4,
         {0, 10, 40, 30},
         {0.0f, 0.25f, 1.0f, 1.0f}},
        {"fully clipped", {10, 10, 20, 20}, {50, 50, 10, 10}, 0, {}, {}},
        {"touching edge", {10, 10, 20, 20}, {30, 0, 10, 100}, 0, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBuffer buffer;
        buffer.addQuad(c.block, whole, c.clip);
        ASSERT_EQ(buffer.getVertexCount(), c.vertices);
        // A dropped quad must add no indices either, and there are no corners to read.
        if (c.vertices == 0)
        {
            EXPECT_EQ(buffer.getIndexCount(), 0);
            continue;
        }
        const gui::UIVertex* v = buffer.getVertexData();
        // Corner 4 is the top-left, corner 2 the bottom-right.
        EXPECT_FLOAT_EQ(v[3].x, c.placed.x);
        EXPECT_FLOAT_EQ(v[3].y, c.placed.y);
        EXPECT_FLOAT_EQ(v[1].x, c.placed.x + c.placed.width);
        EXPECT_FLOAT_EQ(v[1].y, c.placed.y + c.placed.height);
        EXPECT_FLOAT_EQ(v[3].u, c.atlas.left);
        EXPECT_FLOAT_EQ(v[3].v, c.atlas.top);
        EXPECT_FLOAT_EQ(v[1].u, c.atlas.right);
        EXPECT_FLOAT_EQ(v[1].v, c.atlas.bottom);
    }
}

TEST(CBufferQuads, CornerOrderColoursIndicesAndMatrix)
{
    CBuffer buffer;
    const Color c1 = {1, 0, 0, 255}, c2 = {2, 0, 0, 255}, c3 = {3, 0, 0, 255}, c4 = {4, 0, 0, 255};
    buffer.addQuad({0, 0, 10, 10}, {0, 0, 1, 1}, kWideClip);
    buffer.addQuad({10, 20, 30, 40}, {0.1f, 0.2f, 0.3f, 0.4f}, kWideClip, c1, c2, c3, c4);

    // Two triangles share a diagonal in each quad. The second quad repeats the pattern plus 4, the
    // number of vertices before it.
    const uint16_t expectedIndices[] = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
    ASSERT_EQ(buffer.getIndexCount(), 12);
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ(buffer.getIndexData()[i], expectedIndices[i]) << i;
    }
    const gui::UIVertex* v = buffer.getVertexData() + 4;
    struct Corner
    {
        float x, y, u, v;
        uint8_t red;
    };
    const Corner corners[4] = {
        {10, 60, 0.1f, 0.4f, 1}, // lower left
        {40, 60, 0.3f, 0.4f, 2}, // lower right
        {40, 20, 0.3f, 0.2f, 3}, // upper right
        {10, 20, 0.1f, 0.2f, 4}, // upper left
    };
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(v[i].x, corners[i].x);
        EXPECT_FLOAT_EQ(v[i].y, corners[i].y);
        EXPECT_FLOAT_EQ(v[i].z, 0.0f);
        EXPECT_FLOAT_EQ(v[i].u, corners[i].u);
        EXPECT_FLOAT_EQ(v[i].v, corners[i].v);
        EXPECT_EQ(v[i].color.r, corners[i].red);
    }
    // The first quad was added without colours, which means white.
    EXPECT_EQ(buffer.getVertexData()[0].color, gui::kColorWhite);

    // A matrix moves positions as they are appended; the clip applies before it.
    float matrix[16];
    gui::matrixIdentity(matrix);
    gui::matrixRotate2D(matrix, 0.0f, 0.0f, 90.0f);
    gui::matrixTranslate2D(matrix, 100.0f, 0.0f);
    CBuffer turned;
    turned.setMatrix(matrix);
    turned.addQuad({0, 0, 10, 20}, {0, 0, 1, 1}, kWideClip);
    // (x, y) → (cos·x + sin·y + 100, −sin·x + cos·y): the lower-left corner (0, 20).
    EXPECT_NEAR(turned.getVertexData()[0].x, 120.0f, 1e-4);
    // At 90° the cosine is 0 and the sine 1, so x = 0 + 20 + 100 and y = −0 + 0 · 20. The
    // tolerance takes up the rounding of the cosine.
    EXPECT_NEAR(turned.getVertexData()[0].y, 0.0f, 1e-4);

    // The buffer's own clip overrides the one passed with the quad.
    const Block own = {0, 0, 5, 5};
    CBuffer clipped;
    clipped.setClip(&own);
    clipped.addQuad({0, 0, 10, 10}, {0, 0, 1, 1}, kWideClip);
    EXPECT_FLOAT_EQ(clipped.getVertexData()[1].x, 5.0f);
}

using CBufferGLTest = gui_test::GuiTest;

TEST_F(CBufferGLTest, UploadSizesBuffersExactlyAndReusesThem)
{
    // The counter is not reset in this test, so each expected number of calls is a running total.
    gui_test::GLCallCounter calls;
    auto* buffer = new CBuffer();
    buffer->upload(); // nothing to upload
    EXPECT_EQ(calls.bufferData(), 0);

    for (int i = 0; i < 3; ++i)
    {
        buffer->addQuad({0, 0, 10, 10}, {0, 0, 1, 1}, kWideClip);
    }
    buffer->upload();
    // Three quads have 3 · 6 = 18 indices. The two calls fill one index and one vertex buffer, the
    // vertices last: 12 of them at 24 bytes each.
    EXPECT_EQ(buffer->getUploadedIndexCount(), 18);
    EXPECT_EQ(calls.bufferData(), 2);
    EXPECT_EQ(calls.lastBufferDataBytes(), 12 * 24);

    // A smaller frame reuses both GL buffers.
    buffer->clear(0);
    buffer->addQuad({0, 0, 10, 10}, {0, 0, 1, 1}, kWideClip);
    buffer->upload();
    // One quad fits in the buffers made for three, so the total stays at 2.
    EXPECT_EQ(calls.bufferData(), 2);
    EXPECT_EQ(buffer->getUploadedIndexCount(), 6);

    // Mode 1 drops them; the client arrays stay, and the next upload makes buffers of
    // exactly their size.
    buffer->clear(1);
    EXPECT_EQ(buffer->getUploadedIndexCount(), 0);
    EXPECT_EQ(buffer->getIndexCount(), 6);
    buffer->upload();
    EXPECT_EQ(calls.bufferData(), 4);
    EXPECT_EQ(calls.lastBufferDataBytes(), 4 * 24);
    buffer->release();
}

} // namespace
