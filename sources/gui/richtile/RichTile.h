#pragma once

#include "gui/richtile/RichTileCellFrame.h"
#include "gui/widget/Widget.h"

#include <vector>

namespace gui
{

// A fixed grid of selectable cells, all of them existing at once. Each cell is a frame
// named "frameCell", a child of the tile, that the script fills; the tile grows downward
// with the number of cells in use. Slots count from 0; a slot is empty between cellInfo and
// setupCell, and the operations that walk the cells skip empty slots. Retains its cells'
// frames, so a script that takes one out of the tree leaves no dangling slot. Holds a script
// handler id, released when replaced or when the tile goes.
class RichTile : public Widget
{
public:
    ~RichTile() override;

    // Autoreleased.
    static RichTile* create();

    // Any touch picks the visible cell under it (the last in slot order) and is taken.
    bool onTouchBegan(const engine2d::SGPoint& point) override;
    void onTouchCancelled(const engine2d::SGPoint& point) override;

    // Stores rows and cols as given and the sizes in screen units (× the scale factor when
    // scaled, truncated), removes every cell and makes rows × cols empty slots. A grid of
    // more than kMaxCellSlots slots is refused, as are rows or cols below 1 for the slots
    // (none are made). Columns below 1 lay the cells out one per grid row.
    void cellInfo(int rows, int cols, int gapX, int gapY, int cellWidth, int cellHeight,
                  bool scaled);
    // Takes the handler (0 for none), removes the cells there are and puts a new cell in
    // every slot without calling the handler; the count becomes the number of slots.
    void setupCell(int handler);
    // Cells in use. Growing appends slots with new cells, handing each to the set-up handler
    // with its 1-based position; the cells beyond the count are hidden, the selection is
    // cleared and the height follows the grid rows in use. Negative counts, the current
    // count and counts above kMaxCellSlots change nothing.
    void setCount(int count);
    int getCount() const;
    int getRows() const;
    int getCols() const;
    // Null for a slot out of range or empty.
    RichTileCellFrame* getFrame(int slot) const;
    int getSlotCount() const;
    int getHandler() const;
    // -1 for none.
    int getSelectIdx() const;
    // A slot out of range clears the selection; fires no event.
    void setSelectIdx(int slot);

private:
    void createCell(int slot);
    void removeCells();
    int getColumnsForLayout() const;

    std::vector<engine2d::Retained<RichTileCellFrame>> m_cells;
    int m_rows = 0;
    int m_cols = 0;
    int m_gapX = 0;
    int m_gapY = 0;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_selected = -1;
    int m_count = 0;
    int m_handler = 0;
};

} // namespace gui
