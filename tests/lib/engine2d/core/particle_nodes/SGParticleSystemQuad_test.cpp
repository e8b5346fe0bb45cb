// Quads of particles: corners, colours, texture coordinates, resizing and drawing headless.
#include "core/particle_nodes/SGParticleSystemQuad.h"

#include "lib/engine2d/core/draw_nodes/drawn_scene.h"
#include "lib/engine2d/core/particle_nodes/particle_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d_test;

namespace
{

using ParticleQuadTest = ParticleSceneTest;

// The tolerance absorbs the float rounding of the rotated corners.
void expectCorner(const sgQuadVertex& corner, float x, float y)
{
    EXPECT_NEAR(corner.vertices.x, x, 1e-4f);
    EXPECT_NEAR(corner.vertices.y, y, 1e-4f);
}

TEST_F(ParticleQuadTest, QuadCornersTurnClockwiseWithTheRotation)
{
    struct Case
    {
        float rotation;
        SGPoint bl, br, tl, tr;
    };
    // Size 10 at (20, 30).
    const Case cases[] = {
        {0, {15, 25}, {25, 25}, {15, 35}, {25, 35}},
        {90, {15, 35}, {15, 25}, {25, 35}, {25, 25}},
        {45, {12.928932f, 30}, {20, 22.928932f}, {20, 37.071068f}, {27.071068f, 30}},
    };
    // Half the size is 5, so without rotation the corners lie 5 away from (20, 30) on each axis.
    // At 90 degrees the bottom left corner stands where the top left one was. At 45 degrees the
    // corners lie half a diagonal away, 5 * sqrt(2) = 7.071068, which puts the bottom left one at
    // x = 20 - 7.071068 = 12.928932.
    SGParticleSystemQuad* system = SGParticleSystemQuad::createWithTotalParticles(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rotation);
        sSGParticle particle;
        particle.size = 10;
        particle.rotation = c.rotation;
        particle.color = {1, 1, 1, 1};
        system->updateQuadWithParticle(&particle, SGPoint(20, 30));
        const sgQuad& quad = system->getQuads()[0];
        expectCorner(quad.bl, c.bl.x, c.bl.y);
        expectCorner(quad.br, c.br.x, c.br.y);
        expectCorner(quad.tl, c.tl.x, c.tl.y);
        expectCorner(quad.tr, c.tr.x, c.tr.y);
    }
    system->updateQuadWithParticle(nullptr, SGPoint()); // ignored
}

TEST_F(ParticleQuadTest, ColoursTruncateAndPremultiplyWhenAsked)
{
    SGParticleSystemQuad* system = SGParticleSystemQuad::createWithTotalParticles(1);
    sSGParticle particle;
    particle.color = {1, 0.5f, 0, 0.5f};
    // Half of 255 is 127.5 and is cut to 127. Multiplied by the alpha of 0.5, red becomes 127 and
    // green 0.5 * 0.5 * 255 = 63.75, cut to 63. The alpha byte is the same in both cases.
    const struct
    {
        bool modifiesRGB;
        sgColor4B bytes;
    } cases[] = {{false, {255, 127, 0, 127}}, {true, {127, 63, 0, 127}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.modifiesRGB);
        system->setOpacityModifyRGB(c.modifiesRGB);
        system->updateQuadWithParticle(&particle, SGPoint());
        for (const sgQuadVertex* corner : {&system->getQuads()[0].tl, &system->getQuads()[0].br})
        {
            EXPECT_EQ(corner->colors, c.bytes);
        }
    }
}

