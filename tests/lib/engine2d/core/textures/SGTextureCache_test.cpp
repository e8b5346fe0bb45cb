#include "core/textures/SGTextureCache.h"

#include "core/base/Retained.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/textures/SGTexture2D.h"
#include "lib/engine2d/core/script/FakeScriptEngine.h"
#include "lib/engine2d/core/textures/texture_cache_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using engine2d::SGTexture2D;
using engine2d::SGTextureCache;
using engine2d_test::TextureCacheTest;

namespace
{

// A requester of asynchronous loads: keeps each texture it is given (null for a failure)
// with the frame it came in.
class LoadRecorder : public engine2d::SGObject
{
public:
    void onLoaded(engine2d::SGObject* texture)
    {
        textures.emplace_back(texture);
        frames.push_back(*frame);
    }

    explicit LoadRecorder(const int* currentFrame) : frame(currentFrame)
    {
    }

    const int* frame;
    std::vector<engine2d::Retained<engine2d::SGObject>> textures;
    std::vector<int> frames;
};

// Asynchronous loads with a script engine that records the events and the frame of each.
class TextureCacheAsyncTest : public TextureCacheTest
{
protected:
    void SetUp() override
    {
        TextureCacheTest::SetUp();
        engine2d::SGScriptEngineHolder::sharedHolder()->setScriptEngine(
            new engine2d::test::FakeScriptEngine(log));
        log.onEvent = [this](const std::string&) { scriptFrames.push_back(frame); };
        recorder = new LoadRecorder(&frame);
    }

    void TearDown() override
    {
        purgeCaches();
        EXPECT_EQ(recorder->retainCount(), 1u) << "a request kept its target";
        recorder->release();
        engine2d::SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
        TextureCacheTest::TearDown();
    }

    void request(const char* path, int handler = 0)
    {
        SGTextureCache::sharedTextureCache()->addImageAsync(
            path, recorder, engine2d::textureLoadedCallbackOf(&LoadRecorder::onLoaded), handler);
    }

