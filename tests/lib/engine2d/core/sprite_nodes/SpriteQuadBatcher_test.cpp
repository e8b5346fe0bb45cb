/*
 * Checks that gathering sprite quads into shared draw calls leaves the picture unchanged. The
 * fixture draws the same scene with batching off and then on, compares the frames byte by byte and
 * checks both draw counts, so a batch that is split too often fails as well as one that is merged
 * wrongly. A table of small scenes covers what must end a batch: a change of texture or blend
 * function, other drawing, clipping, render targets and a full buffer. Further tests cover the
 * vertex buffer's lifetime, perspective with depth, and programs that cannot be batched.
 */
#include "core/sprite_nodes/SpriteQuadBatcher.h"

#include "core/color_layers/SGLayerColor.h"
#include "core/director/draw_call_count.h"
#include "core/misc_nodes/SGClippingNode.h"
#include "core/misc_nodes/SGClippingRegionNode.h"
#include "core/misc_nodes/SGRenderTexture.h"
#include "core/renderer/gl_state_cache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/shaders/vertex_attributes.h"
#include "core/sprite_nodes/SGSprite.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace engine2d;
using engine2d_test::kBlue;
using engine2d_test::kRed;
using engine2d_test::SpriteSceneTest;

namespace
{

// Draws frames with the batcher on and off and compares them: batching may only change the
// number of draw calls, never a pixel.
class SpriteQuadBatcherTest : public SpriteSceneTest
{
protected:
    // One drawn frame: its pixels at four bytes each, and the number of draw calls it took.
    struct Frame
    {
        std::vector<uint8_t> pixels;
        uint32_t drawCalls = 0;
    };

    void TearDown() override
    {
        // The batcher is shared by the whole process and the tests switch it on and off, so it is
        // reset after each one, once the base fixture has finished with the scene.
        SpriteSceneTest::TearDown();
        SpriteQuadBatcher::shared().reset();
    }

    // The second of two frames: a render texture's sprite shows the frame before.
    Frame drawFrameWithBatching(bool isEnabled)
    {
        SpriteQuadBatcher::shared().setEnabled(isEnabled);
        drawFrame();
        // Cleared between the two frames, so the count covers the second one alone, the same frame
        // whose pixels are read.
        drawCallCount = 0;
        drawFrame();
        Frame frame;
        frame.drawCalls = drawCallCount;
        // These are EXPECT checks because googletest's ASSERT macros return without a value and so
        // cannot be used in a function that returns one.
        EXPECT_TRUE(surface().readFrame(frame.pixels));
        // Quads still waiting here would be missing from this frame and turn up in a later one.
        EXPECT_EQ(SpriteQuadBatcher::shared().getPendingQuadCount(), 0u);
        return frame;
    }

    // Draws the scene unbatched, then batched; checks the draw counts and that both frames
    // are the same and not empty. A failure leaves the batched frame as a PNG.
    void expectSameFramesBatched(const std::string& name, uint32_t unbatchedDraws,
                                 uint32_t batchedDraws)
    {
        // The order matters: the batched frame is drawn last, so it is what the surface still
        // holds when the frame is saved below or a caller samples pixels afterwards.
        const Frame unbatched = drawFrameWithBatching(false);
        const Frame batched = drawFrameWithBatching(true);
        EXPECT_EQ(unbatched.drawCalls, unbatchedDraws);
        EXPECT_EQ(batched.drawCalls, batchedDraws);
        // Fatal, because the loop below uses one index for both buffers.
        ASSERT_EQ(unbatched.pixels.size(), batched.pixels.size());

        size_t differing = 0;
        size_t firstDiffering = 0;
        size_t drawn = 0;
        for (size_t i = 0; i < batched.pixels.size(); i += 4)
        {
            // Alpha is left out, since the cleared background is opaque and would count as drawn.
            // Without this count, two equally empty frames would pass as the same.
            if (unbatched.pixels[i] != 0 || unbatched.pixels[i + 1] != 0 ||
                unbatched.pixels[i + 2] != 0)
            {
                ++drawn;
            }
            // Compares all four bytes, alpha included, and with no tolerance.
            if (std::equal(&batched.pixels[i], &batched.pixels[i] + 4, &unbatched.pixels[i]))
            {
                continue;
            }
            // The old value is tested, so the position is stored for the first difference alone
            // while the count goes on.
            if (differing++ == 0)
            {
                // Turns a byte index into a pixel index. With a width of 128, byte 1032 is pixel
                // 258, reported as (2, 2).
                firstDiffering = i / 4;
            }
        }
        EXPECT_GT(drawn, 0u) << "nothing was drawn";
        if (differing != 0)
        {
            const int width = surface().getPixelWidth();
            ADD_FAILURE() << differing << " pixels differ, the first at ("
                          << firstDiffering % width << ", " << firstDiffering / width
                          << "); batched frame: " << saveFrame(name + "-batched");
        }
    }

