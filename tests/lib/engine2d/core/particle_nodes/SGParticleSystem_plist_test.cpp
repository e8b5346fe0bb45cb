// Particle property lists: every key, defaults for missing or bad values, refusals, texture
// names, embedded images and a file written and read back.
#include "core/particle_nodes/SGParticleSystem.h"

#include "lib/engine2d/core/particle_nodes/particle_fixture.h"
#include "support/TempFolder.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d_test;

namespace
{

// Fixture for reading property lists into emitters. The tests start from gravityDictionary() and
// change single keys, so a difference in the result comes from the changed key.
class ParticlePlistTest : public ParticleSceneTest
{
protected:
    // A bare emitter (no quads) held by the pool.
    static SGParticleSystem* bareSystem()
    {
        // The pool takes over the reference from new, so tests need not release the system, and
        // one that is refused is freed in the same way.
        auto* system = new SGParticleSystem();
        system->autorelease();
        return system;
    }

    // Holds what gravityDictionary() has to read as. A dictionary in memory and a file read back
    // are both checked against it, so a value changed in the fixture has to be changed here as
    // well.
    static void expectGravityValues(SGParticleSystem* system)
    {
        EXPECT_EQ(system->getTotalParticles(), 40u);
        EXPECT_EQ(system->getAngle(), 90);
        EXPECT_EQ(system->getAngleVar(), 10);
        EXPECT_EQ(system->getDuration(), -1);
        EXPECT_EQ(system->getBlendFunc().src, 770u);
        EXPECT_EQ(system->getBlendFunc().dst, 1u);
        EXPECT_TRUE(system->isBlendAdditive());
        EXPECT_EQ(system->getStartColor().g, 0.5f);
        EXPECT_EQ(system->getStartColorVar().a, 0.4f);
        EXPECT_EQ(system->getEndColor().g, 0.125f);
        EXPECT_EQ(system->getEndColorVar().a, 0.5f);
        EXPECT_EQ(system->getStartSize(), 32);
        EXPECT_EQ(system->getStartSizeVar(), 4);
        EXPECT_EQ(system->getEndSize(), -1);
        EXPECT_EQ(system->getEndSizeVar(), 2);
        EXPECT_EQ(system->getPosition().x, 64) << "the source position places the node";
        EXPECT_EQ(system->getPosition().y, 48);
        // The position was moved to the node, and the emitter's own offset stays at 0 so that it
        // does not count twice.
        EXPECT_EQ(system->getSourcePosition().x, 0);
        EXPECT_EQ(system->getPosVar().x, 7);
        EXPECT_EQ(system->getPosVar().y, 3);
        EXPECT_EQ(system->getStartSpin(), 10);
        EXPECT_EQ(system->getStartSpinVar(), 1);
        EXPECT_EQ(system->getEndSpin(), 20);
        EXPECT_EQ(system->getEndSpinVar(), 2);
        EXPECT_EQ(system->getEmitterMode(), kSGParticleModeGravity);
        EXPECT_EQ(system->getGravity().y, -50);
        EXPECT_EQ(system->getSpeed(), 80);
        EXPECT_EQ(system->getSpeedVar(), 8);
        EXPECT_EQ(system->getRadialAccel(), -5);
        EXPECT_EQ(system->getRadialAccelVar(), 1);
        EXPECT_EQ(system->getTangentialAccel(), 6);
        EXPECT_EQ(system->getTangentialAccelVar(), 2);
        EXPECT_TRUE(system->getRotationIsDir());
        EXPECT_EQ(system->getLife(), 2);
        EXPECT_EQ(system->getLifeVar(), 0.5f);
        // 40 particles / 2 seconds of life = 20 a second.
        EXPECT_EQ(system->getEmissionRate(), 20) << "total particles / life";
    }
};

TEST_F(ParticlePlistTest, ReadsEveryKeyOfBothModes)
{
    SGParticleSystem* system = bareSystem();
    ASSERT_TRUE(system->initWithDictionary(gravityDictionary()));
    expectGravityValues(system);
    EXPECT_EQ(system->getTexture(), nullptr);

    SGDictionary* radius = gravityDictionary();
    // Replaces the emitter type and adds the radius keys, while the gravity keys stay in the
    // dictionary. This lets the speed check below show that they are skipped in this mode.
    for (auto [key, value] : {std::pair{"emitterType", "1"},
                              {"maxRadius", "50"},
                              {"maxRadiusVariance", "5"},
                              {"minRadius", "-1"},
                              {"rotatePerSecond", "45"},
                              {"rotatePerSecondVariance", "9"}})
    {
        radius->setObject(SGString::create(value), key);
    }
    SGParticleSystem* circling = bareSystem();
    // A value set beforehand, so that the 0 expected later proves that reading overwrites it and
    // does not just leave a default alone.
    circling->setEndRadiusVar(3);
    ASSERT_TRUE(circling->initWithDictionary(radius, ""));
    EXPECT_EQ(circling->getEmitterMode(), kSGParticleModeRadius);
    EXPECT_EQ(circling->getStartRadius(), 50);
    EXPECT_EQ(circling->getStartRadiusVar(), 5);
    // The minRadius of -1 comes through as this constant and not as a radius.
    EXPECT_EQ(circling->getEndRadius(), kSGParticleStartRadiusEqualToEndRadius);
    EXPECT_EQ(circling->getEndRadiusVar(), 0);
    EXPECT_EQ(circling->getRotatePerSecond(), 45);
    EXPECT_EQ(circling->getRotatePerSecondVar(), 9);
    // The dictionary still carries the speed of 80 that the gravity system read above.
    EXPECT_EQ(circling->getSpeed(), 0) << "the gravity block is not read";
}

TEST_F(ParticlePlistTest, MissingOrBadValuesReadAsDefaultsOrRefuseTheFile)
{
    // One key is changed per case. Where the file is accepted, total and angle are both checked,
    // so the key that was left alone must keep its usual 40 or 90.
    struct Case
    {
        const char* key;
        const char* text;
        bool ok;
        unsigned int total;
        float angle;
    };
    // A number is read from the start of the text, so "12.5deg" gives 12.5, and text that does not
    // begin with one gives 0. Not-a-number, infinity and 1e40, which is too large for a float,
    // also give 0. Counts above 16384 are lowered, even one too long for a 64-bit integer, but a
    // negative count refuses the file. "radial" is accepted because it reads as 0, a known emitter
    // type, while 2 and -1 are not known.
    const Case cases[] = {
        {"angle", "", true, 40, 0},
        {"angle", "north", true, 40, 0},
        {"angle", "12.5deg", true, 40, 12.5f},
        {"angle", "nan", true, 40, 0},
        {"angle", "inf", true, 40, 0},
        {"angle", "1e40", true, 40, 0},
        {"maxParticles", "", true, 0, 90},
        {"maxParticles", "lots", true, 0, 90},
        {"maxParticles", "16384", true, 16384, 90},
        {"maxParticles", "16385", true, 16384, 90},
        {"maxParticles", "99999999999999999999", true, 16384, 90},
        {"maxParticles", "-1", false, 0, 0},
        {"emitterType", "2", false, 0, 0},
        {"emitterType", "-1", false, 0, 0},
        {"emitterType", "radial", true, 40, 90},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " = '" + c.text + "'");
        SGDictionary* dictionary = gravityDictionary();
        // An empty text in the table stands for a missing key, so the key is taken out and not set
        // to an empty string.
        if (*c.text == '\0')
        {
            dictionary->removeObjectForKey(c.key);
        }
        else
        {
            dictionary->setObject(SGString::create(c.text), c.key);
        }
        SGParticleSystem* system = bareSystem();
        ASSERT_EQ(system->initWithDictionary(dictionary), c.ok);
        // A refused system is not looked at further; the zeros in those rows only fill the
        // columns.
        if (c.ok)
        {
            EXPECT_EQ(system->getTotalParticles(), c.total);
            EXPECT_EQ(system->getAngle(), c.angle);
        }
    }

