#pragma once

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/director_services/DirectorServices.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/image/SGImage.h"
#include "core/math/SGRect.h"
#include "core/renderer/RenderServices.h"
#include "core/scheduler/SGScheduler.h"
#include "core/textures/SGTextureCache.h"
#include "support/GLTest.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine2d_test
{

// Render services with another content scale factor; everything else as the default ones.
class ScaledRenderServices : public engine2d::RenderServices
{
public:
    explicit ScaledRenderServices(float scale)
        : m_scale(scale), m_fallback(engine2d::RenderServices::current())
    {
    }

    float getContentScaleFactor() override
    {
        return m_scale;
    }
    uint32_t getTotalFrames() override
    {
        return m_fallback->getTotalFrames();
    }
    double getAnimationInterval() override
    {
        return m_fallback->getAnimationInterval();
    }
    int getMaxTextureSize() override
    {
        return m_fallback->getMaxTextureSize();
    }
    bool supportsPVRTC() override
    {
        return m_fallback->supportsPVRTC();
    }
    bool supportsNPOT() override
    {
        return m_fallback->supportsNPOT();
    }
    bool supportsBGRA8888() override
    {
        return m_fallback->supportsBGRA8888();
    }
    void addDrawCall() override
    {
        m_fallback->addDrawCall();
    }

private:
    float m_scale;
    engine2d::RenderServices* m_fallback;
};

inline void expectRectEq(const engine2d::SGRect& actual, const engine2d::SGRect& expected)
{
    EXPECT_FLOAT_EQ(actual.origin.x, expected.origin.x);
    EXPECT_FLOAT_EQ(actual.origin.y, expected.origin.y);
    EXPECT_FLOAT_EQ(actual.size.width, expected.size.width);
    EXPECT_FLOAT_EQ(actual.size.height, expected.size.height);
}

// GL tests of the texture and frame caches: the file utilities search a fresh temporary
// folder only, a scheduler stands in for the director's (frames are stepped by hand), and
// every shared cache is purged before and after each test.
class TextureCacheTest : public GLTest, public engine2d::DirectorServices
{
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        engine2d::SGAutoreleasePoolManager::purgeSharedManager();
        engine2d::SGFileUtils::purgeFileUtils();
        engine2d::SGFileUtils::sharedFileUtils()->setSearchPaths({folder.getPath()});
        scheduler = new engine2d::SGScheduler();
        engine2d::DirectorServices::install(this);
    }

    void TearDown() override
    {
        purgeCaches();
        engine2d::RenderServices::install(nullptr);
        engine2d::SGAutoreleasePoolManager::purgeSharedManager();
        engine2d::DirectorServices::install(nullptr);
        EXPECT_EQ(scheduler->retainCount(), 1u);
        scheduler->release();
        engine2d::SGFileUtils::purgeFileUtils();
        GLTest::TearDown();
    }

    // Overridden by the tests of the caches built on the texture cache.
    virtual void purgeCaches()
    {
        engine2d::SGTextureCache::purgeSharedTextureCache();
    }

    engine2d::SGScheduler* getScheduler() override
    {
        return scheduler;
    }
    engine2d::SGActionManager* getActionManager() override
    {
        return nullptr;
    }
    engine2d::SGSize getWinSize() override
    {
        return engine2d::SGSize(480.0f, 320.0f);
    }

    // Writes a picture of width × height pixels of one colour (PNG, or JPEG when the name
    // holds no ".png") into the folder; returns its full path.
    std::string writeImage(const std::string& name, int width, int height,
                           const std::vector<unsigned char>& rgba = {255, 0, 0, 255})
    {
        std::vector<unsigned char> pixels;
        for (int i = 0; i < width * height; ++i)
        {
            pixels.insert(pixels.end(), rgba.begin(), rgba.end());
        }
        auto* image = new engine2d::SGImage();
        EXPECT_TRUE(image->initWithRGBAData(pixels.data(), width, height, 8));
        EXPECT_TRUE(image->saveToFile(folder.file(name).c_str(), false)) << name;
        image->release();
        return folder.file(name);
    }

    // Runs one frame of the scheduler and drains the pool, as the frame loop does.
    void stepFrame()
    {
        scheduler->update(1.0f / 60.0f);
        engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
    }

    TempFolder folder;
    engine2d::SGScheduler* scheduler = nullptr;
};

} // namespace engine2d_test