    // The parent holds the sprite once it is added; the returned pointer lets a case change it
    // further and is good while the sprite stays in the tree.
    SGSprite* addSprite(SGNode* parent, SGTexture2D* texture, float x, float y, float scale,
                        int zOrder = 0)
    {
        SGSprite* sprite = SGSprite::createWithTexture(texture);
        sprite->setPosition(x, y);
        sprite->setScale(scale);
        parent->addChild(sprite, zOrder);
        return sprite;
    }
};

// Sprites sharing texture, program and blend function draw together whatever their
// transforms, colours and places in the tree; each change of state, and anything else drawn,
// ends a batch.
TEST_F(SpriteQuadBatcherTest, BatchedFramesMatchUnbatchedOnes)
{
    // The build function fills an empty scene. Both counts are exact, so a change in how the
    // engine draws a node shows up here even if the pixels still match.
    struct Case
    {
        const char* name;
        std::function<void(SGScene*, SGTexture2D* quadrants, SGTexture2D* blue)> build;
        uint32_t unbatchedDraws;
        uint32_t batchedDraws;
    };
    const Case cases[] = {
        {"one texture, many transforms", [this](SGScene* s, SGTexture2D* quadrants, SGTexture2D*)
         {
             addSprite(s, quadrants, 20, 20, 6);
             SGSprite* turned = addSprite(s, quadrants, 64, 64, 7);
             turned->setRotation(30);
             turned->setColor(sgColor3B{255, 128, 0});
             // Position and scale are relative to the turned parent, so the batched quad must
             // combine both transforms: the child's scale on screen is 7 × 0.5 = 3.5.
             SGSprite* child = addSprite(turned, quadrants, 4, 0, 0.5f);
             child->setFlipX(true);
             // Opacity and colour travel in the vertices, so they need no change of GL state and
             // no new batch.
             child->setOpacity(128);
             SGSprite* skewed = addSprite(s, quadrants, 100, 30, 5);
             skewed->setSkewX(20);
             // A negative scale mirrors the quad and reverses the winding of its triangles.
             skewed->setScaleY(-3);
         },
         4, 1},
        {"texture switch in the middle", [this](SGScene* s, SGTexture2D* quadrants, SGTexture2D* blue)
         {
             addSprite(s, quadrants, 40, 40, 10);
             addSprite(s, quadrants, 50, 50, 10);
             addSprite(s, blue, 60, 60, 10);
             // Has the texture of the first two, but joining their batch would draw it beneath the
             // blue sprite it overlaps. The batches are therefore 2, 1 and 1 sprites.
             addSprite(s, quadrants, 70, 70, 10);
         },
         4, 3},
        {"blend switch", [this](SGScene* s, SGTexture2D* quadrants, SGTexture2D*)
         {
             addSprite(s, quadrants, 40, 40, 10);
             // This sprite and the next share a blend function and form one batch; the first and
             // the last stand alone, which makes three.
             addSprite(s, quadrants, 50, 50, 10)->setBlendFunc(sgBlendFunc{GL_SRC_ALPHA, GL_ONE});
             addSprite(s, quadrants, 60, 60, 10)->setBlendFunc(sgBlendFunc{GL_SRC_ALPHA, GL_ONE});
             addSprite(s, quadrants, 70, 70, 10)->setBlendFunc(sgBlendFunc{GL_ONE, GL_ZERO});
         },
         4, 3},
        {"a colour layer between sprites", [this](SGScene* s, SGTexture2D* quadrants, SGTexture2D*)
         {
             addSprite(s, quadrants, 40, 40, 10);
             // Half transparent and overlapping the sprites on both sides. The first sprite must
             // reach GL before the layer and the other two after it, or the blended colours
             // change.
             SGLayerColor* layer = SGLayerColor::create(sgColor4B{0, 128, 0, 128}, 60, 60);
             layer->setPosition(30, 30);
             s->addChild(layer);
             addSprite(s, quadrants, 60, 60, 10);
             addSprite(s, quadrants, 70, 70, 10);
         },
         4, 3},
        {"z-order and visibility", [this](SGScene* s, SGTexture2D* quadrants, SGTexture2D*)
         {
             SGSprite* parent = addSprite(s, quadrants, 64, 64, 10, 1);
             addSprite(parent, quadrants, 1, 1, 1, -1);
             SGSprite* front = addSprite(parent, quadrants, 3, 3, 1, 1);
             addSprite(parent, quadrants, 2, 2, 1, 0)->setVisible(false);
             // Moves a child after it was added, so quads must be queued in the sorted order, not
             // the order of insertion. Of the six sprites one is hidden, which leaves five draws,
             // or a single batch.
             parent->reorderChild(front, -2);
             addSprite(s, quadrants, 40, 40, 10, 2);
             addSprite(s, quadrants, 30, 30, 10, -1);
         },
         5, 1},
        {"a scissor region between sprites", [this](SGScene* s, SGTexture2D* quadrants, SGTexture2D*)
         {
             addSprite(s, quadrants, 40, 40, 10);
             // The scissor rectangle applies to a whole draw call. Sprites outside and inside the
             // region cannot share one, though texture and blend function are the same, so
             // batching saves nothing here.
             SGClippingRegionNode* region = SGClippingRegionNode::create(SGRect(50, 50, 30, 30));
             s->addChild(region);
             addSprite(region, quadrants, 64, 64, 20);
             addSprite(s, quadrants, 90, 90, 10);
         },
         3, 3},
        {"a stencil between sprites", [this](SGScene* s, SGTexture2D* quadrants, SGTexture2D* blue)
         {
             addSprite(s, quadrants, 40, 40, 10);
             // Added to no parent: the clipper draws it as the mask. Unbatched, the six draws are
             // the two outer sprites, the window fill, this mask and the two clipped sprites.
             // Batching joins just the clipped pair.
             SGSprite* stencil = SGSprite::createWithTexture(blue);
             stencil->setPosition(64, 64);
             stencil->setScale(6);
             SGClippingNode* clipper = SGClippingNode::create(stencil);
             s->addChild(clipper);
             addSprite(clipper, quadrants, 60, 60, 12);
             addSprite(clipper, quadrants, 70, 70, 12);
             addSprite(s, quadrants, 90, 90, 10);
         },
         // Each stencil level also fills the window once.
         6, 5},
        {"a render texture between sprites", [this](SGScene* s, SGTexture2D* quadrants, SGTexture2D*)
         {
             addSprite(s, quadrants, 20, 20, 10);
             SGRenderTexture* target = SGRenderTexture::create(64, 64);
             // Makes the children draw into the target as part of the frame. They go to another
             // framebuffer, so the sprite queued before must be drawn first. The two children
             // join, while the target's own picture and the outer sprites stay separate: four
             // draws.
             target->setAutoDraw(true);
             target->setClearFlags(GL_COLOR_BUFFER_BIT);
             target->setPosition(64, 64);
             s->addChild(target);
             addSprite(target, quadrants, 16, 16, 8);
             addSprite(target, quadrants, 40, 40, 8);
             addSprite(s, quadrants, 100, 100, 10);
         },
         5, 4},
        {"a full buffer", [this](SGScene* s, SGTexture2D* quadrants, SGTexture2D*)
         {
             // One sprite more than 4096. Two expected draws mean that a full buffer is drawn and
             // then filled anew, without losing or repeating a quad at the seam.
             for (int i = 0; i < 4097; ++i)
             {
                 // Spreads the sprites over the surface: number 100 lands at (100, 3), and the
                 // last, number 4096, at (0, 128).
                 addSprite(s, quadrants, static_cast<float>(i % 128), static_cast<float>(i / 32),
                           1);
             }
         },
         4097, 2},
    };
    // Held across the cases: emptying the scene after each one releases the sprites that use these
    // textures.
    const Retained<SGTexture2D> quadrants(quadrantTexture());
    const Retained<SGTexture2D> blue(plainTexture(kBlue));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.build(scene, quadrants.get(), blue.get());
        expectSameFramesBatched(c.name, c.unbatchedDraws, c.batchedDraws);
        // The next case counts its draws from an empty scene.
        scene->removeAllChildrenWithCleanup(true);
    }
}