    SGParticleSystem* empty = bareSystem();
    // A dictionary without any keys is accepted and gives an emitter with room for no particles.
    // Updating it for a full second must neither emit nor fail.
    ASSERT_TRUE(empty->initWithDictionary(particleDictionary({})));
    EXPECT_EQ(empty->getTotalParticles(), 0u);
    empty->update(1.0f);
    EXPECT_EQ(empty->getParticleCount(), 0u);
    EXPECT_FALSE(bareSystem()->initWithFile("no/such/particles.plist"));
}

// A refused file is an error line on standard error that names the file; a lowered value a
// warning there, naming it too.
TEST_F(ParticlePlistTest, RefusalsOfAFileNameItOnStandardError)
{
    TempFolder folder;
    // The line holds only what follows the path, since the path of the temporary folder is known
    // only at run time.
    const struct
    {
        const char* key;
        const char* text;
        bool ok;
        const char* line;
    } cases[] = {
        {"emitterType", "7", false, ": unknown emitterType 7\n"},
        {"maxParticles", "-3", false, ": refused maxParticles -3\n"},
        {"maxParticles", "20000", true, ": maxParticles 20000 lowered to 16384\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        SGDictionary* dictionary = gravityDictionary();
        dictionary->setObject(SGString::create(c.text), c.key);
        // Both maxParticles cases use the same file name; the later one overwrites the file of the
        // earlier one, which has been read by then.
        const std::string path = folder.file(std::string(c.key) + ".plist");
        ASSERT_TRUE(dictionary->writeToFile(path));
        // Capturing starts after the file is written, so only the reading can add output. The
        // check that follows is an EXPECT because an ASSERT would leave the test with the capture
        // still running.
        testing::internal::CaptureStderr();
        EXPECT_EQ(bareSystem()->initWithFile(path.c_str()), c.ok);
        const std::string err = testing::internal::GetCapturedStderr();
        // rfind() with position 0 can match only at the very start, so this asks whether the
        // output begins with the expected line and allows more text after it.
        EXPECT_EQ(err.rfind("Engine2d: SGParticleSystem " + path + c.line, 0), 0u) << err;
    }
}

TEST_F(ParticlePlistTest, TextureNamesAreLookedUpInThePropertyListsFolder)
{
    TempFolder folder;
    folder.makeFolder("effects");
    const std::string png = plainPng(2, 2, kWhite);
    folder.write("effects/spot.png", std::vector<uint8_t>(png.begin(), png.end()));
    // The slash at the end belongs to the folder, because file names are appended to it directly.
    const std::string directory = folder.file("effects/");
    const std::string fullName = directory + "spot.png";
    // The last case has no folder to look in: the name is cut down to "spot.png", which is not
    // found.
    const struct
    {
        const char* textureName;
        const char* directory;
        bool isFound;
    } cases[] = {
        {"spot.png", directory.c_str(), true},           // gets the folder in front
        {"elsewhere/spot.png", directory.c_str(), true}, // re-rooted into the folder
        {fullName.c_str(), directory.c_str(), true},     // the same folder, kept
        {"effects/spot.png", "", false},                 // loses its folder part
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.textureName);
        SGDictionary* dictionary = gravityDictionary();
        dictionary->setObject(SGString::create(c.textureName), "textureFileName");
        SGParticleSystem* system = bareSystem();
        // A texture that cannot be found does not refuse the file; the system is set up without
        // one.
        ASSERT_TRUE(system->initWithDictionary(dictionary, c.directory));
        EXPECT_EQ(system->getTexture() != nullptr, c.isFound);
        if (c.isFound)
        {
            // The three names that are found lead to one cache entry, under the full path of the
            // file.
            EXPECT_EQ(system->getTexture(), SGTextureCache::sharedTextureCache()->textureForKey(
                                                folder.file("effects/spot.png").c_str()));
        }
    }
}

