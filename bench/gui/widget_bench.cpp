#include "core/base/SGAutoreleasePoolManager.h"
#include "core/touch/SGTouch.h"
#include "gui/button/Button.h"
#include "gui/graphic/render/RenderLayer.h"
#include "gui/graphic/texture/CTexture.h"
#include "gui/image/Image.h"
#include "gui/manager/UIManager.h"
#include "gui/node/WidgetNode.h"
#include "gui/scroll/Panel.h"
#include "gui/widget/widget_settings.h"
#include "support/headless_bench_gl.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <vector>

namespace
{

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kWidgets = 500;
constexpr float kSide = 256.0f;

// A 4 × 4 white texture the widgets' images share.
gui::CTexture* makeTexture()
{
    const std::vector<unsigned char> pixels(4 * 4 * 4, 255);
    auto* engineTexture = new engine2d::SGTexture2D();
    engineTexture->initWithPixelData(pixels.data(), engine2d::kSGTexture2DPixelFormat_RGBA8888, 4,
                                     4, engine2d::SGSize(4.0f, 4.0f));
    auto* texture = new gui::CTexture();
    texture->loadSGTexture2D("cell", engineTexture);
    engineTexture->release();
    return texture;
}

// Where widget i of the panel sits: a grid of 10 columns, scrolled vertically.
gui::Block cellBlock(int i)
{
    return {static_cast<float>(i % 10) * 25.0f, static_cast<float>(i / 10) * 20.0f, 22.0f,
            18.0f};
}

bool prepare(benchmark::State& state)
{
    engine2d::GLSurface* surface = engine2d::sharedBenchSurface();
    if (surface == nullptr || !surface->makeCurrent())
    {
        state.SkipWithError("no headless GL context");
        return false;
    }
    gui::UIManager::sharedManager()->init(kFont);
    gui::setRootWidgetRect(engine2d::SGRect(0.0f, 0.0f, kSide, kSide));
    return true;
}

// One frame of a UI of 500 buttons in a scrolling panel, per iteration: a touch pressed on a
// button, dragged by one step of the scroll bar and released, then the node's tick (event
// delivery to a listener, refresh of the changed widgets, re-render of the whole tree into
// the layer) and its draw. The baseline below draws the same quads without widgets.
void BM_WidgetPanelTouchFrame(benchmark::State& state)
{
    if (!prepare(state))
    {
        return;
    }
    gui::setEventHandlerCaller([](int, const gui::Event&) {});
    gui::CTexture* texture = makeTexture();
    auto* node = new gui::WidgetNode();
    gui::Panel* panel = gui::Panel::create();
    panel->setSize(engine2d::SGSize(kSide, kSide), false);
    panel->enableVScroll();
    for (int i = 0; i < kWidgets; ++i)
    {
        gui::Button* button = gui::Button::create();
        const gui::Block block = cellBlock(i);
        button->setPosition(engine2d::SGPoint(block.x, block.y), false);
        button->setSize(engine2d::SGSize(block.width, block.height), false);
        gui::Skin* skin = gui::Skin::create();
        for (int index = 0; index <= 3; ++index)
        {
            skin->setStateImage(gui::Image::create(texture, gui::Pixmap{0, 0, 4, 4}), index);
        }
        button->setSkin(skin);
        button->addEventListener(gui::EVENT_BUTTON_UP, 1);
        panel->addWidget(button);
    }
    panel->updateScroll();
    node->addWidget(panel);
    node->tick(0.0f);
    engine2d::SGAutoreleasePoolManager::sharedManager()->pop();

    auto* touch = new engine2d::SGTouch();
    float y = 100.0f;
    for (auto _ : state)
    {
        touch->setTouchInfo(0, 30.0f, y);
        node->sgTouchBegan(touch, nullptr);
        y = y > 20.0f ? y - 5.0f : 100.0f;
        touch->setTouchInfo(0, 30.0f, y);
        node->sgTouchMoved(touch, nullptr);
        node->sgTouchEnded(touch, nullptr);
        node->tick(1.0f / 60.0f);
        node->draw();
        glFinish();
    }
    state.counters["redraws"] = node->getRedrawCount();
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);

    touch->release();
    node->release();
    texture->release();
    engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
    gui::resetWidgetSettings();
    gui::UIManager::sharedManager()->uninit();
}
BENCHMARK(BM_WidgetPanelTouchFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: the 500 images of the panel placed and drawn straight into a render layer each
// frame, with no widgets, touches or events.
void BM_PanelImagesDrawnDirectly(benchmark::State& state)
{
    if (!prepare(state))
    {
        return;
    }
    gui::CTexture* texture = makeTexture();
    auto* node = new gui::WidgetNode(); // for a layer with the node's camera
    std::vector<gui::Image*> images;
    for (int i = 0; i < kWidgets; ++i)
    {
        images.push_back(new gui::Image(texture, gui::Pixmap{0, 0, 4, 4}));
    }
    gui::RenderLayer* layer = node->getLayer();
    const gui::Block clip = {0.0f, 0.0f, kSide, kSide};
    float offset = 0.0f;
    for (auto _ : state)
    {
        offset = offset < 80.0f ? offset + 5.0f : 0.0f;
        layer->begin();
        for (int i = 0; i < kWidgets; ++i)
        {
            gui::Block block = cellBlock(i);
            block.y -= offset;
            images[static_cast<size_t>(i)]->setBlock(block);
            images[static_cast<size_t>(i)]->setClip(clip);
            images[static_cast<size_t>(i)]->drawTo(layer, nullptr);
        }
        layer->upload();
        layer->draw();
        glFinish();
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);

    for (gui::Image* image : images)
    {
        image->release();
    }
    node->release();
    texture->release();
    engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
    gui::resetWidgetSettings();
    gui::UIManager::sharedManager()->uninit();
}
BENCHMARK(BM_PanelImagesDrawnDirectly)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
