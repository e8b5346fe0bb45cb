// 200 labels whose texts change every frame, as a game's timers and scores do: the engine's
// system-font labels render each new text into a texture, with glyphs rendered once and kept;
// the game UI library's labels place glyphs from its atlas and draw them as quads. The gui
// figure is the yardstick the engine's labels are measured against in the same run.
#include "core/base/Retained.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/label_nodes/SGLabelTTF.h"
#include "gui/graphic/render/CCamera.h"
#include "gui/graphic/render/RenderLayer.h"
#include "gui/manager/UIManager.h"
#include "gui/text/LabelImage.h"
#include "support/headless_bench_gl.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{

const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kLabels = 200;
constexpr int kFontSize = 18;

bool makeContextCurrent(benchmark::State& state)
{
    engine2d::GLSurface* surface = engine2d::sharedBenchSurface();
    if (surface == nullptr || !surface->makeCurrent())
    {
        state.SkipWithError("no headless GL context");
        return false;
    }
    return true;
}

// The text label i shows in frame: a clock that changes every frame.
void clockText(char (&text)[32], int frame, int label)
{
    std::snprintf(text, sizeof text, "%d:%02d", frame / 60 + label, frame % 60);
}

void setRates(benchmark::State& state)
{
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// One frame per iteration: every engine label gets its new text, which renders its texture.
void BM_EngineLabelsNewTextEachFrame(benchmark::State& state)
{
    if (!makeContextCurrent(state))
    {
        return;
    }
    std::vector<engine2d::Retained<engine2d::SGLabelTTF>> labels;
    for (int i = 0; i < kLabels; ++i)
    {
        labels.emplace_back(engine2d::SGLabelTTF::create("0:00", "DejaVu Sans", kFontSize));
    }
    char text[32];
    int frame = 0;
    for (auto _ : state)
    {
        ++frame;
        for (int i = 0; i < kLabels; ++i)
        {
            clockText(text, frame, i);
            labels[static_cast<size_t>(i)]->setString(text);
        }
        glFinish();
    }
    setRates(state);
    labels.clear();
    engine2d::SGAutoreleasePoolManager::purgeSharedManager();
}
BENCHMARK(BM_EngineLabelsNewTextEachFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick: one frame per iteration of the gui labels with their new texts, placed into
// the render layer, uploaded and drawn on the 256 × 256 surface.
void BM_GuiLabelsNewTextEachFrame(benchmark::State& state)
{
    if (!makeContextCurrent(state))
    {
        return;
    }
    gui::UIManager* manager = gui::UIManager::sharedManager();
    manager->init(kFontFile);
    std::vector<gui::LabelImage*> labels;
    for (int i = 0; i < kLabels; ++i)
    {
        auto* label = new gui::LabelImage();
        label->setFontSize(kFontSize, false);
        label->setBlock({static_cast<float>(i % 5) * 50, static_cast<float>(i / 5) * 6, 60, 24});
        labels.push_back(label);
    }
    auto* camera = new gui::CCamera();
    camera->setOrtho(0.0f, 256.0f, 256.0f, 0.0f, -1.0f, 1.0f);
    auto* layer = new gui::RenderLayer();
    layer->setCamera(camera);
    layer->setViewSize(engine2d::SGSize(256.0f, 256.0f));

    char text[32];
    int frame = 0;
    for (auto _ : state)
    {
        ++frame;
        layer->begin();
        for (int i = 0; i < kLabels; ++i)
        {
            clockText(text, frame, i);
            labels[static_cast<size_t>(i)]->setText(text);
            labels[static_cast<size_t>(i)]->drawTo(layer, nullptr);
        }
        layer->upload();
        layer->draw();
        glFinish();
    }
    setRates(state);
    for (gui::LabelImage* label : labels)
    {
        label->release();
    }
    layer->release();
    camera->release();
    manager->uninit();
}
BENCHMARK(BM_GuiLabelsNewTextEachFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