TEST_F(ParticlePlistTest, EmbeddedImagesBecomeTextures)
{
    SGDictionary* dictionary = gravityDictionary();
    // Width and height differ, so swapped sizes would be noticed.
    dictionary->setObject(SGString::create(embeddedImage(plainPng(2, 3, kRed))),
                          "textureImageData");
    SGParticleSystem* system = bareSystem();
    ASSERT_TRUE(system->initWithDictionary(dictionary));
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 2u);
    EXPECT_EQ(system->getTexture()->getPixelsHigh(), 3u);

    // Nameless images are not cached under one shared key: each file keeps its own picture.
    SGDictionary* other = gravityDictionary();
    // The size differs from the first image, so a texture wrongly shared between the two would
    // show a width of 2 here.
    other->setObject(SGString::create(embeddedImage(plainPng(5, 1, kGreen))), "textureImageData");
    SGParticleSystem* second = bareSystem();
    ASSERT_TRUE(second->initWithDictionary(other));
    ASSERT_NE(second->getTexture(), nullptr);
    EXPECT_EQ(second->getTexture()->getPixelsWide(), 5u);

    // A named image that is no file is cached under its name.
    SGDictionary* named = gravityDictionary();
    // The file name is tried without success, so the embedded image supplies the pixels and the
    // name serves as the cache key.
    named->setObject(SGString::create("missing.png"), "textureFileName");
    named->setObject(SGString::create(embeddedImage(plainPng(2, 3, kRed))), "textureImageData");
    SGParticleSystem* third = bareSystem();
    ASSERT_TRUE(third->initWithDictionary(named));
    EXPECT_EQ(third->getTexture(),
              SGTextureCache::sharedTextureCache()->textureForKey("missing.png"));
}

