#pragma once

#include "core/math/SGSize.h"
#include "extension/scroll_table/SGScrollViewDelegate.h"

namespace engine2d::extension
{

class SGTableView;
class SGTableViewCell;

// Where a table view gets its cells and their sizes.
class SGTableViewDataSource
{
public:
    virtual ~SGTableViewDataSource() = default;
    virtual SGSize tableCellSizeForIndex(SGTableView* table, unsigned int /*index*/)
    {
        return cellSizeForTable(table);
    }
    virtual SGSize cellSizeForTable(SGTableView* /*table*/)
    {
        return SGSize(0, 0);
    }
    // The cell for the index, from dequeueCell or new; null skips the index.
    virtual SGTableViewCell* tableCellAtIndex(SGTableView* table, unsigned int index) = 0;
    virtual unsigned int numberOfCellsInTableView(SGTableView* table) = 0;
};

// Told of cell highlights, taps and recycling, besides scrolling.
class SGTableViewDelegate : public SGScrollViewDelegate
{
public:
    virtual void tableCellTouched(SGTableView* table, SGTableViewCell* cell) = 0;
    virtual void tableCellHighlight(SGTableView* /*table*/, SGTableViewCell* /*cell*/)
    {
    }
    virtual void tableCellUnhighlight(SGTableView* /*table*/, SGTableViewCell* /*cell*/)
    {
    }
    virtual void tableCellWillRecycle(SGTableView* /*table*/, SGTableViewCell* /*cell*/)
    {
    }
};

} // namespace engine2d::extension
