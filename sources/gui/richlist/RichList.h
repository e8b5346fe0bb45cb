#pragma once

#include "gui/richlist/RichListCellFrame.h"
#include "gui/widget/Widget.h"

#include <vector>

namespace gui
{

// A scrolling grid of items of which only the cells that fit in the view, plus one spare
// line, exist. Items are not stored, only counted: when the view scrolls by a line, the line
// of cells that left it moves to the other end and the list fires EVENT_RICHLIST_CELLUPDATE
// (at once, with itself as origin and target) for each cell that now shows another item;
// getUpdateIdx tells which. A touch selects a cell and fires EVENT_RICHLIST_SELECTIDX_CHANGED.
// The scroll bar (enableVScroll or enableHScroll before cellInfo) sets the direction.
// Slots, items and lines count from 0; cell numbers from 1. Until setupCell has filled the
// slots of a usable geometry, counts, scrolling, selection and touches change nothing.
class RichList : public Widget
{
public:
    // Autoreleased.
    static RichList* create();

    // Selects the first visible cell under the touch; every touch is taken.
    bool onTouchBegan(const engine2d::SGPoint& point) override;
    void onTouchCancelled(const engine2d::SGPoint& point) override;
    // The scroll bar's offset in screen units.
    void onScrollV(int offset) override;
    void onScrollH(int offset) override;

    // The grid in screen units (× the scale factor when scaled, truncated): how many cells
    // fit the widget, the scroll bar's view length, and empty slots for the visible cells
    // and a spare line. Removes the cells there are. Nothing without a scroll bar, or for
    // sizes whose line pitch is not positive or that need more than kMaxCellSlots slots.
    void cellInfo(int gapX, int gapY, int cellWidth, int cellHeight, bool scaled);
    // A new cell in every slot (the cells there are leave the tree), then an item count of 0.
    void setupCell();
    // The number of items: the scroll range follows it and the cells in use are updated.
    // Once negative, the count no longer changes.
    void setMaxCount(int count);
    int getMaxCount() const;
    // Add or remove one item (index 0 to count for insert, below count for remove); only
    // the count changes.
    void insert(int item);
    void remove(int item);
    void pushBack();
    void popBack();
    // The number of slots.
    int getCount() const;
    // Null for a slot out of range or empty.
    RichListCellFrame* getFrame(int slot) const;
    int getRows() const;
    int getCols() const;
    // The item of the selected slot, -1 for none.
    int getSelectIdx() const;
    // A negative item clears the selection; otherwise selects the slot that shows or would
    // show the item, firing the selection event when the slot changes.
    void setSelectIdx(int item);
    // The cell number of the cell showing the item, 0 when none does.
    int idx2CellIdx(int item) const;
    // The 1-based item and the cell number of the last cell update.
    int getUpdateItem() const;
    int getUpdateCell() const;
    void scrollToBegin();
    void scrollToEnd();

    int getFirstLine() const;
    int getLineOffset() const;

private:
    // A slot's occupant: its frame, retained so that a script taking it out of the tree
    // leaves no dangling slot, and its cell number, fixed when made.
    struct Cell
    {
        engine2d::Retained<RichListCellFrame> frame;
        int number = 0;
    };

    bool isReady() const;
    bool isVertical() const;
    int getFirstItem() const;
    void removeCells();
    // Delivers the event to the list's receivers at once, the list as origin and target.
    void fireNow(int eventId);
    // Cell updates for up to maxSlots slots from firstSlot, stopping at the first slot past
    // the items.
    void fireUpdates(int firstSlot, int maxSlots);
    void layout();
    void scrollTo(int offset);
    void selectSlot(int slot);
    void setScrollOffset(int offset);

    std::vector<Cell> m_cells;
    int m_visibleRows = 0;
    int m_visibleCols = 0;
    int m_gapX = 0;
    int m_gapY = 0;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_visibleCells = 0;
    int m_cellsPerLine = 0;
    int m_visibleLines = 0;
    int m_linePitch = 0;
    int m_selected = -1;
    int m_itemCount = 0;
    int m_totalLines = 0;
    int m_firstLine = 0;
    int m_lineOffset = 0;
    int m_viewExtent = 0;
    int m_lastUpdateItem = 0;
    int m_lastUpdateCell = 0;
    bool m_isVertical = true;
};

} // namespace gui