TEST_F(ParticleQuadTest, TextureRectsSetTheCoordinatesOfEveryQuad)
{
    SGParticleSystemQuad* system = SGParticleSystemQuad::createWithTotalParticles(3);
    SGTexture2D* texture = quadrantTexture();
    // The rectangle is in pixels and the coordinates are fractions of the texture: x from 2 to 4
    // of 4 gives u from 0.5 to 1, and y from 0 to 2 gives v from 0 to 0.5.
    system->setTextureWithRect(texture, SGRect(2, 0, 2, 2));
    EXPECT_EQ(system->getTexture(), texture);
    // No particle has been emitted, yet each quad has its coordinates: they are set for the whole
    // capacity and not as particles appear.
    for (unsigned int i = 0; i < 3; ++i)
    {
        const sgQuad& quad = system->getQuads()[i];
        EXPECT_EQ(quad.tl.texCoords.u, 0.5f);
        EXPECT_EQ(quad.tl.texCoords.v, 0.0f);
        EXPECT_EQ(quad.br.texCoords.u, 1.0f);
        EXPECT_EQ(quad.br.texCoords.v, 0.5f);
    }
    system->setTexture(texture); // the same texture: the whole of it again
    EXPECT_EQ(system->getQuads()[2].tl.texCoords.u, 0.0f);
    EXPECT_EQ(system->getQuads()[2].br.texCoords.v, 1.0f);
}

TEST_F(ParticleQuadTest, ResizingResetsAndGrowingClearsTheQuads)
{
    SGParticleSystemQuad* system = steadySystem(10, whiteTexture());
    system->setEmissionRate(100);
    // At 100 a second one particle is due each 0.01 seconds. The fifth would fall right on the end
    // of this step and is not out yet, hence 4.
    system->update(0.05f);
    ASSERT_EQ(system->getParticleCount(), 4u);

    // Shrinking lowers the limit but keeps the storage for 10, so the quads and their texture
    // coordinates survive.
    system->setTotalParticles(6);
    EXPECT_EQ(system->getTotalParticles(), 6u);
    EXPECT_EQ(system->getAllocatedParticles(), 10u);
    EXPECT_EQ(system->getParticleIndex(), 4u) << "reset";
    EXPECT_EQ(system->getQuads()[0].br.texCoords.u, 1.0f);

    // 20 is more than the 10 allocated, so this time new storage is needed.
    system->setTotalParticles(20);
    EXPECT_EQ(system->getAllocatedParticles(), 20u);
    EXPECT_EQ(system->getQuads()[0].br.texCoords.u, 0.0f) << "cleared by the growth";
    // A step of no length emits nothing, so the count shows that the particles from before the
    // resizing are gone.
    system->update(0.0f);
    EXPECT_EQ(system->getParticleCount(), 0u);

    // Requests above the maximum are lowered to it without failing, both when resizing and when
    // creating.
    system->setTotalParticles(kSGParticleMaxCount * 2);
    EXPECT_EQ(system->getTotalParticles(), kSGParticleMaxCount);
    EXPECT_EQ(SGParticleSystemQuad::createWithTotalParticles(20000)->getTotalParticles(),
              kSGParticleMaxCount);
    EXPECT_EQ(SGParticleSystemQuad::create()->getTotalParticles(), 150u);
}

TEST_F(ParticleQuadTest, DrawsLiveParticlesOnlyAndNothingWithoutTexture)
{
    scene->addChild(fullScreen({0, 0, 0, 1}));
    SGParticleSystemQuad* drawn = steadySystem(2, whiteTexture());
    drawn->setPosition(SGPoint(32, 64));
    // Emits by hand, so that drawn and bare have one particle each while empty gets none. Each
    // system sits at its own spot and is judged by the pixel there.
    drawn->addParticle();
    scene->addChild(drawn);
    SGParticleSystemQuad* bare = steadySystem(2, nullptr);
    bare->setPosition(SGPoint(96, 64));
    bare->addParticle();
    scene->addChild(bare);
    SGParticleSystemQuad* empty = steadySystem(2, whiteTexture());
    empty->setPosition(SGPoint(64, 100));
    scene->addChild(empty);
    // The scene enters during the first frame, after that frame's updates.
    drawFrame();
    drawFrame();

    EXPECT_TRUE(pixelNear(32, 64, {255, 255, 255, 255}));
    // The quad reaches 8 points from its centre (32, 64). This pixel is 7 away on both axes and
    // still inside, while x = 42 is 10 away and outside.
    EXPECT_TRUE(pixelNear(39, 71, {255, 255, 255, 255}));
    EXPECT_TRUE(pixelNear(42, 64, kBlack8)) << "a 16-point quad";
    EXPECT_TRUE(pixelNear(96, 64, kBlack8)) << "no texture, no drawing";
    EXPECT_TRUE(pixelNear(64, 100, kBlack8)) << "no live particle";
}

} // namespace
