// Label text updates as a game's score and timer displays do them: every label gets a new
// text every frame. Bitmap-font labels lay their glyph sprites out again; system-font labels
// render their text's picture with FreeType into the shared picture pages. Both need the
// headless GL context for their textures.
#include "core/base/Retained.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/director/SGDirector.h"
#include "core/director/draw_call_count.h"
#include "core/image/SGImage.h"
#include "core/label_nodes/SGLabelBMFont.h"
#include "core/label_nodes/SGLabelTTF.h"
#include "core/layers/SGScene.h"
#include "core/text/font_definition.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureCache.h"
#include "support/headless_bench_gl.h"
#include "support/temporary_paths.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>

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
        static const TemporaryFolder folder("labels_bench_");
        const std::string& base = folder.getPath();
        if (base.empty())
        {
            return std::string();
        }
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

// How a frame's labels reach the screen: system-font labels, or the per-label texture path
// labels took before the shared pages (a sprite given a new texture of its text each change),
// the baseline of the same run.
enum class LabelPath
{
    kLabels,
    kTexturePerText,
};

// The window benchmark's label case on a headless 960 × 640 view: labels in rows of ten, each
// further 200 shifted a little as there, each given a new text every frame, then the frame drawn
// and finished.
class LabelFrames
{
public:
    bool setUp(int count, LabelPath path)
    {
        m_director = directorOnHeadlessView(960, 640);
        if (m_director == nullptr)
        {
            return false;
        }
        m_director->setProjection(kSGDirectorProjection2D);
        m_path = path;
        m_definition.m_fontName = "DejaVu Sans";
        m_definition.m_fontSize = 18;
        SGScene* scene = SGScene::create();
        for (int i = 0; i < count; ++i)
        {
            SGSprite* node = path == LabelPath::kLabels
                                 ? SGLabelTTF::create("0:00", "DejaVu Sans", 18)
                                 : SGSprite::create();
            const int layer = (i / 200) % 5;
            node->setPosition(static_cast<float>(48 + 96 * (i % 10) + 19 * layer),
                              static_cast<float>(16 + 32 * ((i / 10) % 20) + 6 * layer));
            scene->addChild(node);
            m_nodes.push_back(node);
        }
        m_director->runWithScene(scene);
        frame();
        return true;
    }

    void frame()
    {
        ++m_frame;
        char text[32];
        for (size_t i = 0; i < m_nodes.size(); ++i)
        {
            std::snprintf(text, sizeof text, "%d:%02d", m_frame / 60 + static_cast<int>(i),
                          m_frame % 60);
            if (m_path == LabelPath::kLabels)
            {
                static_cast<SGLabelTTF*>(m_nodes[i])->setString(text);
                continue;
            }
            auto texture = Retained<SGTexture2D>::adopt(new SGTexture2D());
            texture->initFromText(text, m_definition);
            m_nodes[i]->setTexture(texture.get());
            const SGSize size = texture->getContentSize();
            m_nodes[i]->setTextureRect(SGRect(0.0f, 0.0f, size.width, size.height));
        }
        drawCallCount = 0;
        m_director->frameTick();
        m_lastDrawCalls = drawCallCount;
        glFinish();
    }

    void tearDown()
    {
        m_nodes.clear();
        m_director->end();
        m_director->frameTick();
        SGAutoreleasePoolManager::purgeSharedManager();
    }

    uint32_t lastDrawCalls() const
    {
        return m_lastDrawCalls;
    }

private:
    SGDirector* m_director = nullptr;
    LabelPath m_path = LabelPath::kLabels;
    sgFontDefinition m_definition;
    std::vector<SGSprite*> m_nodes;
    int m_frame = 0;
    uint32_t m_lastDrawCalls = 0;
};

// Microseconds per label of a frame over a fixed run of frames.
double microsecondsPerLabel(int count, LabelPath path, uint32_t& drawCalls)
{
    constexpr int kFrames = 30;
    LabelFrames frames;
    if (!frames.setUp(count, path))
    {
        return 0.0;
    }
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i)
    {
        frames.frame();
    }
    const std::chrono::duration<double, std::micro> elapsed =
        std::chrono::steady_clock::now() - start;
    drawCalls = frames.lastDrawCalls();
    frames.tearDown();
    return elapsed.count() / (kFrames * count);
}

// Labels whose text changes every frame, updated and drawn, beside the per-label texture path
// in the same run: us_per_label for each, and speed_up, the baseline's time over the labels'.
void BM_SystemFontLabelFrames(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    double labels = 0.0;
    double baseline = 0.0;
    uint32_t labelCalls = 0;
    uint32_t baselineCalls = 0;
    for (auto _ : state)
    {
        baseline = microsecondsPerLabel(count, LabelPath::kTexturePerText, baselineCalls);
        labels = microsecondsPerLabel(count, LabelPath::kLabels, labelCalls);
    }
    if (labels <= 0.0 || baseline <= 0.0)
    {
        state.SkipWithError("no headless GL surface");
        return;
    }
    state.counters["us_per_label"] = labels;
    state.counters["baseline_us_per_label"] = baseline;
    state.counters["speed_up"] = baseline / labels;
    state.counters["draw_calls"] = labelCalls;
    state.counters["baseline_draw_calls"] = baselineCalls;
}
BENCHMARK(BM_SystemFontLabelFrames)
    ->ArgName("labels")
    ->Arg(100)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
