#include "core/textures/SGTextureCache.h"

#include "core/base/SGDictionary.h"
#include "core/textures/SGTexture2D.h"
#include "lib/engine2d/core/textures/texture_cache_fixture.h"

#include <gtest/gtest.h>

using engine2d::SGTexture2D;
using engine2d::SGTextureCache;
using engine2d_test::TextureCacheTest;

namespace
{

TEST_F(TextureCacheTest, AddImageLoadsEachFileOnceUnderItsFullPath)
{
    const std::string fullPath = writeImage("red.png", 4, 2);
    SGTextureCache* cache = SGTextureCache::sharedTextureCache();
    SGTexture2D* texture = cache->addImage("red.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 4u);
    EXPECT_EQ(texture->getPixelsHigh(), 2u);
    EXPECT_EQ(texture->retainCount(), 1u) << "the cache holds the only reference";
    EXPECT_EQ(cache->addImage(fullPath.c_str()), texture);
    EXPECT_EQ(cache->textureForKey("red.png"), texture);
    EXPECT_EQ(cache->textureForKey(fullPath.c_str()), texture);

    // The extension test is on the lower-cased path; an upper-case JPEG name still decodes.
    writeImage("photo.JPG", 3, 3);
    SGTexture2D* photo = cache->addImage("photo.JPG");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getPixelsWide(), 3u);

    // ".pvr" anywhere in the name takes the PVR loader, which refuses a PNG.
    writeImage("sheet.pvr.png", 2, 2);
    EXPECT_EQ(cache->addImage("sheet.pvr.png"), nullptr);
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    EXPECT_EQ(cache->addImage(""), nullptr);
    EXPECT_EQ(cache->addImage(nullptr), nullptr);
    EXPECT_EQ(cache->textureForKey("missing.png"), nullptr);
    EXPECT_EQ(cache->snapshotTextures()->count(), 2u);
}

TEST_F(TextureCacheTest, RemovalKeepsOnlyWhatOthersHold)
{
    writeImage("a.png", 2, 2);
    writeImage("b.png", 2, 2);
    writeImage("c.png", 2, 2);
    SGTextureCache* cache = SGTextureCache::sharedTextureCache();
    SGTexture2D* a = cache->addImage("a.png");
    SGTexture2D* b = cache->addImage("b.png");
    ASSERT_NE(cache->addImage("c.png"), nullptr);
    ASSERT_TRUE(a != nullptr && b != nullptr);

    // A snapshot holds the textures too, and outlives the entries it copied.
    engine2d::SGDictionary* snapshot = cache->snapshotTextures();
    snapshot->retain();
    engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
    EXPECT_EQ(snapshot->count(), 3u);
    EXPECT_EQ(a->retainCount(), 2u);
    snapshot->release();

    a->retain(); // as a sprite would
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->textureForKey("a.png"), a);
    EXPECT_EQ(cache->textureForKey("b.png"), nullptr);
    EXPECT_EQ(cache->textureForKey("c.png"), nullptr);

    cache->removeTextureForKey("a.png");
    EXPECT_EQ(cache->textureForKey("a.png"), nullptr);
    EXPECT_EQ(a->retainCount(), 1u);
    cache->removeTextureForKey(nullptr);
    cache->removeTexture(nullptr);

    // An image under a key is cached like a file; a failed compressed load stores nothing.
    auto* image = new engine2d::SGImage();
    const unsigned char pixel[] = {0, 0, 255, 255};
    ASSERT_TRUE(image->initWithRGBAData(pixel, 1, 1, 8));
    SGTexture2D* blue = cache->addUIImage(image, "blue-one");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(cache->addUIImage(image, "blue-one"), blue);
    cache->addPVRImage("no-such.pvr");
    EXPECT_EQ(cache->snapshotTextures()->count(), 1u);
    cache->removeTexture(blue);
    EXPECT_EQ(cache->textureForKey("blue-one"), nullptr);

    // Without a key the texture is the caller's and the cache does not see it.
    SGTexture2D* loose = cache->addUIImage(image, nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->retainCount(), 1u);
    EXPECT_EQ(cache->snapshotTextures()->count(), 0u);
    loose->release();
    image->release();
    a->release();
}

} // namespace
