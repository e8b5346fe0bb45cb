#include "extension/scroll_table/SGTableView.h"

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/layers/SGScene.h"
#include "support/headless_bench_gl.h"

#include <benchmark/benchmark.h>

using namespace engine2d;
using namespace engine2d::extension;

namespace
{

constexpr float kRowHeight = 30.0f;
constexpr float kStepPoints = 7.0f;

// Rows of one height; cells come from the free list when it has one. Counts the cells it made.
class RowSource : public SGTableViewDataSource
{
public:
    explicit RowSource(unsigned int rows) : m_rows(rows)
    {
    }

    SGSize tableCellSizeForIndex(SGTableView* /*table*/, unsigned int /*index*/) override
    {
        return SGSize(320, kRowHeight);
    }

    SGTableViewCell* tableCellAtIndex(SGTableView* table, unsigned int /*index*/) override
    {
        SGTableViewCell* cell = table->dequeueCell();
        if (cell == nullptr)
        {
            cell = SGTableViewCell::create();
            ++cellsMade;
        }
        return cell;
    }

    unsigned int numberOfCellsInTableView(SGTableView* /*table*/) override
    {
        return m_rows;
    }

    int cellsMade = 0;

private:
    unsigned int m_rows;
};

// A 320 × 480 table of `rows` rows, scrolled by a few points per frame and turning at the ends.
// The figure to read is the time per frame of 10,000 rows beside that of 20 rows (a window and
// a half), and the cells made, which stay at what one window needs.
void BM_TableViewScrolledPerFrame(benchmark::State& state)
{
    SGDirector* director = directorOnHeadlessView(320, 480);
    if (director == nullptr)
    {
        state.SkipWithError("no headless GL surface");
        return;
    }
    director->setProjection(kSGDirectorProjection2D);
    SGScene* scene = SGScene::create();
    director->runWithScene(scene);
    RowSource source(static_cast<unsigned int>(state.range(0)));
    SGTableView* table = SGTableView::create(&source, SGSize(320, 480));
    scene->addChild(table);
    table->reloadData();
    director->frameTick();

    const float lowest = table->minContainerOffset().y;
    float direction = 1.0f;
    for (auto _ : state)
    {
        const float y = table->getContentOffset().y;
        if (y + direction * kStepPoints > 0 || y + direction * kStepPoints < lowest)
        {
            direction = -direction;
        }
        table->setContentOffset(SGPoint(0, y + direction * kStepPoints));
        director->frameTick();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["cellsMade"] = source.cellsMade;
    state.counters["cellsInUse"] = table->usedCellCount();
    director->end();
    director->frameTick();
    SGAutoreleasePoolManager::purgeSharedManager();
}
BENCHMARK(BM_TableViewScrolledPerFrame)->Arg(20)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
