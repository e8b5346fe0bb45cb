// Label text updates as a game's score and timer displays do them: every label gets a new
// text every frame. Bitmap-font labels lay their glyph sprites out again; system-font labels
// render a new texture with FreeType. Both need the headless GL context for their textures.
#include "core/base/Retained.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/label_nodes/SGLabelBMFont.h"
#include "core/label_nodes/SGLabelTTF.h"
#include "core/platform/SGImage.h"
#include "core/textures/SGTextureCache.h"
#include "support/headless_bench_gl.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using namespace engine2d;

// A font of the printable ASCII characters in 10 × 20 cells on a white 256 × 256 page, written
// to a temporary folder once.
std::string benchFontPath()
{
    static const std::string path = []
    {
        char pattern[] = "/tmp/labels_bench_XXXXXX";
        const char* folder = mkdtemp(pattern);
        if (folder == nullptr)
        {
            return std::string();
        }
        const std::string base = std::string(folder) + "/";
        std::vector<unsigned char> pixels(256 * 256 * 4, 255);
        SGImage page;
        page.initWithRGBAData(pixels.data(), 256, 256, 8);
        page.saveToFile((base + "bench.png").c_str(), false);
        std::ofstream font(base + "bench.fnt");
        font << "info face=\"Bench\" size=20 padding=0,0,0,0\n"
             << "common lineHeight=24 base=20 scaleW=256 scaleH=256 pages=1\n"
             << "page id=0 file=\"bench.png\"\n";
        for (int code = 32; code < 127; ++code)
        {
            const int cell = code - 32;
            font << "char id=" << code << " x=" << (cell % 25) * 10 << " y=" << (cell / 25) * 20
                 << " width=10 height=20 xoffset=0 yoffset=2 xadvance=10 page=0\n";
        }
        font << "kerning first=65 second=86 amount=-1\n";
        return base + "bench.fnt";
    }();
    return path;
}

bool makeContextCurrent(benchmark::State& state)
{
    GLSurface* surface = sharedBenchSurface();
    if (surface == nullptr || !surface->makeCurrent())
    {
        state.SkipWithError("no headless GL context");
        return false;
    }
    return true;
}

void BM_BitmapFontLabelsSetText(benchmark::State& state)
{
    if (!makeContextCurrent(state))
    {
        return;
    }
    const auto count = static_cast<int>(state.range(0));
    std::vector<Retained<SGLabelBMFont>> labels;
    for (int i = 0; i < count; ++i)
    {
        labels.emplace_back(SGLabelBMFont::create("Score 0", benchFontPath().c_str()));
        if (!labels.back())
        {
            state.SkipWithError("the bench font did not load");
            return;
        }
    }
    char text[32];
    int frame = 0;
    for (auto _ : state)
    {
        ++frame;
        for (int i = 0; i < count; ++i)
        {
            std::snprintf(text, sizeof text, "Score %d", frame * 7 + i);
            labels[static_cast<size_t>(i)]->setString(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    labels.clear();
    SGLabelBMFont::purgeCachedData();
    SGTextureCache::purgeSharedTextureCache();
    SGAutoreleasePoolManager::purgeSharedManager();
}
BENCHMARK(BM_BitmapFontLabelsSetText)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SystemFontLabelsSetText(benchmark::State& state)
{
    if (!makeContextCurrent(state))
    {
        return;
    }
    const auto count = static_cast<int>(state.range(0));
    std::vector<Retained<SGLabelTTF>> labels;
    for (int i = 0; i < count; ++i)
    {
        labels.emplace_back(SGLabelTTF::create("0:00", "DejaVu Sans", 18));
    }
    char text[32];
    int frame = 0;
    for (auto _ : state)
    {
        ++frame;
        for (int i = 0; i < count; ++i)
        {
            std::snprintf(text, sizeof text, "%d:%02d", frame / 60 + i, frame % 60);
            labels[static_cast<size_t>(i)]->setString(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    labels.clear();
    SGAutoreleasePoolManager::purgeSharedManager();
}
BENCHMARK(BM_SystemFontLabelsSetText)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
