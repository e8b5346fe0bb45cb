/*
 * Feeds a table view its cells and writes down what the table reports back, so that a test can
 * compare whole event sequences. The table asks for the count, the sizes and the cells; the source
 * hands out a freed cell before it makes a new one, and the cell events go through one helper into
 * a shared log. Tests steer it by setting its public fields and then reloading the table.
 */
#pragma once

#include "extension/scroll_table/SGTableView.h"

#include <string>
#include <vector>

namespace engine2d_test
{

// A data source of `count` cells of 100 × `height` points (cell i may get its own height), and
// a delegate that logs "<event> <index>"; cells are dequeued when the table has free ones.
class RecordingTableSource : public engine2d::extension::SGTableViewDataSource,
                             public engine2d::extension::SGTableViewDelegate
{
public:
    engine2d::SGSize tableCellSizeForIndex(engine2d::extension::SGTableView* /*table*/,
                                           unsigned int index) override
    {
        // The list of heights may be shorter than count; rows beyond its end fall back to the
        // common height.
        return engine2d::SGSize(100, index < heights.size() ? heights[index] : height);
    }

    engine2d::extension::SGTableViewCell* tableCellAtIndex(engine2d::extension::SGTableView* table,
                                                           unsigned int /*index*/) override
    {
        // Null means no freed cell is waiting, so cellsMade counts distinct cells, not requests.
        // The index is left for the table to set.
        engine2d::extension::SGTableViewCell* cell = table->dequeueCell();
        if (cell == nullptr)
        {
            cell = engine2d::extension::SGTableViewCell::create();
            ++cellsMade;
        }
        return cell;
    }

    unsigned int numberOfCellsInTableView(engine2d::extension::SGTableView* /*table*/) override
    {
        return count;
    }

    // Scrolling stays out of the log, since it would mix into the exact event lists the tests
    // compare.
    void scrollViewDidScroll(engine2d::extension::SGScrollView* /*view*/) override
    {
    }

    void scrollViewDidZoom(engine2d::extension::SGScrollView* /*view*/) override
    {
        log.push_back("zoom");
    }

    void tableCellTouched(engine2d::extension::SGTableView* /*table*/,
                          engine2d::extension::SGTableViewCell* cell) override
    {
        record("touched", cell);
    }

    void tableCellHighlight(engine2d::extension::SGTableView* /*table*/,
                            engine2d::extension::SGTableViewCell* cell) override
    {
        record("highlight", cell);
    }

    void tableCellUnhighlight(engine2d::extension::SGTableView* /*table*/,
                              engine2d::extension::SGTableViewCell* cell) override
    {
        record("unhighlight", cell);
    }

    void tableCellWillRecycle(engine2d::extension::SGTableView* /*table*/,
                              engine2d::extension::SGTableViewCell* cell) override
    {
        if (logsRecycling)
        {
            record("recycle", cell);
        }
    }

    void record(const char* event, engine2d::extension::SGTableViewCell* cell)
    {
        log.push_back(std::string(event) + " " + std::to_string(cell->getIdx()));
    }

    unsigned int count = 0;
    float height = 20;
    std::vector<float> heights;
    int cellsMade = 0;
    // Off by default, as a drag can recycle cells and would add entries to the touch tests' logs.
    bool logsRecycling = false;
    std::vector<std::string> log;
};

} // namespace engine2d_test
