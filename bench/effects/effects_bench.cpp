/*
 * Measures whole frames of 100 animated nodes on a headless view, once as effects and once as
 * plain sprites that play the same pictures. Both benchmarks hand runScene a function that fills
 * the scene; runScene writes the input files, points the shared search path at them, ticks the
 * director and clears the shared state afterwards. The order is fixed: view and files have to
 * exist before the filler loads anything by bare file name, and one tick runs before timing
 * starts.
 */
#include "core/actions/SGRepeatForever.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/director/SGDirector.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/image/SGImage.h"
#include "core/layers/SGScene.h"
#include "core/sprite_actions/SGAnimate.h"
#include "core/sprite_nodes/SGSprite.h"
#include "effects/data/CEffectDataCache.h"
#include "effects/node/CEffect.h"
#include "effects/picani/CPicAniCache.h"
#include "support/headless_bench_gl.h"
#include "support/temporary_paths.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace engine2d;

namespace
{

constexpr int kSize = 512;
constexpr int kEffects = 100;
constexpr int kPictures = 8;

// Writes into the folder (ending in "/") eight 32 × 32 pictures, their picture-animation file
// and an effect that plays them at 12 per second while it scales, turns and fades them over a
// 1 s period.
void writeEffectFiles(const std::string& folder)
{
    std::string list = "<a pic_count='" + std::to_string(kPictures) + "'>";
    for (int i = 0; i < kPictures; ++i)
    {
        // One value fills all four channels, alpha included. It runs from 40 for the first picture
        // to 215 for the eighth, which still fits a byte.
        std::vector<unsigned char> pixels(32 * 32 * 4, static_cast<unsigned char>(40 + 25 * i));
        SGImage image;
        image.initWithRGBAData(pixels.data(), 32, 32, 8);
        const std::string name = "p" + std::to_string(i) + ".png";
        image.saveToFile((folder + name).c_str(), false);
        list += "<p file='" + name + "' width='32' height='32' offsetX='-16' offsetY='-16'/>";
    }
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything reads it.
    std::ofstream(folder + "pictures.xml") << list << "</a>";
    // The period of 30 frames lasts 1 s, so one frame is 1/30 s. Pictures 0 to 7 at 12 per second
    // take about 0.67 s, so they run out before the period does.
    std::ofstream(folder + "effect.xml")
        << "<e frames='30'><picani file='pictures.xml' fps='12' start='0' end='7'>"
           "<scale><k frame='0' x='0.5' y='0.5'/><k frame='15' x='1.5' y='1.5'/></scale>"
           "<rotation><k frame='30' rot='180'/></rotation>"
           "<alpha><k frame='0' alpha='255'/><k frame='30' alpha='0'/></alpha></picani></e>";
}

// Ten columns, 51 pixels apart: effect 37 is in column 7, row 3, at (383, 179), and the last one
// is at (485, 485), inside the 512-pixel view. A picture at its largest scale of 1.5 is 48 pixels
// wide, less than the spacing.
SGPoint gridPosition(int i)
{
    return SGPoint(26.0f + 51.0f * static_cast<float>(i % 10),
                   26.0f + 51.0f * static_cast<float>(i / 10));
}

// Runs frames of a director on a headless view over a scene that the filler populates.
template <typename Fill> void runScene(benchmark::State& state, Fill&& fill)
{
    // A folder of this run's own: runs at the same time each write theirs.
    const TemporaryFolder folder("effects_bench_");
    if (folder.getPath().empty())
    {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    SGDirector* director = directorOnHeadlessView(kSize, kSize);
    if (director == nullptr)
    {
        state.SkipWithError("no headless GL surface");
        return;
    }
    director->setProjection(kSGDirectorProjection2D);
    writeEffectFiles(folder.getPath());
    // The search path is shared by the whole process. It is emptied again at the end, because the
    // folder belongs to this call alone.
    SGFileUtils::sharedFileUtils()->setSearchPaths({folder.getPath()});
    SGScene* scene = SGScene::create();
    fill(scene);
    director->runWithScene(scene);
    // The first tick over the new scene stays outside the measured loop.
    director->frameTick();
    for (auto _ : state)
    {
        director->frameTick();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations());
    // The scene is shut down first, with one more tick after end(), and only then are the caches
    // and the pool purged.
    director->end();
    director->frameTick();
    qkfx::CEffectDataCache::purgeForTests();
    qkfx::CPicAniCache::purgeForTests();
    SGAutoreleasePoolManager::purgeSharedManager();
    SGFileUtils::sharedFileUtils()->setSearchPaths({});
}

// 100 effects playing without end; items per second is the frame rate.
void effectsPlaying(benchmark::State& state)
{
    // Holds the references that new gave. They are released after runScene has returned; if
    // runScene skips, the filler never ran and the list is empty.
    std::vector<qkfx::CEffect*> effects;
    runScene(state,
             [&](SGScene* scene)
             {
                 for (int i = 0; i < kEffects; ++i)
                 {
                     auto* effect = new qkfx::CEffect();
                     effect->init("effect.xml", nullptr, nullptr);
                     effect->setPosition(gridPosition(i));
                     scene->addChild(effect);
                     effect->play(-1);
                     effects.push_back(effect);
                 }
             });
    for (qkfx::CEffect* effect : effects)
    {
        effect->release();
    }
}
BENCHMARK(effectsPlaying)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: the same 100 animations on plain sprites, without the effects' timeline and
// key-frame actions.
void spritesAnimating(benchmark::State& state)
{
    runScene(state,
             [](SGScene* scene)
             {
                 // The same file, picture range and rate as the picani element of effect.xml, so
                 // both benchmarks show the same pictures. One animation serves all sprites, while
                 // each sprite gets an action of its own.
                 SGAnimation* animation =
                     qkfx::CPicAniCache::getInstance()->animationByName("pictures.xml", 0, 7, 12);
                 for (int i = 0; i < kEffects; ++i)
                 {
                     SGSprite* sprite = SGSprite::create();
                     sprite->setPosition(gridPosition(i));
                     sprite->runAction(SGRepeatForever::create(SGAnimate::create(animation)));
                     scene->addChild(sprite);
                 }
             });
}
BENCHMARK(spritesAnimating)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
