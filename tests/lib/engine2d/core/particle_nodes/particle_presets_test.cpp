// The eleven presets: their settings, blending, the shared built-in texture, and one drawn.
#include "core/particle_nodes/particle_presets.h"

#include "core/image/SGImage.h"
#include "core/particle_nodes/default_particle_texture.h"
#include "lib/engine2d/core/draw_nodes/drawn_scene.h"
#include "lib/engine2d/core/particle_nodes/particle_fixture.h"
#include "support/geometry_printing.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace engine2d;
using namespace engine2d_test;

namespace
{

using ParticlePresetTest = ParticleSceneTest;

// Expected settings of one preset. The table fills the fields by position, so their order here
// must match the rows; two neighbouring floats swapped by mistake would still compile.
struct PresetCase
{
    const char* name;
    // A factory rather than a finished system, so each preset is created inside its own trace
    // scope and a failure there is reported with its name.
    std::function<SGParticleSystemQuad*()> create;
    unsigned int count;
    float duration;
    SGPoint gravity;
    float speed, speedVar, angle, angleVar, radial, radialVar, tangential, tangentialVar;
    SGPoint position, posVar;
    float life, lifeVar, startSize, startSizeVar, emissionRate;
    sgColor4F startColor, startColorVar, endColor, endColorVar;
    bool isAdditive;
    bool modifiesRGB;
};

// Wraps the static create() of a preset class. The classes return different pointer types;
// std::function converts them to the common base so that they fit in one table.
template <typename T> std::function<SGParticleSystemQuad*()> maker()
{
    return [] { return T::create(); };
}

// Compares channel by channel, with a tolerance for rounding, so a failure names the channel that
// differs.
void expectColor(const sgColor4F& actual, const sgColor4F& expected)
{
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// Presets place themselves by the window size: most of those here sit at its centre, (64, 64),
// while snow starts at 138, ten above the top edge, with a horizontal variance of 64 to span the
// full width. Emission rates are mostly count / life, such as 250 / 3 for fire. The explosion uses
// count / duration, 700 / 0.1 = 7000, and snow and rain have fixed rates.
TEST_F(ParticlePresetTest, EachPresetHasItsSettings)
{
    // The test window is 128 × 128.
    const sgColor4F none = {0, 0, 0, 0};
    // Alpha is 0, so as a variance it changes the three colour channels but leaves the opacity
    // alone.
    const sgColor4F half = {0.5f, 0.5f, 0.5f, 0};
    // clang-format off
    const PresetCase cases[] = {
        {"fire", maker<SGParticleFire>(), 250, -1, {0, 0}, 60, 20, 90, 10, 0, 0, 0, 0,
         {64, 60}, {40, 20}, 3, 0.25f, 54, 10, 250 / 3.0f,
         {0.76f, 0.25f, 0.12f, 1}, none, {0, 0, 0, 1}, none, true, true},
        {"fireworks", maker<SGParticleFireworks>(), 1500, -1, {0, -90}, 180, 50, 90, 20, 0, 0,
         0, 0, {64, 64}, {0, 0}, 3.5f, 1, 8, 2, 1500 / 3.5f,
         {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.1f}, {0.1f, 0.1f, 0.1f, 0.2f},
         {0.1f, 0.1f, 0.1f, 0.2f}, false, true},
        {"sun", maker<SGParticleSun>(), 350, -1, {0, 0}, 20, 5, 90, 360, 0, 0, 0, 0,
         {64, 64}, {0, 0}, 1, 0.5f, 30, 10, 350,
         {0.76f, 0.25f, 0.12f, 1}, none, {0, 0, 0, 1}, none, true, false},
        {"galaxy", maker<SGParticleGalaxy>(), 200, -1, {0, 0}, 60, 10, 90, 360, -80, 0, 80, 0,
         {64, 64}, {0, 0}, 4, 1, 37, 10, 50,
         {0.12f, 0.25f, 0.76f, 1}, none, {0, 0, 0, 1}, none, true, true},
        {"flower", maker<SGParticleFlower>(), 250, -1, {0, 0}, 80, 10, 90, 360, -60, 0, 15, 0,
         {64, 64}, {0, 0}, 4, 1, 30, 10, 62.5f,
         {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 0, 1}, none, true, true},
        {"meteor", maker<SGParticleMeteor>(), 150, -1, {-200, 200}, 15, 5, 90, 360, 0, 0, 0, 0,
         {64, 64}, {0, 0}, 2, 1, 60, 10, 75,
         {0.2f, 0.4f, 0.7f, 1}, {0, 0, 0.2f, 0.1f}, {0, 0, 0, 1}, none, true, true},
        {"spiral", maker<SGParticleSpiral>(), 500, -1, {0, 0}, 150, 0, 90, 0, -380, 0, 45, 0,
         {64, 64}, {0, 0}, 12, 0, 20, 0, 500 / 12.0f,
         {0.5f, 0.5f, 0.5f, 1}, half, {0.5f, 0.5f, 0.5f, 1}, half, false, true},
        {"explosion", maker<SGParticleExplosion>(), 700, 0.1f, {0, 0}, 70, 40, 90, 360, 0, 0,
         0, 0, {64, 64}, {0, 0}, 5, 2, 15, 10, 700 / 0.1f,
         {0.7f, 0.1f, 0.2f, 1}, half, {0.5f, 0.5f, 0.5f, 0}, half, false, true},
        {"smoke", maker<SGParticleSmoke>(), 200, -1, {0, 0}, 25, 10, 90, 5, 0, 0, 0, 0,
         {64, 0}, {20, 0}, 4, 1, 60, 10, 50,
         {0.8f, 0.8f, 0.8f, 1}, {0.02f, 0.02f, 0.02f, 0}, {0, 0, 0, 1}, none, false, true},
        {"snow", maker<SGParticleSnow>(), 700, -1, {0, -1}, 5, 1, -90, 5, 0, 1, 0, 1,
         {64, 138}, {64, 0}, 45, 15, 10, 5, 10,
         {1, 1, 1, 1}, none, {1, 1, 1, 0}, none, false, true},
        {"rain", maker<SGParticleRain>(), 1000, -1, {10, -10}, 130, 30, -90, 5, 0, 1, 0, 1,
         {64, 128}, {64, 0}, 4.5f, 0, 4, 2, 20,
         {0.7f, 0.8f, 1, 1}, none, {0.7f, 0.8f, 1, 0.5f}, none, false, true},
    };
    // clang-format on
    for (const PresetCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGParticleSystemQuad* system = c.create();
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getTotalParticles(), c.count);
        EXPECT_FLOAT_EQ(system->getDuration(), c.duration);
        EXPECT_EQ(system->getEmitterMode(), kSGParticleModeGravity);
        EXPECT_EQ(system->getGravity(), c.gravity);
        EXPECT_EQ(system->getSpeed(), c.speed);
        EXPECT_EQ(system->getSpeedVar(), c.speedVar);
        EXPECT_EQ(system->getAngle(), c.angle);
        EXPECT_EQ(system->getAngleVar(), c.angleVar);
        EXPECT_EQ(system->getRadialAccel(), c.radial);
        EXPECT_EQ(system->getRadialAccelVar(), c.radialVar);
        EXPECT_EQ(system->getTangentialAccel(), c.tangential);
        EXPECT_EQ(system->getTangentialAccelVar(), c.tangentialVar);
        EXPECT_EQ(system->getPosition(), c.position);
        EXPECT_EQ(system->getPosVar(), c.posVar);
        EXPECT_FLOAT_EQ(system->getLife(), c.life);
        EXPECT_FLOAT_EQ(system->getLifeVar(), c.lifeVar);
        EXPECT_EQ(system->getStartSize(), c.startSize);
        EXPECT_EQ(system->getStartSizeVar(), c.startSizeVar);
        // No preset in the table shrinks or grows its particles; start size and its variance alone
        // decide how large they are.
        EXPECT_EQ(system->getEndSize(), kSGParticleStartSizeEqualToEndSize);
        EXPECT_EQ(system->getEndSizeVar(), 0);
        EXPECT_EQ(system->getStartSpin(), 0);
        EXPECT_FLOAT_EQ(system->getEmissionRate(), c.emissionRate);
        expectColor(system->getStartColor(), c.startColor);
        expectColor(system->getStartColorVar(), c.startColorVar);
        expectColor(system->getEndColor(), c.endColor);
        expectColor(system->getEndColorVar(), c.endColorVar);
        // Compares pointers, not contents: each preset must use the one shared texture and not a
        // copy of its own.
        EXPECT_EQ(system->getTexture(), defaultParticleTexture());
        EXPECT_EQ(system->isBlendAdditive(), c.isAdditive);
        // Without additive blending the source is added unscaled and the background is weakened by
        // the source alpha, which suits colours already multiplied by their alpha.
        if (!c.isAdditive)
        {
            EXPECT_EQ(system->getBlendFunc().src, unsigned(GL_ONE));
            EXPECT_EQ(system->getBlendFunc().dst, unsigned(GL_ONE_MINUS_SRC_ALPHA));
        }
        EXPECT_EQ(system->getOpacityModifyRGB(), c.modifiesRGB);
    }
}

// Creating presets with other totals shows which rates scale with the count and which are fixed.
TEST_F(ParticlePresetTest, CountsAndRatesFollowTheirRules)
{
    SGParticleExplosion* explosion = SGParticleExplosion::createWithTotalParticles(50);
    // 50 particles within 0.1 s make 500 per second.
    EXPECT_FLOAT_EQ(explosion->getEmissionRate(), 500);
    // Two updates of 0.06 s pass the duration: after the first the explosion is at 0.06 s and
    // still active, after the second at 0.12 s and stopped.
    explosion->update(0.06f);
    explosion->update(0.06f);
    EXPECT_FALSE(explosion->isActive()) << "stopped once past 0.1 s";
    const unsigned int emitted = explosion->getParticleCount();
    // A range instead of an exact number, as the count depends on how the interval of 0.002 s
    // rounds. The shortest life is 5 - 2 = 3 s, so no particle has died yet.
    EXPECT_GT(emitted, 40u);
    EXPECT_LE(emitted, 50u);
    explosion->update(0.06f);
    // A stopped emitter may lose particles but must not gain any.
    EXPECT_LE(explosion->getParticleCount(), emitted);

    // Snow and rain keep 10 and 20 per second whatever the total, while fire follows it: 30 / 3 =
    // 10.
    EXPECT_EQ(SGParticleSnow::createWithTotalParticles(50)->getEmissionRate(), 10);
    EXPECT_EQ(SGParticleRain::createWithTotalParticles(50)->getEmissionRate(), 20);
    EXPECT_EQ(SGParticleFire::createWithTotalParticles(30)->getEmissionRate(), 10);
}

TEST_F(ParticlePresetTest, TheBuiltInSpotIsSharedThroughTheCache)
{
    // The first request creates or finds the texture; a different preset and a direct cache lookup
    // by key must then return the same object.
    SGTexture2D* first = SGParticleFire::create()->getTexture();
    EXPECT_EQ(SGParticleRain::create()->getTexture(), first);
    EXPECT_EQ(SGTextureCache::sharedTextureCache()->textureForKey(kSGDefaultParticleTextureKey),
              first);
    ASSERT_NE(first, nullptr);
    // Has to agree with the blending chosen for the presets. A wrong flag would darken or brighten
    // the soft edge of the spot.
    EXPECT_TRUE(first->hasPremultipliedAlpha());

    const std::vector<unsigned char>& png = defaultParticleImagePng();
    SGImage image;
    // Decodes the PNG again, because the pixels can't be read back from the texture object
    // directly.
    ASSERT_TRUE(image.initWithImageData(png.data(), int(png.size()), SGImage::kFmtPng));
    ASSERT_EQ(image.getWidth(), 32);
    ASSERT_EQ(image.getHeight(), 32);
    // Reads the fourth byte of an RGBA pixel. The row length of 32 is fixed in the formula, which
    // is why the size is asserted first. Pixel (15, 15) has its alpha at (15 * 32 + 15) * 4 + 3 =
    // 1983.
    auto alphaAt = [&image](int x, int y) { return image.getData()[(y * 32 + x) * 4 + 3]; };
    // The spot is nearly opaque in the middle and falls off steadily towards the left edge,
    // sampled at x = 15, 10 and 5.
    EXPECT_GE(alphaAt(15, 15), 250);
    EXPECT_GT(alphaAt(15, 15), alphaAt(10, 15));
    EXPECT_GT(alphaAt(10, 15), alphaAt(5, 15));
    // Fully transparent at the sampled edges and corners, so that the square outline of a
    // particle's quad doesn't show.
    for (auto [x, y] : {std::pair{0, 15}, {15, 0}, {31, 16}, {0, 0}, {31, 31}})
    {
        EXPECT_EQ(alphaAt(x, y), 0) << x << "," << y;
    }
}

TEST_F(ParticlePresetTest, ASunGlowsAtTheCentreOfTheWindow)
{
    // Fixes the random draws of the births, so that the pixels are the same on each run.
    std::srand(5);
    // Added before the sun so that it is drawn underneath. Additive blending sums onto what is
    // there, and black adds nothing to the measured colours.
    scene->addChild(fullScreen({0, 0, 0, 1}));
    scene->addChild(SGParticleSun::create());
    // One frame would show few particles; thirty let enough of them overlap to saturate the
    // centre.
    for (int frame = 0; frame < 30; ++frame)
    {
        drawFrame();
    }
    // Additive orange particles pile up to white at the centre and fade out orange.
    EXPECT_TRUE(pixelNear(64, 64, {255, 255, 255, 255}, 8));
    // Sixteen pixels right of the centre, where fewer particles overlap and the colour is not yet
    // washed out to white. The checks keep the order of the start colour: red 0.76 over green 0.25
    // over blue 0.12.
    const Rgba8 rim = readPixel(80, 64);
    EXPECT_GT(rim.r, 200);
    EXPECT_LT(rim.g, rim.r - 60);
    EXPECT_LT(rim.b, rim.g);
    // The fastest, longest-lived particle travels (20 + 5) * 1.5 = 37.5, and half of the largest
    // size adds 20. That reaches 57.5 along an axis, short of the 61 or 62 to these points.
    EXPECT_TRUE(pixelNear(2, 2, kBlack8)) << "far from the sun";
    EXPECT_TRUE(pixelNear(125, 125, kBlack8));
}

} // namespace