TEST_F(ParticlePlistTest, BadEmbeddedImagesRefuseTheFile)
{
    const std::string png = plainPng(2, 2, kRed);
    // The data is Base64 text around a compressed image file, and each case breaks one stage of
    // unpacking it. The first is bad Base64, the second skips the compression, and the third keeps
    // only 20 bytes of the gzip stream. The fourth packs 9 << 20 = 9437184 zero bytes, small when
    // compressed but over the limit once inflated. The last unpacks well but holds plain text.
    const struct
    {
        const char* name;
        std::string data;
    } cases[] = {
        {"not Base64", "T==="},
        {"not compressed", base64Text(png)},
        {"cut short", base64Text(deflateBytes(png, kGzipWindowBits).substr(0, 20))},
        {"inflates past the cap", base64Text(deflateBytes(std::string(9u << 20, '\0')))},
        {"no image inside", embeddedImage("just text, no picture")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGDictionary* dictionary = gravityDictionary();
        dictionary->setObject(SGString::create(c.data), "textureImageData");
        SGParticleSystem* system = bareSystem();
        // Unlike a texture name that is not found, embedded data that cannot be used refuses the
        // whole file, and no half-made texture stays behind.
        EXPECT_FALSE(system->initWithDictionary(dictionary));
        EXPECT_EQ(system->getTexture(), nullptr);
    }
}

TEST_F(ParticlePlistTest, PremultipliedBlendAsksForStraightAlphaWithoutIt)
{
    // Both cases ask for the same blend, and the image alone decides. Colours that are not yet
    // multiplied by alpha need GL_SRC_ALPHA as the source factor, so GL_ONE is replaced; the
    // premultiplied image keeps the pair as written and lets opacity change the colour too.
    const struct
    {
        const char* name;
        std::string png;
        sgBlendFunc blend;
        bool modifiesRGB;
    } cases[] = {
        {"RGB image, no premultiplied alpha",
         plainPng(2, 2, kRed, 3),
         {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
         false},
        {"RGBA image, premultiplied", plainPng(2, 2, kRed), {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGDictionary* dictionary = gravityDictionary();
        // The property list gives the factors as the numbers of the GL constants: 1 is GL_ONE and
        // 771 is GL_ONE_MINUS_SRC_ALPHA.
        dictionary->setObject(SGString::create("1"), "blendFuncSource");
        dictionary->setObject(SGString::create("771"), "blendFuncDestination");
        dictionary->setObject(SGString::create(embeddedImage(c.png)), "textureImageData");
        SGParticleSystem* system = bareSystem();
        ASSERT_TRUE(system->initWithDictionary(dictionary));
        EXPECT_EQ(system->getBlendFunc().src, c.blend.src);
        EXPECT_EQ(system->getBlendFunc().dst, c.blend.dst);
        EXPECT_EQ(system->getOpacityModifyRGB(), c.modifiesRGB);
    }
}

TEST_F(ParticlePlistTest, AWrittenFileReadsBackTheSame)
{
    TempFolder folder;
    SGDictionary* dictionary = gravityDictionary();
    // The image goes into the file as text, so the round trip also covers a long string value and
    // not just the numbers.
    dictionary->setObject(SGString::create(embeddedImage(plainPng(2, 2, kWhite))),
                          "textureImageData");
    const std::string path = folder.file("fire.plist");
    ASSERT_TRUE(dictionary->writeToFile(path));

    // Goes through the quad system's create(), the path that starts from a file name, where the
    // other tests mostly hand a dictionary to a bare emitter.
    SGParticleSystemQuad* system = SGParticleSystemQuad::create(path.c_str());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getSourceFile(), path);
    expectGravityValues(system);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 2u);
    // create() answers a file that cannot be read with null, where initWithFile() returns false.
    EXPECT_EQ(SGParticleSystemQuad::create(folder.file("none.plist").c_str()), nullptr);
}

} // namespace
