/*
 * Measures two costs of the game UI library on a headless GL context: drawing a full frame of
 * images and labels, and filling a glyph atlas from nothing. Each benchmark first makes the shared
 * surface's context current and skips with an error when it can't, because the textures and caches
 * made next need that context. Objects made with new are handed back through release at the end.
 * The loops call glFinish, so the time includes the GL work and not just the queuing of it.
 */
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/text/TextRenderer.h"
#include "gui/font/Font.h"
#include "gui/font/FontCache.h"
#include "gui/graphic/render/CCamera.h"
#include "gui/graphic/render/RenderLayer.h"
#include "gui/graphic/texture/CTexture.h"
#include "gui/image/Scale9Image.h"
#include "gui/manager/UIManager.h"
#include "support/headless_bench_gl.h"
#include "gui/text/LabelImage.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

const char* const kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kSkinnedImages = 2000;
constexpr int kTextImages = 200;

// A 64 × 64 white texture for the nine-slice images.
gui::CTexture* makeSkinTexture()
{
    // Four bytes a pixel, 64 × 64 × 4 = 16,384, to match the RGBA8888 format passed below.
    const std::vector<unsigned char> pixels(64 * 64 * 4, 255);
    auto* engineTexture = new engine2d::SGTexture2D();
    engineTexture->initWithPixelData(pixels.data(), engine2d::kSGTexture2DPixelFormat_RGBA8888, 64,
                                     64, engine2d::SGSize(64.0f, 64.0f));
    auto* texture = new gui::CTexture();
    texture->loadSGTexture2D("skin", engineTexture);
    // Gives up the reference that new made. The caller owns the returned texture and releases it
    // after the images that use it.
    engineTexture->release();
    return texture;
}

// One UI frame per iteration on the headless 256 × 256 surface: 2,000 nine-slice images and
// 200 label images of Chinese and Latin text, batched by the render layer and drawn.
void BM_SkinnedQuadsAndTextImages(benchmark::State& state)
{
    engine2d::GLSurface* surface = engine2d::sharedBenchSurface();
    if (surface == nullptr || !surface->makeCurrent())
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    gui::UIManager* manager = gui::UIManager::sharedManager();
    manager->init(kFont);

    gui::CTexture* skin = makeSkinTexture();
    std::vector<gui::IImage*> images;
    for (int i = 0; i < kSkinnedImages; ++i)
    {
        auto* image = new gui::Scale9Image(skin, {0, 0, 64, 64}, {8, 8, 8, 8});
        // The offsets keep each block on the surface: image 1,234 sits at x = 34, y = 123, and the
        // furthest edges are 199 + 40 = 239 and 199 + 24 = 223. The blocks overlap heavily.
        image->setBlock({static_cast<float>(i % 200), static_cast<float>(i / 10), 40, 24});
        images.push_back(image);
    }
    for (int i = 0; i < kTextImages; ++i)
    {
        auto* label = new gui::LabelImage();
        label->setFontSize(18, false);
        // Five columns 50 apart and forty rows 6 apart; label 123 goes to x = 3 × 50 = 150, y = 24
        // × 6 = 144. The number in the text makes each label's string different.
        label->setBlock({static_cast<float>(i % 5) * 50, static_cast<float>(i / 5) * 6, 120, 40});
        label->setText("\xE7\x8E\xA9\xE5\xAE\xB6 " + std::to_string(i) + " Player");
        images.push_back(label);
    }

    auto* camera = new gui::CCamera();
    // Camera and view both span 256 units, the size of the surface, so one unit of a block is one
    // pixel.
    camera->setOrtho(0.0f, 256.0f, 256.0f, 0.0f, -1.0f, 1.0f);
    auto* layer = new gui::RenderLayer();
    layer->setCamera(camera);
    layer->setViewSize(engine2d::SGSize(256.0f, 256.0f));

    for (auto _ : state)
    {
        // The order matters: begin opens the frame, drawTo gathers the images in list order, and
        // upload has to pass on what was gathered before draw can use it.
        layer->begin();
        for (gui::IImage* image : images)
        {
            image->drawTo(layer, nullptr);
        }
        layer->upload();
        layer->draw();
        glFinish();
    }
    // Read after the loop, so it tells the draw calls of the last frame and not a sum.
    state.counters["draw_calls"] = layer->getLastDrawCalls();
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);

    for (gui::IImage* image : images)
    {
        image->release();
    }
    layer->release();
    camera->release();
    skin->release();
    manager->uninit();
}
BENCHMARK(BM_SkinnedQuadsAndTextImages)->Unit(benchmark::kMillisecond)->UseRealTime();

// Rendering and placing 3,000 distinct CJK characters into a fresh 2048 × 2048 atlas of
// 24-pixel cells.
void BM_GlyphAtlasFillCjk(benchmark::State& state)
{
    engine2d::GLSurface* surface = engine2d::sharedBenchSurface();
    if (surface == nullptr || !surface->makeCurrent() ||
        engine2d::TextRenderer::shared() == nullptr)
    {
        state.SkipWithError("no headless GL context or text renderer");
        return;
    }
    auto* font = new gui::Font(kFont);
    constexpr unsigned int kGlyphs = 3000;
    for (auto _ : state)
    {
        // A new cache for each iteration means no glyph is left over from the one before. With
        // 2048 / 24 = 85 whole cells a side, 7,225 in all, the 3,000 characters fit.
        auto* cache = static_cast<gui::FontCache*>(font->createFontCache(24, 2048, 2048));
        gui::Atlasmap atlas;
        gui::Block box;
        int advance = 0;
        for (unsigned int i = 0; i < kGlyphs; ++i)
        {
            // The characters run from 0x4E00 to 0x59B7, all distinct, so none is asked for twice.
            // The reference is given back at once.
            cache->acquireGlyph(0x4E00 + i, 24, atlas, box, advance)->releaseRef();
        }
        glFinish();
        cache->release();
    }
    state.counters["glyphs_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kGlyphs), benchmark::Counter::kIsRate);
    font->release();
}
BENCHMARK(BM_GlyphAtlasFillCjk)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