// Batched quads reach GL through one buffer object, kept from frame to frame and deleted
// when the GL state is invalidated (as before the context goes away), not from client memory.
TEST_F(SpriteQuadBatcherTest, BatchesStreamThroughOneBufferObject)
{
    const Retained<SGTexture2D> quadrants(quadrantTexture());
    addSprite(scene, quadrants.get(), 40, 40, 10);
    addSprite(scene, quadrants.get(), 80, 80, 10);
    // GL records the bound buffer for an attribute when its pointer is set, so it can still be
    // asked after the frame, even if the buffer has been unbound since. Zero would mean client
    // memory.
    const auto drawnFromBuffer = [this]
    {
        drawCallCount = 0;
        drawFrame();
        // Nothing in this test switches the batcher, so it relies on batching being on from the
        // start.
        EXPECT_EQ(drawCallCount, 1u);
        GLint buffer = 0;
        glGetVertexAttribiv(kSGVertexAttrib_Position, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING,
                            &buffer);
        return static_cast<GLuint>(buffer);
    };
    const GLuint first = drawnFromBuffer();
    EXPECT_NE(first, 0u);
    EXPECT_EQ(drawnFromBuffer(), first);
    // The second sprite covers 60 to 100 on both axes and its red quadrant is the upper left one,
    // so (76, 84) lies inside it. The buffer must hold the right vertices on its second use too.
    EXPECT_TRUE(pixelNear(76, 84, engine2d_test::rgba(kRed)));
    // Starts at a value that is no buffer name, so a query that wrote nothing would not pass for
    // zero.
    GLint bound = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    // While a buffer is bound, GL reads attribute pointers as offsets into it, so later draws from
    // client memory would fetch the wrong data.
    EXPECT_EQ(bound, 0) << "client-memory draws after the batch need no buffer bound";
    glStateInvalidate();
    // GL answers false for a deleted name. The context is still current here, so the question can
    // be asked.
    EXPECT_FALSE(glIsBuffer(first));
}

