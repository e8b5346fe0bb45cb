/*
 * Shows a long list through a scroll view while keeping nodes only for the cells in or near the
 * window. The data source gives the count and sizes, computeCellPositions turns them into running
 * sums, and updateContentSize sizes the container from those sums, so the positions must be
 * computed first. The base scroll view reports movement to scrollViewDidScroll, which maps the
 * window edges to indices, recycles cells outside them and asks the data source for missing ones.
 * The list m_cellsUsed, sorted by index, and the set m_indices describe the same cells and have to
 * change together.
 */
#include "extension/scroll_table/SGTableView.h"

#include "core/layers/create_initialised.h"
#include "core/touch/SGTouch.h"

namespace engine2d::extension
{

SGTableView::SGTableView() = default;

SGTableView::~SGTableView() = default;

// The initialiser runs while there is still no data source, so cellCount gives 0 and a scroll
// report in that time returns early. Positions come before the content size, which reads the last
// of them.
SGTableView* SGTableView::create(SGTableViewDataSource* dataSource, const SGSize& size,
                                 SGNode* container)
{
    SGTableView* table = createInitialised<SGTableView>(
        [&](SGTableView* view) { return view->initWithViewSize(size, container); });
    if (table == nullptr)
    {
        return nullptr;
    }
    table->setDataSource(dataSource);
    table->computeCellPositions();
    table->updateContentSize();
    return table;
}

bool SGTableView::initWithViewSize(const SGSize& size, SGNode* container)
{
    if (!SGScrollView::initWithViewSize(size, container))
    {
        return false;
    }
    m_cellsUsed.reset(SGArrayForObjectSorting::create());
    m_cellsFreed.reset(SGArrayForObjectSorting::create());
    m_indices.clear();
    m_verticalFillOrder = kSGTableViewFillBottomUp;
    setDirection(kSGScrollViewDirectionVertical);
    // The qualified call fills the scroll view's own delegate slot, which brings scroll reports to
    // this class. The table's setDelegate hides that function and stores a separate pointer for
    // the user's delegate.
    SGScrollView::setDelegate(this);
    return true;
}

SGTableViewDataSource* SGTableView::getDataSource() const
{
    return m_dataSource;
}

// Keeps a plain pointer without a reference, so the source has to live as long as the table uses
// it. Positions and cells of the former source stay until reloadData.
void SGTableView::setDataSource(SGTableViewDataSource* source)
{
    m_dataSource = source;
}

SGTableViewDelegate* SGTableView::getDelegate() const
{
    return m_tableDelegate;
}

void SGTableView::setDelegate(SGTableViewDelegate* delegate)
{
    m_tableDelegate = delegate;
}

void SGTableView::setVerticalFillOrder(int order)
{
    if (m_verticalFillOrder == order)
    {
        return;
    }
    m_verticalFillOrder = order;
    if (m_cellsUsed->count() > 0)
    {
        reloadData();
    }
}

int SGTableView::getVerticalFillOrder() const
{
    return m_verticalFillOrder;
}

// Asks the source afresh on each call, and a missing source counts as an empty table. Code that
// has seen a count above 0 can therefore use m_dataSource without a null test.
unsigned int SGTableView::cellCount()
{
    return m_dataSource != nullptr ? m_dataSource->numberOfCellsInTableView(this) : 0;
}

// The cast holds because useCell, the one place that inserts into this list, takes only table
// cells.
SGTableViewCell* SGTableView::usedCellAt(unsigned int position) const
{
    return static_cast<SGTableViewCell*>(m_cellsUsed->objectAtIndex(position));
}

void SGTableView::reloadData()
{
    // Forgetting the direction makes updateContentSize below move the offset back to the start of
    // the content.
    m_oldDirection = kSGScrollViewDirectionNone;
    // The used list is not shortened during the walk, so positions stay stable. Resetting a cell
    // spoils its sort id, which is why the whole list is replaced afterwards instead of being
    // searched cell by cell.
    for (unsigned int i = 0; i < m_cellsUsed->count(); ++i)
    {
        SGTableViewCell* cell = usedCellAt(i);
        if (m_tableDelegate != nullptr)
        {
            m_tableDelegate->tableCellWillRecycle(this, cell);
        }
        m_cellsFreed->addObject(cell);
        cell->reset();
        if (cell->getParent() == getContainer())
        {
            getContainer()->removeChild(cell, true);
        }
    }
    m_indices.clear();
    m_cellsUsed.reset(SGArrayForObjectSorting::create());
    computeCellPositions();
    updateContentSize();
    if (cellCount() > 0)
    {
        scrollViewDidScroll(this);
    }
}

// The set answers for an absent index without a search of the list, which is right only while both
// hold the same indices.
SGTableViewCell* SGTableView::cellAtIndex(unsigned int index)
{
    if (m_indices.count(index) == 0)
    {
        return nullptr;
    }
    return static_cast<SGTableViewCell*>(m_cellsUsed->objectByObjectID(index));
}

void SGTableView::updateCellAtIndex(unsigned int index)
{
    const unsigned int n = cellCount();
    // The zero test stands before n - 1, which would wrap to the largest unsigned value for an
    // empty table.
    if (index == kSGInvalidIndex || n == 0 || index > n - 1)
    {
        return;
    }
    // The old cell goes to the free list first, so the data source can get it back from
    // dequeueCell in the call that follows.
    if (SGTableViewCell* cell = cellAtIndex(index))
    {
        recycleCell(cell);
    }
    SGTableViewCell* cell = m_dataSource->tableCellAtIndex(this, index);
    // Without a cell the index stays out of m_indices, so the next scroll that covers it asks the
    // source again.
    if (cell == nullptr)
    {
        return;
    }
    // The index has to be set before useCell, which sorts and records the cell by it.
    placeCell(index, cell);
    useCell(cell);
}

void SGTableView::insertCellAtIndex(unsigned int index)
{
    const unsigned int n = cellCount();
    if (index == kSGInvalidIndex || n == 0 || index > n - 1)
    {
        return;
    }
    if (SGTableViewCell* cell = cellAtIndex(index))
    {
        // With cells 3, 4 and 5 in use and an insert at 4, from is 1: cell 5 becomes 6, then cell
        // 4 becomes 5, and the set ends as 3, 5, 6 before the new cell 4 joins.
        const unsigned int from = m_cellsUsed->indexByObjectID(cell);
        // From the end backwards, so no index is briefly held by two cells in the set.
        for (unsigned int i = m_cellsUsed->count(); i > from; --i)
        {
            SGTableViewCell* moved = usedCellAt(i - 1);
            // The old index must leave the set before placeCell overwrites it in the cell.
            m_indices.erase(moved->getIdx());
            placeCell(moved->getIdx() + 1, moved);
            m_indices.insert(moved->getIdx());
        }
    }
    if (SGTableViewCell* cell = m_dataSource->tableCellAtIndex(this, index))
    {
        placeCell(index, cell);
        useCell(cell);
    }
    computeCellPositions();
    updateContentSize();
}

void SGTableView::removeCellAtIndex(unsigned int index)
{
    const unsigned int n = cellCount();
    if (index == kSGInvalidIndex || n == 0 || index > n - 1)
    {
        return;
    }
    SGTableViewCell* cell = cellAtIndex(index);
    if (cell == nullptr)
    {
        return;
    }
    // Read before recycling, which takes the cell out of the list and clears the id it is found
    // by.
    const unsigned int from = m_cellsUsed->indexByObjectID(cell);
    recycleCell(cell);
    m_indices.erase(index);
    computeCellPositions();
    // Forwards this time, as the index below the first moved cell has just been freed. With 3, 4
    // and 5 in use and 4 removed, the list holds 3 and 5, from is 1, and cell 5 becomes 4.
    for (unsigned int i = from; i < m_cellsUsed->count(); ++i)
    {
        SGTableViewCell* moved = usedCellAt(i);
        m_indices.erase(moved->getIdx());
        placeCell(moved->getIdx() - 1, moved);
        m_indices.insert(moved->getIdx());
    }
}

// Recycling clears only the index, so a dequeued cell still carries its former contents and the
// data source has to fill it anew.
SGTableViewCell* SGTableView::dequeueCell()
{
    if (m_cellsFreed->count() == 0)
    {
        return nullptr;
    }
    auto* cell = static_cast<SGTableViewCell*>(m_cellsFreed->objectAtIndex(0));
    // The queue's reference goes to the autorelease pool.
    m_cellsFreed->removeObjectAtIndex(0, false);
    cell->autorelease();
    return cell;
}

void SGTableView::computeCellPositions()
{
    const unsigned int n = cellCount();
    // One entry more than there are cells: cell i spans entries i to i + 1, and the last entry is
    // the total length. Heights of 40, 60 and 50 give 0, 40, 100, 150.
    m_cellPositions.assign(n + 1, 0.0f);
    for (unsigned int i = 0; i < n; ++i)
    {
        const SGSize size = m_dataSource->tableCellSizeForIndex(this, i);
        m_cellPositions[i + 1] =
            m_cellPositions[i] +
            (getDirection() == kSGScrollViewDirectionHorizontal ? size.width : size.height);
    }
}

void SGTableView::updateContentSize()
{
    const unsigned int n = cellCount();
    SGSize size(0, 0);
    if (n > 0)
    {
        const float length = m_cellPositions[n];
        size = getDirection() == kSGScrollViewDirectionHorizontal
                   ? SGSize(length, getViewSize().height)
                   : SGSize(getViewSize().width, length);
    }
    // Goes before the offset change, because it also moves the scroll limits.
    setContentSize(size);
    // Later calls in the same direction leave the scroll position alone.
    if (m_oldDirection != getDirection())
    {
        if (getDirection() == kSGScrollViewDirectionHorizontal)
        {
            setContentOffset(SGPoint(0, 0));
        }
        else
        {
            setContentOffset(SGPoint(0, minContainerOffset().y));
        }
        m_oldDirection = getDirection();
    }
}

// Bottom-up, a cell starts at its running sum; top-down, it is measured from the container's top
// edge. In a container 150 high, a cell 60 high at position 40 gets y 40 bottom-up and 150 - 40 -
// 60 = 50 top-down. Horizontal tables ignore the fill order.
SGPoint SGTableView::cellOrigin(unsigned int index)
{
    if (getDirection() == kSGScrollViewDirectionHorizontal)
    {
        return SGPoint(m_cellPositions[index], 0);
    }
    SGPoint origin(0, m_cellPositions[index]);
    if (m_verticalFillOrder == kSGTableViewFillTopDown)
    {
        origin.y = getContainer()->getContentSize().height - m_cellPositions[index] -
                   m_dataSource->tableCellSizeForIndex(this, index).height;
    }
    return origin;
}

unsigned int SGTableView::cellIndexAt(SGPoint point)
{
    const long n = static_cast<long>(cellCount());
    // Signed bounds: with no cells the search must not start at an index below zero.
    if (n == 0 || static_cast<long>(m_cellPositions.size()) < n + 1)
    {
        return kSGInvalidIndex;
    }
    // Positions count from the first cell, which is at the top here, so y is turned round: in a
    // container 150 high, y 120 becomes 30.
    if (m_verticalFillOrder == kSGTableViewFillTopDown)
    {
        point.y = getContainer()->getContentSize().height - point.y;
    }
    const float c = getDirection() == kSGScrollViewDirectionHorizontal ? point.x : point.y;
    long low = 0;
    long high = n - 1;
    while (low <= high)
    {
        const long mid = low + (high - low) / 2;
        const float start = m_cellPositions[mid];
        const float end = m_cellPositions[mid + 1];
        // Both ends count, so a point on a shared border goes to whichever of the two cells the
        // search meets first.
        if (c >= start && c <= end)
        {
            return static_cast<unsigned int>(mid);
        }
        if (c < start)
        {
            high = mid - 1;
        }
        else
        {
            low = mid + 1;
        }
    }
    // A point before the first cell never raises low and gives cell 0; one past the last cell
    // leaves low at n and gives the invalid index. With positions 0, 40, 100, 150, a coordinate of
    // -10 gives 0 and 200 gives invalid.
    return low == 0 ? 0 : kSGInvalidIndex;
}

void SGTableView::scrollViewDidScroll(SGScrollView* /*view*/)
{
    const unsigned int n = cellCount();
    if (n == 0)
    {
        return;
    }
    if (m_tableDelegate != nullptr)
    {
        m_tableDelegate->scrollViewDidScroll(this);
    }
    const float scaleX = getContainer()->getScaleX();
    const float scaleY = getContainer()->getScaleY();
    const SGSize viewSize = getViewSize();
    // The content offset is the container's shift within the window, so its negative is the
    // window's corner in the container.
    SGPoint offset = getContentOffset() * -1.0f;
    // Top-down, the lowest visible index is at the window's upper edge, so that edge is looked up
    // first and the lower one after it. With ten rows of 50, a window 200 high and a content
    // offset of -300, the edges are y 500 and y 300, which give cells 0 and 4.
    if (m_verticalFillOrder == kSGTableViewFillTopDown)
    {
        offset.y += viewSize.height / scaleY;
    }
    unsigned int start = cellIndexAt(offset);
    if (start == kSGInvalidIndex)
    {
        start = n - 1;
    }
    if (m_verticalFillOrder == kSGTableViewFillTopDown)
    {
        offset.y -= viewSize.height / scaleY;
    }
    else
    {
        offset.y += viewSize.height / scaleY;
    }
    offset.x += viewSize.width / scaleX;
    unsigned int end = cellIndexAt(offset);
    if (end == kSGInvalidIndex)
    {
        end = n - 1;
    }

    // The list is sorted, so cells outside the range can only be at its two ends. Recycling comes
    // before the filling loop, which lets the data source reuse those cells in the same pass.
    while (m_cellsUsed->count() > 0 && usedCellAt(0)->getIdx() < start)
    {
        recycleCell(usedCellAt(0));
    }
    while (m_cellsUsed->count() > 0)
    {
        SGTableViewCell* last = usedCellAt(m_cellsUsed->count() - 1);
        if (last->getIdx() > n - 1 || last->getIdx() <= end)
        {
            break;
        }
        recycleCell(last);
    }
    for (unsigned int i = start; i <= end; ++i)
    {
        if (m_indices.count(i) == 0)
        {
            updateCellAtIndex(i);
        }
    }
}

void SGTableView::scrollViewDidZoom(SGScrollView* /*view*/)
{
}

// The delegate is told while the cell still has its index. Both the list removal and the set
// removal go by that index, so reset has to come after them.
void SGTableView::recycleCell(SGTableViewCell* cell)
{
    // Held: the used list may hold the last reference.
    Retained<SGTableViewCell> held(cell);
    if (m_tableDelegate != nullptr)
    {
        m_tableDelegate->tableCellWillRecycle(this, cell);
    }
    m_cellsFreed->addObject(cell);
    m_cellsUsed->removeByObjectID(cell);
    m_indices.erase(cell->getIdx());
    cell->reset();
    if (cell->getParent() == getContainer())
    {
        getContainer()->removeChild(cell, true);
    }
}

// A zero anchor makes the position the cell's lower left corner, as cellOrigin computes it. The
// set is left untouched, so callers that move a used cell update m_indices themselves.
void SGTableView::placeCell(unsigned int index, SGTableViewCell* cell)
{
    cell->setAnchorPoint(SGPoint(0, 0));
    cell->setPosition(cellOrigin(index));
    cell->setIdx(index);
}

void SGTableView::useCell(SGTableViewCell* cell)
{
    // A cell the data source returns while it is still in the container is not added a second
    // time.
    if (cell->getParent() != getContainer())
    {
        getContainer()->addChild(cell);
    }
    m_cellsUsed->insertByObjectID(cell);
    m_indices.insert(cell->getIdx());
}

unsigned int SGTableView::usedCellCount() const
{
    return m_cellsUsed->count();
}

unsigned int SGTableView::freeCellCount() const
{
    return m_cellsFreed->count();
}

void SGTableView::unregisterAllScriptHandler()
{
    // Relies on the event types being consecutive numbers from kTableViewScroll to
    // kNumberOfCellsInTableView.
    for (int type = kTableViewScroll; type <= kNumberOfCellsInTableView; ++type)
    {
        unregisterScriptHandler(type);
    }
}

void SGTableView::unhighlightTouchedCell()
{
    if (m_touchedCell != nullptr && m_tableDelegate != nullptr)
    {
        m_tableDelegate->tableCellUnhighlight(this, m_touchedCell);
    }
    m_touchedCell = nullptr;
}

bool SGTableView::sgTouchBegan(SGTouch* touch, SGEvent* event)
{
    if (!isVisible())
    {
        return false;
    }
    // The base call goes first, as the number of touches is tested after it. One finger highlights
    // the cell under it; a further finger takes the highlight away, so no tap follows.
    const bool isTaken = SGScrollView::sgTouchBegan(touch, event);
    if (touches()->count() == 1)
    {
        const unsigned int index = cellIndexAt(getContainer()->convertTouchToNodeSpace(touch));
        m_touchedCell = index == kSGInvalidIndex ? nullptr : cellAtIndex(index);
        if (m_touchedCell != nullptr && m_tableDelegate != nullptr)
        {
            m_tableDelegate->tableCellHighlight(this, m_touchedCell);
        }
    }
    else if (m_touchedCell != nullptr)
    {
        unhighlightTouchedCell();
    }
    return isTaken;
}

void SGTableView::sgTouchMoved(SGTouch* touch, SGEvent* event)
{
    SGScrollView::sgTouchMoved(touch, event);
    // Once the base class counts the touch as moved, it is a drag, and forgetting the cell keeps
    // the lift from being reported as a tap.
    if (m_touchedCell != nullptr && isTouchMoved())
    {
        unhighlightTouchedCell();
    }
}

void SGTableView::sgTouchEnded(SGTouch* touch, SGEvent* event)
{
    if (!isVisible())
    {
        return;
    }
    if (m_touchedCell != nullptr)
    {
        // The box is in the parent's coordinates, so its origin is converted to world space to
        // match the touch location. A tap counts only when the finger lifts inside the table,
        // which must have a parent here.
        SGRect box = boundingBox();
        box.origin = getParent()->convertToWorldSpace(box.origin);
        if (box.containsPoint(touch->getLocation()) && m_tableDelegate != nullptr)
        {
            m_tableDelegate->tableCellUnhighlight(this, m_touchedCell);
            m_tableDelegate->tableCellTouched(this, m_touchedCell);
        }
        m_touchedCell = nullptr;
    }
    SGScrollView::sgTouchEnded(touch, event);
}

void SGTableView::sgTouchCancelled(SGTouch* touch, SGEvent* event)
{
    SGScrollView::sgTouchCancelled(touch, event);
    if (m_touchedCell != nullptr)
    {
        unhighlightTouchedCell();
    }
}

} // namespace engine2d::extension
