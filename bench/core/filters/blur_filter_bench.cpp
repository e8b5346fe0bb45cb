#include "core/base/SGArray.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/director/SGDirector.h"
#include "core/draw_nodes/SGDrawNode.h"
#include "core/filters/SGBlurFilters.h"
#include "core/filters/SGFilteredSpriteWithMulti.h"
#include "core/filters/SGFilteredSpriteWithOne.h"
#include "core/layers/SGScene.h"
#include "core/misc_nodes/SGRenderTexture.h"
#include "support/frames_per_second.h"
#include "support/headless_bench_gl.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

using namespace engine2d;
using namespace engine2d::extension;

namespace
{

constexpr int kWidth = 480;
constexpr int kHeight = 320;

enum Drawing
{
    kPlain,     // the picture as a plain sprite
    kTwoPass,   // blurred along x into a render texture, then along y on screen, every frame
    kBakedChain // the same two blurs baked again every frame by a filter-chain sprite
};

// A full-window picture on a headless 480 × 320 view, drawn as the drawing says.
class BlurScene
{
public:
    bool setUp(Drawing drawing)
    {
        m_drawing = drawing;
        m_director = directorOnHeadlessView(kWidth, kHeight);
        if (m_director == nullptr)
        {
            return false;
        }
        m_director->setProjection(kSGDirectorProjection2D);
        SGScene* scene = SGScene::create();
        m_director->runWithScene(scene);
        m_director->frameTick();

        SGTexture2D* picture = paintPicture();
        m_horizontalPass = SGRenderTexture::create(kWidth, kHeight);
        m_horizontalPass->retain();
        SGSprite* shown = nullptr;
        if (drawing == kPlain)
        {
            shown = SGSprite::createWithTexture(picture);
        }
        else if (drawing == kTwoPass)
        {
            m_horizontal = SGFilteredSpriteWithOne::createWithTexture(picture);
            m_horizontal->setFilter(SGHBlurFilter::create(0.01f));
            m_horizontal->setAnchorPoint(SGPoint(0, 0));
            m_horizontal->retain();
            auto* vertical = SGFilteredSpriteWithOne::createWithTexture(
                m_horizontalPass->getSprite()->getTexture());
            vertical->setFilter(SGVBlurFilter::create(0.01f));
            shown = vertical;
        }
        else
        {
            m_chain = SGFilteredSpriteWithMulti::createWithTexture(picture);
            m_chain->retain();
            shown = m_chain;
        }
        shown->setAnchorPoint(SGPoint(0, 0));
        scene->addChild(shown);
        frame();
        return true;
    }

    void frame()
    {
        if (m_drawing == kTwoPass)
        {
            m_horizontalPass->beginWithClear(0, 0, 0, 0);
            m_horizontal->visit();
            m_horizontalPass->end();
        }
        else if (m_drawing == kBakedChain)
        {
            m_chain->setFilters(SGArray::createWithObjects(SGHBlurFilter::create(0.01f),
                                                           SGVBlurFilter::create(0.01f), nullptr));
        }
        m_director->frameTick();
        glFinish();
    }

    void tearDown()
    {
        for (SGObject* held :
             {static_cast<SGObject*>(m_horizontalPass), static_cast<SGObject*>(m_horizontal),
              static_cast<SGObject*>(m_chain)})
        {
            if (held != nullptr)
            {
                held->release();
            }
        }
        m_director->end();
        m_director->frameTick();
        SGAutoreleasePoolManager::purgeSharedManager();
    }

private:
    // Stripes and a dot, drawn once into a texture the size of the window.
    SGTexture2D* paintPicture()
    {
        SGRenderTexture* canvas = SGRenderTexture::create(kWidth, kHeight);
        SGDrawNode* picture = SGDrawNode::create();
        for (int x = 0; x < kWidth; x += 40)
        {
            const SGPoint stripe[] = {
                {float(x), 0}, {float(x + 20), 0}, {float(x + 20), kHeight}, {float(x), kHeight}};
            picture->drawPolygon(stripe, 4, {0.2f, 0.6f, 1, 1}, 0, {});
        }
        picture->drawDot(SGPoint(240, 160), 100, {1, 0.5f, 0, 1});
        canvas->beginWithClear(0, 0, 0, 1);
        picture->visit();
        canvas->end();
        return canvas->getSprite()->getTexture();
    }

    Drawing m_drawing = kPlain;
    SGDirector* m_director = nullptr;
    SGRenderTexture* m_horizontalPass = nullptr;
    SGFilteredSpriteWithOne* m_horizontal = nullptr;
    SGFilteredSpriteWithMulti* m_chain = nullptr;
};

// The frame rate with a full-screen two-pass blur beside the plain picture as the baseline,
// measured in turn in the same process: the ratios hold on a busy machine. The baked chain
// shows what re-applying a filter chain every frame would cost (it is meant to be set once).
void twoPassBlurAgainstPlainFrame(benchmark::State& state)
{
    double plain = 0.0;
    double twoPass = 0.0;
    double baked = 0.0;
    for (auto _ : state)
    {
        plain = framesPerSecond<BlurScene>(kPlain);
        twoPass = framesPerSecond<BlurScene>(kTwoPass);
        baked = framesPerSecond<BlurScene>(kBakedChain);
    }
    if (plain <= 0.0 || twoPass <= 0.0 || baked <= 0.0)
    {
        state.SkipWithError("no headless GL surface");
        return;
    }
    state.counters["plain_fps"] = plain;
    state.counters["two_pass_over_plain"] = twoPass / plain;
    state.counters["baked_chain_over_plain"] = baked / plain;
}
BENCHMARK(twoPassBlurAgainstPlainFrame)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