TEST_F(SpriteQuadBatcherTest, PerspectiveProjectionAndDepthMatchUnbatched)
{
    director->setProjection(kSGDirectorProjection3D);
    const Retained<SGTexture2D> quadrants(quadrantTexture());
    SGSprite* tilted = addSprite(scene, quadrants.get(), 64, 64, 12);
    tilted->setRotationX(40);
    // Tilted about x and moved back, the sprite has corners at different depths. Batched vertices
    // must keep their z, since perspective turns any lost depth into shifted pixels.
    tilted->setVertexZ(-20);
    SGSprite* turned = addSprite(scene, quadrants.get(), 40, 80, 8);
    turned->setRotationY(-30);
    // The two sprites have quite different transforms but still share one draw call.
    expectSameFramesBatched("perspective", 2, 1);
}

// A program that reads the model-view matrix itself cannot take quads moved on the CPU: each
// sprite drawing with it is drawn alone, where its matrix puts it.
TEST_F(SpriteQuadBatcherTest, ProgramReadingTheModelViewDrawsEachSpriteAlone)
{
    // Only its fragment shader is used, so that this program differs from a normal sprite program
    // in the vertex stage.
    const BuiltinShader* builtin = builtinShader(0);
    ASSERT_NE(builtin, nullptr);
    // Applies the two matrices separately instead of one combined matrix. If the batcher had
    // already moved the vertices, the model-view matrix would be applied to them twice.
    const char* vertexSource = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = SG_PMatrix * (SG_MVMatrix * a_position);
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";
    auto program = Retained<SGGLProgram>::adopt(new SGGLProgram());
    ASSERT_TRUE(program->initWithShaderSources(vertexSource, builtin->fragmentSource));
    // Attribute locations take effect at the next link, so they have to be bound before it.
    program->bindAttribLocation(kSGAttributeNamePosition, kSGVertexAttrib_Position);
    program->bindAttribLocation(kSGAttributeNameColor, kSGVertexAttrib_Color);
    program->bindAttribLocation(kSGAttributeNameTexCoord, kSGVertexAttrib_TexCoords);
    ASSERT_TRUE(program->linkAndReleaseShaders());
    // Uniform locations exist only once the program is linked. They are needed for setting the two
    // matrices the vertex shader reads.
    program->fetchBuiltinUniformLocations();

    const Retained<SGTexture2D> quadrants(quadrantTexture());
    addSprite(scene, quadrants.get(), 40, 40, 10)->setShaderProgram(program.get());
    addSprite(scene, quadrants.get(), 80, 80, 10)->setShaderProgram(program.get());
    // Both sprites share texture, program and blend function, so the program is the one reason for
    // two draws.
    expectSameFramesBatched("model-view program", 2, 2);
    // The surface still holds the batched frame. The comparison shows that both ways of drawing
    // agree; this shows that they agree on the right place.
    EXPECT_TRUE(pixelNear(76, 84, engine2d_test::rgba(kRed)));
}

} // namespace