    // Steps frames until count calls (callbacks and script events) have come, waiting for the
    // loader thread between frames; false when they do not come within a few seconds.
    bool deliver(size_t count)
    {
        for (int attempt = 0; attempt < 5000; ++attempt)
        {
            if (recorder->textures.size() + log.events.size() >= count)
            {
                return true;
            }
            ++frame;
            stepFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    engine2d::test::ScriptEngineLog log;
    LoadRecorder* recorder = nullptr;
    int frame = 0;
    std::vector<int> scriptFrames;
};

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

TEST_F(TextureCacheTest, AFailedLoadIsRememberedUntilTheCacheIsEmptied)
{
    folder.write("broken.png", toBytes("not a picture"));
    folder.write("broken.pvr", toBytes("not a texture"));
    SGTextureCache* cache = SGTextureCache::sharedTextureCache();
    // Named for this test alone: a load failure is logged once per process.
    for (const char* name : {"broken.png", "broken.pvr", "missing-from-the-cache.png"})
    {
        SCOPED_TRACE(name);
        testing::internal::CaptureStdout();
        EXPECT_EQ(cache->addImage(name), nullptr);
        EXPECT_NE(testing::internal::GetCapturedStdout().find(name), std::string::npos);
        // As a node drawing each frame would ask: no read, no log line.
        testing::internal::CaptureStdout();
        EXPECT_EQ(cache->addImage(name), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }

    // A good file in its place is not seen until the failures are forgotten.
    writeImage("broken.png", 2, 2);
    EXPECT_EQ(cache->addImage("broken.png"), nullptr);
    cache->removeAllTextures();
    EXPECT_NE(cache->addImage("broken.png"), nullptr);

    folder.write("broken.png", toBytes("not a picture"));
    cache->removeAllTextures();
    EXPECT_EQ(cache->addImage("broken.png"), nullptr);
    writeImage("broken.png", 2, 2);
    SGTextureCache::purgeSharedTextureCache();
    EXPECT_NE(SGTextureCache::sharedTextureCache()->addImage("broken.png"), nullptr);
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

TEST_F(TextureCacheAsyncTest, LoadsArriveOnePerFrameInOrderFailuresIncluded)
{
    writeImage("a.png", 4, 4);
    writeImage("b.JPG", 2, 2);
    folder.write("junk.png", toBytes("not a picture"));
    SGTextureCache* cache = SGTextureCache::sharedTextureCache();

    request("a.png");
    request("b.JPG");
    request("missing.png");
    request("junk.png");
    request("a.png", 7);
    EXPECT_EQ(recorder->retainCount(), 6u) << "each pending request holds its target";
    EXPECT_TRUE(recorder->textures.empty()) << "nothing is delivered outside a frame";
    ASSERT_TRUE(deliver(5));

    ASSERT_EQ(recorder->textures.size(), 5u);
    auto* first = static_cast<SGTexture2D*>(recorder->textures[0].get());
    auto* second = static_cast<SGTexture2D*>(recorder->textures[4].get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPixelsWide(), 4u);
    ASSERT_NE(recorder->textures[1].get(), nullptr) << "upper-case JPEG names load too";
    EXPECT_EQ(static_cast<SGTexture2D*>(recorder->textures[1].get())->getPixelsWide(), 2u);
    EXPECT_EQ(recorder->textures[2].get(), nullptr);
    EXPECT_EQ(recorder->textures[3].get(), nullptr);
    // Two requests for one file each get their own texture; the later one stays cached.
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(cache->textureForKey("a.png"), second);
    EXPECT_EQ(log.events, std::vector<std::string>{"generic 7 addImageAsync ? SGTexture2D"});
    ASSERT_EQ(scriptFrames.size(), 1u);
    EXPECT_EQ(scriptFrames[0], recorder->frames[4]) << "callback and script run together";
    for (size_t i = 1; i < recorder->frames.size(); ++i)
    {
        EXPECT_LT(recorder->frames[i - 1], recorder->frames[i]) << "two deliveries in a frame";
    }
    EXPECT_EQ(recorder->retainCount(), 1u);
    EXPECT_EQ(cache->retainCount(), 1u) << "the delivery stays scheduled with nothing pending";

    // A cached texture is handed over at once; a failure reaches the script as nil.
    const int framesBefore = frame;
    request("b.JPG", 8);
    EXPECT_EQ(recorder->textures.size(), 6u);
    EXPECT_EQ(recorder->textures[5].get(), recorder->textures[1].get());
    cache->addImageAsync("missing.png", 9);
    ASSERT_TRUE(deliver(9));
    EXPECT_GT(frame, framesBefore);
    EXPECT_EQ(log.events, (std::vector<std::string>{"generic 7 addImageAsync ? SGTexture2D",
                                                    "generic 8 addImageAsync ? SGTexture2D",
                                                    "generic 9 addImageAsync nil SGTexture2D"}));
}

TEST_F(TextureCacheAsyncTest, PurgeWithPendingLoadsJoinsTheLoaderAndReleasesTargets)
{
    writeImage("big.png", 256, 256);
    for (int i = 0; i < 20; ++i)
    {
        request("big.png");
    }
    EXPECT_EQ(recorder->retainCount(), 21u);
    SGTextureCache::purgeSharedTextureCache();
    EXPECT_EQ(recorder->retainCount(), 1u);
    stepFrame();
    EXPECT_TRUE(recorder->textures.empty()) << "dropped requests are not called back";

    // A new cache starts a new loader.
    request("big.png");
    ASSERT_TRUE(deliver(1));
    ASSERT_NE(recorder->textures[0].get(), nullptr);

    // Without a scheduler nothing could deliver: the request fails at once.
    engine2d::DirectorServices::install(nullptr);
    request("other.png", 3);
    engine2d::DirectorServices::install(this);
    ASSERT_EQ(recorder->textures.size(), 2u);
    EXPECT_EQ(recorder->textures[1].get(), nullptr);
    EXPECT_EQ(log.events, std::vector<std::string>{"generic 3 addImageAsync nil SGTexture2D"});
}

} // namespace
