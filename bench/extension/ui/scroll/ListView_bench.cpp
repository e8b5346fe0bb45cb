#include "extension/ui/scroll/ListView.h"

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/layers/SGScene.h"
#include "extension/ui/base/TouchGroup.h"
#include "support/headless_bench_gl.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

using namespace engine2d;
using namespace engine2d::ui;

namespace
{

constexpr int kItems = 1000;
constexpr float kItemHeight = 30.0f;
constexpr float kStepPoints = 7.0f;

// An item: a small layout with a solid background, as list rows usually are.
Layout* makeItem(int index)
{
    Layout* item = Layout::create();
    item->setSize(SGSize(200, kItemHeight));
    item->setBackGroundColorType(LAYOUT_COLOR_SOLID);
    item->setBackGroundColor(sgColor3B{static_cast<uint8_t>(index % 256), 80, 160});
    return item;
}

// The content moves by a few points each frame, turning at the ends.
float nextStep(float position, float lowest, float& direction)
{
    if (position + direction * kStepPoints > 0 || position + direction * kStepPoints < lowest)
    {
        direction = -direction;
    }
    return direction * kStepPoints;
}

// Frames of a scene holding the widget, made by build; scroll moves it one step per frame.
template <typename Build, typename Scroll>
void runFrames(benchmark::State& state, Build build, Scroll scroll)
{
    SGDirector* director = directorOnHeadlessView(320, 480);
    if (director == nullptr)
    {
        state.SkipWithError("no headless GL surface");
        return;
    }
    director->setProjection(kSGDirectorProjection2D);
    SGScene* scene = SGScene::create();
    TouchGroup* group = TouchGroup::create();
    scene->addChild(group);
    director->runWithScene(scene);
    auto* widget = build();
    group->addWidget(widget);
    director->frameTick();
    for (auto _ : state)
    {
        scroll(widget);
        director->frameTick();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations());
    director->end();
    director->frameTick();
    SGAutoreleasePoolManager::purgeSharedManager();
}

// A list view of 1,000 items scrolled by dragging, one move per frame.
void BM_ListViewScrolledPerFrame(benchmark::State& state)
{
    float direction = -1.0f;
    runFrames(
        state,
        []
        {
            ListView* list = ListView::create();
            list->setSize(SGSize(320, 480));
            for (int i = 0; i < kItems; ++i)
            {
                list->pushBackCustomItem(makeItem(i));
            }
            return list;
        },
        [&direction](ListView* list)
        {
            const float position = list->getInnerContainer()->getPosition().y;
            const float lowest = 480.0f - list->getInnerContainerSize().height;
            list->scrollContainerBy(0, nextStep(position, lowest, direction));
        });
    state.SetLabel("frames per second = items_per_second");
}
BENCHMARK(BM_ListViewScrolledPerFrame)->Unit(benchmark::kMillisecond);

// Baseline: the same 1,000 items placed once in a plain layout that moves per frame, so the
// figure above shows what the list view adds to drawing the rows.
void BM_PlainLayoutMovedPerFrame(benchmark::State& state)
{
    float direction = -1.0f;
    runFrames(
        state,
        []
        {
            Layout* layout = Layout::create();
            layout->setSize(SGSize(320, kItems * kItemHeight));
            for (int i = 0; i < kItems; ++i)
            {
                Layout* item = makeItem(i);
                item->setPosition(SGPoint(60, static_cast<float>(i) * kItemHeight));
                layout->addChild(item);
            }
            return layout;
        },
        [&direction](Layout* layout)
        {
            const float position = layout->getPosition().y;
            const float lowest = 480.0f - layout->getSize().height;
            layout->setPosition(SGPoint(0, position + nextStep(position, lowest, direction)));
        });
    state.SetLabel("frames per second = items_per_second (baseline)");
}
BENCHMARK(BM_PlainLayoutMovedPerFrame)->Unit(benchmark::kMillisecond);

} // namespace
