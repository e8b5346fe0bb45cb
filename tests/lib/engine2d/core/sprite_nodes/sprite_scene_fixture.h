#pragma once

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/config/SGConfiguration.h"
#include "core/director/SGDirector.h"
#include "core/label_nodes/render_caches.h"
#include "core/layers/SGScene.h"
#include "core/math/matrix_stacks.h"
#include "core/renderer/gl_state_cache.h"
#include "core/sprite_frames/SGAnimationCache.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureCache.h"
#include "support/DirectorTest.h"
#include "support/GLTest.h"
#include "support/SurfaceView.h"

#include <functional>
#include <vector>

namespace engine2d_test
{

// Pixel colours of the quadrant texture.
inline constexpr engine2d::sgColor4B kRed = {255, 0, 0, 255};
inline constexpr engine2d::sgColor4B kGreen = {0, 255, 0, 255};
inline constexpr engine2d::sgColor4B kBlue = {0, 0, 255, 255};
inline constexpr engine2d::sgColor4B kWhite = {255, 255, 255, 255};

inline Rgba8 rgba(const engine2d::sgColor4B& colour)
{
    return Rgba8{colour.r, colour.g, colour.b, colour.a};
}

// A director drawing a scene into the GL test surface (128 × 128 points, one pixel each, the
// origin bottom left), with a clock moved by hand. Each test ends with the director shut down
// and the animation, frame and texture caches purged.
class SpriteSceneTest : public GLTest
{
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        // The fixture reset GL state behind the state cache's back.
        engine2d::glStateInvalidate();
        engine2d::SGAutoreleasePoolManager::purgeSharedManager();
        engine2d::SGConfiguration::purgeConfiguration();
        engine2d::installRenderCaches();
        director = engine2d::SGDirector::sharedDirector();
        director->setClock(&clock);
        director->attachGLView(new SurfaceView(surface()));
        director->setProjection(engine2d::kSGDirectorProjection2D);
        scene = engine2d::SGScene::create();
        director->runWithScene(scene);
    }

    void TearDown() override
    {
        if (engine2d::SGDirector::currentDirector() != nullptr)
        {
            director->end();
            director->frameTick();
        }
        engine2d::SGAutoreleasePoolManager::purgeSharedManager();
        engine2d::SGAnimationCache::purgeSharedAnimationCache();
        engine2d::SGSpriteFrameCache::purgeSharedSpriteFrameCache();
        engine2d::SGTextureCache::purgeSharedTextureCache();
        engine2d::SGConfiguration::purgeConfiguration();
        engine2d::uninstallRenderCaches();
        engine2d::matrixStackFreeAll();
        GLTest::TearDown();
    }

    void drawFrame()
    {
        clock.advance(1.0 / 60.0);
        director->frameTick();
    }

    // An autoreleased texture of width × height pixels; pixel (x, y) counts y from the top
    // row, as texture rectangles do.
    static engine2d::SGTexture2D*
    makeTexture(int width, int height,
                const std::function<engine2d::sgColor4B(int x, int y)>& pixel,
                bool isPremultiplied = true)
    {
        std::vector<unsigned char> bytes;
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                const engine2d::sgColor4B colour = pixel(x, y);
                bytes.insert(bytes.end(), {colour.r, colour.g, colour.b, colour.a});
            }
        }
        auto* texture = new engine2d::SGTexture2D();
        texture->initWithImagePixels(bytes.data(), static_cast<unsigned int>(width),
                                     static_cast<unsigned int>(height), 8, true, isPremultiplied);
        texture->setAliasTexParameters();
        texture->autorelease();
        return texture;
    }

    // 4 × 4 pixels in quadrants of 2 × 2: red top left, green top right, blue bottom left,
    // white bottom right.
    static engine2d::SGTexture2D* quadrantTexture()
    {
        return makeTexture(4, 4,
                           [](int x, int y)
                           {
                               if (y < 2)
                               {
                                   return x < 2 ? kRed : kGreen;
                               }
                               return x < 2 ? kBlue : kWhite;
                           });
    }

    // One colour, of the given size.
    static engine2d::SGTexture2D* plainTexture(engine2d::sgColor4B colour, int size = 4)
    {
        return makeTexture(size, size, [colour](int, int) { return colour; });
    }

    engine2d::test::FakeDirectorClock clock;
    engine2d::SGDirector* director = nullptr;
    engine2d::SGScene* scene = nullptr;
};

} // namespace engine2d_test
