/*
 * Shows a long run of counted items through a small set of reused cells. cellInfo works out the
 * geometry and leaves empty slots, setupCell fills them with frames, and setMaxCount sets the
 * scroll range. Slot s of m_cells stands for item m_firstLine * m_cellsPerLine + s, so scrolling
 * must rotate m_cells and move m_firstLine together. fireUpdates then lets listeners refill cells
 * before layout places them; those listeners run inside the call and may change the list.
 */
#include "gui/richlist/RichList.h"

#include "core/log/SGLog.h"
#include "gui/manager/ui_settings.h"
#include "gui/richlist/RichListCellFrame.h"
#include "gui/richtile/cell_setup.h"
#include "gui/scroll/Scroll.h"

#include <algorithm>
#include <climits>

namespace gui
{

namespace
{

// Scroll lengths of very long lists stop at the largest int.
int clampToInt(long long value)
{
    return static_cast<int>(std::min<long long>(value, INT_MAX));
}

} // namespace

RichList* RichList::create()
{
    auto* list = new RichList();
    list->autorelease();
    return list;
}

// The first frame stands for them all, since cellInfo empties the slots together and setupCell
// fills them in one pass. The two counts must be positive because other methods divide by them.
bool RichList::isReady() const
{
    return m_cellsPerLine > 0 && m_linePitch > 0 && !m_cells.empty() && m_cells.front().frame &&
           getScrollBar() != nullptr;
}

bool RichList::isVertical() const
{
    return m_isVertical;
}

int RichList::getFirstItem() const
{
    return m_firstLine * m_cellsPerLine;
}

void RichList::cellInfo(int gapX, int gapY, int cellWidth, int cellHeight, bool scaled)
{
    if (getScrollBar() == nullptr)
    {
        engine2d::SGLogError("rich list %s: cellInfo needs a scroll bar first", m_name.c_str());
        return;
    }
    const float factor = scaled ? getScaleFactor() : 1.0f;
    const auto scale = [factor](int value)
    { return static_cast<int>(static_cast<float>(value) * factor); };
    // Gap and cell are truncated separately, as layout adds them up again from the stored fields:
    // at factor 1.5, a gap of 3 and a width of 25 give 4 + 37 = 41.
    const int pitchX = scale(gapX) + scale(cellWidth);
    const int pitchY = scale(gapY) + scale(cellHeight);
    if (pitchX <= 0 || pitchY <= 0)
    {
        engine2d::SGLogError("rich list %s: cells of pitch %d x %d do not tile", m_name.c_str(),
                              pitchX, pitchY);
        return;
    }
    // Counted in floating point and checked before the conversion: a huge widget must not
    // overflow the counts.
    const float fitRows = m_screenSize.height / static_cast<float>(pitchY) + 0.9f;
    const float fitCols = m_screenSize.width / static_cast<float>(pitchX) + 0.9f;
    if (fitRows * fitCols + std::max(fitRows, fitCols) > static_cast<float>(kMaxCellSlots))
    {
        engine2d::SGLogError("rich list %s: %.0f x %.0f visible cells are more than %d",
                              m_name.c_str(), fitRows, fitCols, kMaxCellSlots);
        return;
    }
    // The 0.9 added above rounds up once more than a tenth of a cell is left over: height 320 at
    // pitch 100 gives 4.1, so 4 rows, but 305 gives 3.95, so 3.
    const auto rows = static_cast<int>(fitRows);
    const auto cols = static_cast<int>(fitCols);
    const bool isVertical = !getScrollBar()->isHorizontal();
    const int perLine = isVertical ? cols : rows;
    m_gapX = scale(gapX);
    m_gapY = scale(gapY);
    m_cellWidth = scale(cellWidth);
    m_cellHeight = scale(cellHeight);
    m_visibleRows = rows;
    m_visibleCols = cols;
    m_isVertical = isVertical;
    m_visibleCells = rows * cols;
    m_cellsPerLine = perLine;
    m_visibleLines = isVertical ? rows : cols;
    m_linePitch = isVertical ? pitchY : pitchX;
    m_viewExtent = static_cast<int>(isVertical ? m_screenSize.height : m_screenSize.width);
    getScrollBar()->setViewLength(m_viewExtent);
    removeCells();
    // Without frames isReady is false until setupCell runs. A vertical list of 3 rows and 4
    // columns gets 12 + 4 = 16 slots.
    m_cells.assign(static_cast<size_t>(m_visibleCells + m_cellsPerLine), Cell());
}

void RichList::removeCells()
{
    std::vector<Cell> cells;
    // Swapped out first, so m_cells is already empty and the list not ready while the widgets
    // leave the tree; the local vector holds the frames until the loop is done.
    cells.swap(m_cells);
    for (const Cell& cell : cells)
    {
        removeWidget(cell.frame.get());
    }
}

void RichList::setupCell()
{
    if (m_cells.empty())
    {
        engine2d::SGLogError("rich list %s: setupCell before a usable cellInfo", m_name.c_str());
        return;
    }
    // Cells of an earlier set-up leave the tree, so they are neither drawn nor touched.
    const size_t slots = m_cells.size();
    removeCells();
    m_cells.assign(slots, Cell());
    for (size_t slot = 0; slot < slots; ++slot)
    {
        RichListCellFrame* frame = RichListCellFrame::create();
        frame->setSkin(m_skin.get());
        frame->setSize(
            engine2d::SGSize(static_cast<float>(m_cellWidth), static_cast<float>(m_cellHeight)),
            false);
        frame->setName("frameCell");
        addWidget(frame);
        m_cells[slot].frame.reset(frame);
        m_cells[slot].number = static_cast<int>(slot) + 1;
    }
    setMaxCount(0);
}

void RichList::fireNow(int eventId)
{
    Event event;
    event.type = eventId;
    event.origin = this;
    event.target = this;
    dispatchEvent(this, event);
}

void RichList::fireUpdates(int firstSlot, int maxSlots)
{
    // A listener may drop the script's last reference to the list or change it: re-read
    // everything on each step.
    engine2d::Retained<RichList> keep(this);
    for (int slot = firstSlot, done = 0; done < maxSlots && slot < static_cast<int>(m_cells.size());
         ++slot, ++done)
    {
        const int item = getFirstItem() + slot;
        if (item >= m_itemCount)
        {
            break;
        }
        // Stored before the event goes out, so a listener can ask getUpdateItem and getUpdateCell
        // which cell to fill.
        m_lastUpdateItem = item + 1;
        m_lastUpdateCell = m_cells[static_cast<size_t>(slot)].number;
        fireNow(EVENT_RICHLIST_CELLUPDATE);
    }
}

void RichList::setScrollOffset(int offset)
{
    if (getScrollBar() != nullptr)
    {
        getScrollBar()->setOffset(offset);
    }
}

void RichList::setMaxCount(int count)
{
    if (m_itemCount < 0 || !isReady())
    {
        return;
    }
    m_itemCount = count;
    // Rounds up to whole lines without adding to count, which could overflow: 10 items at 3 per
    // line give 9 / 3 + 1 = 4.
    const int total = count <= 0 ? 0 : (count - 1) / m_cellsPerLine + 1;
    long long content = static_cast<long long>(total) * m_linePitch;
    if (m_viewExtent < content)
    {
        if (total < m_totalLines && total - m_firstLine - 1 < m_visibleLines)
        {
            m_firstLine = total - m_visibleLines;
            m_lineOffset = 0;
            setScrollOffset(
                clampToInt(static_cast<long long>(m_linePitch) * (total - m_visibleLines)));
        }
        fireUpdates(0, static_cast<int>(m_cells.size()));
    }
    else
    {
        m_firstLine = 0;
        m_lineOffset = 0;
        fireUpdates(0, count);
        setScrollOffset(0);
        content = m_viewExtent;
    }
    if (getScrollBar() != nullptr)
    {
        getScrollBar()->setContentLength(clampToInt(content));
    }
    m_totalLines = total;
    layout();
}

int RichList::getMaxCount() const
{
    return m_itemCount;
}

void RichList::insert(int item)
{
    if (item >= 0 && item <= m_itemCount)
    {
        setMaxCount(m_itemCount + 1);
    }
}

void RichList::remove(int item)
{
    if (item >= 0 && item < m_itemCount)
    {
        setMaxCount(m_itemCount - 1);
    }
}

void RichList::pushBack()
{
    if (m_itemCount >= 0 && m_itemCount < INT_MAX)
    {
        setMaxCount(m_itemCount + 1);
    }
}

void RichList::popBack()
{
    if (m_itemCount > 0)
    {
        setMaxCount(m_itemCount - 1);
    }
}

void RichList::layout()
{
    if (!isReady())
    {
        return;
    }
    const int slots = static_cast<int>(m_cells.size());
    const int inUse = std::min(m_itemCount - getFirstItem(), slots);
    const int pitchX = m_gapX + m_cellWidth;
    const int pitchY = m_gapY + m_cellHeight;
    for (int slot = 0; slot < slots; ++slot)
    {
        RichListCellFrame* frame = m_cells[static_cast<size_t>(slot)].frame.get();
        if (frame == nullptr)
        {
            continue;
        }
        if (slot >= inUse)
        {
            frame->setVisible(false);
            continue;
        }
        const int line = slot / m_cellsPerLine;
        const int place = slot % m_cellsPerLine;
        const int x = m_isVertical ? place * pitchX : line * pitchX - m_lineOffset;
        const int y = m_isVertical ? line * pitchY - m_lineOffset : place * pitchY;
        frame->setPosition(engine2d::SGPoint(static_cast<float>(x), static_cast<float>(y)), false);
        frame->setVisible(true);
    }
}

void RichList::onScrollV(int offset)
{
    scrollTo(offset);
}

void RichList::onScrollH(int offset)
{
    scrollTo(offset);
}

void RichList::scrollTo(int offset)
{
    if (!isReady())
    {
        return;
    }
    engine2d::Retained<RichList> keep(this);
    offset = std::max(offset, 0);
    const int line = offset / m_linePitch;
    m_lineOffset = offset % m_linePitch;
    const auto perLine = static_cast<std::ptrdiff_t>(m_cellsPerLine);
    // One line at a time, so each recycled line reports the items it now shows. A listener
    // may change the list under the loop: stop when it is no longer usable.
    while (m_firstLine != line && isReady())
    {
        if (line < m_firstLine)
        {
            // Scrolling back: the last line of cells becomes the first, and m_firstLine drops
            // before the updates so that slot 0 names the right item.
            std::rotate(m_cells.begin(), m_cells.end() - perLine, m_cells.end());
            --m_firstLine;
            fireUpdates(0, m_cellsPerLine);
        }
        else
        {
            // Scrolling on: the first line of cells goes to the end, which starts at slot
            // m_visibleCells because the slots are the visible cells plus one line.
            std::rotate(m_cells.begin(), m_cells.begin() + perLine, m_cells.end());
            ++m_firstLine;
            fireUpdates(m_visibleCells, m_cellsPerLine);
        }
    }
    layout();
}

void RichList::scrollToBegin()
{
    if (!isReady())
    {
        return;
    }
    // Jumps without rotating: the cells keep their slots, and those with items are all updated.
    // The bar is told last, when the list already stands at that offset.
    m_firstLine = 0;
    m_lineOffset = 0;
    fireUpdates(0, static_cast<int>(m_cells.size()));
    layout();
    setScrollOffset(0);
}

void RichList::scrollToEnd()
{
    if (!isReady())
    {
        return;
    }
    const int end = std::max(getScrollBar()->getContentLength() - getScrollBar()->getViewLength(), 0);
    m_firstLine = end / m_linePitch;
    m_lineOffset = end % m_linePitch;
    fireUpdates(0, static_cast<int>(m_cells.size()));
    layout();
    setScrollOffset(end);
}

int RichList::getCount() const
{
    return static_cast<int>(m_cells.size());
}

RichListCellFrame* RichList::getFrame(int slot) const
{
    if (slot < 0 || slot >= static_cast<int>(m_cells.size()))
    {
        return nullptr;
    }
    return m_cells[static_cast<size_t>(slot)].frame.get();
}

int RichList::getRows() const
{
    return m_visibleRows;
}

int RichList::getCols() const
{
    return m_visibleCols;
}

int RichList::getSelectIdx() const
{
    return m_selected < 0 ? -1 : getFirstItem() + m_selected;
}

void RichList::selectSlot(int slot)
{
    if (slot < 0 || slot >= static_cast<int>(m_cells.size()))
    {
        slot = -1;
    }
    for (size_t i = 0; i < m_cells.size(); ++i)
    {
        if (m_cells[i].frame)
        {
            m_cells[i].frame->setChecked(static_cast<int>(i) == slot);
        }
    }
    if (slot == m_selected)
    {
        return;
    }
    // Stored before the event, so a listener reading getSelectIdx gets the new item.
    m_selected = slot;
    engine2d::Retained<RichList> keep(this);
    fireNow(EVENT_RICHLIST_SELECTIDX_CHANGED);
}

void RichList::setSelectIdx(int item)
{
    if (!isReady())
    {
        return;
    }
    // An item outside the slots clears the selection, as selectSlot turns its slot into -1: with
    // first item 6, item 4 gives -2.
    selectSlot(item < 0 ? -1 : item - getFirstItem());
}

bool RichList::onTouchBegan(const engine2d::SGPoint& point)
{
    if (!isReady())
    {
        return true;
    }
    int found = -1;
    for (size_t i = 0; i < m_cells.size() && found < 0; ++i)
    {
        RichListCellFrame* frame = m_cells[i].frame.get();
        // A hidden cell may still lie under the touch at an old position, so it is skipped. A
        // touch that meets no cell clears the selection.
        if (frame->getVisible() && frame->hitTest(point))
        {
            found = static_cast<int>(i);
        }
    }
    selectSlot(found);
    return true;
}

void RichList::onTouchCancelled(const engine2d::SGPoint&)
{
    if (isReady())
    {
        selectSlot(-1);
    }
}

int RichList::idx2CellIdx(int item) const
{
    const int slot = item - getFirstItem();
    if (item < 0 || item >= m_itemCount || slot < 0 || slot >= static_cast<int>(m_cells.size()))
    {
        return 0;
    }
    // The number travels with its cell through the rotations: with 4 slots and one cell per line,
    // scrolling on by one line leaves the order 2, 3, 4, 1, so item 4 in slot 3 answers 1.
    return m_cells[static_cast<size_t>(slot)].number;
}

int RichList::getUpdateItem() const
{
    return m_lastUpdateItem;
}

int RichList::getUpdateCell() const
{
    return m_lastUpdateCell;
}

int RichList::getFirstLine() const
{
    return m_firstLine;
}

int RichList::getLineOffset() const
{
    return m_lineOffset;
}

} // namespace gui
