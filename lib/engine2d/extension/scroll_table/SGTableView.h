#pragma once

#include "extension/scroll_table/SGArrayForObjectSorting.h"
#include "extension/scroll_table/SGScrollView.h"
#include "extension/scroll_table/SGTableViewCell.h"
#include "extension/scroll_table/SGTableViewDataSource.h"

#include <set>
#include <vector>

namespace engine2d::extension
{

enum SGTableViewVerticalFillOrder
{
    kSGTableViewFillTopDown = 0,
    kSGTableViewFillBottomUp = 1,
};

// A scroll view showing a list of cells of which only the visible ones exist as nodes: cells
// scrolled out are recycled into a free list the data source takes them from again.
class SGTableView : public SGScrollView, public SGScrollViewDelegate
{
public:
    // Script event types.
    enum
    {
        kTableViewScroll = 0,
        kTableViewZoom = 1,
        kTableCellTouched = 2,
        kTableCellHighLight = 3,
        kTableCellUnhighLight = 4,
        kTableCellWillRecycle = 5,
        kTableCellSizeForIndex = 6,
        kTableCellSizeAtIndex = 7,
        kNumberOfCellsInTableView = 8,
    };

    SGTableView();
    ~SGTableView() override;

    // Autoreleased, with its cells laid out; null when the initialiser fails.
    static SGTableView* create(SGTableViewDataSource* dataSource, const SGSize& size,
                               SGNode* container = nullptr);

    bool initWithViewSize(const SGSize& size, SGNode* container = nullptr);
    // Whether the table's initWithViewSize has run; a view made by the default constructor has
    // no cell lists yet, nor has one that only the scroll view's init set up.
    bool isInitialised() const { return m_cellsUsed.get() != nullptr; }

    SGTableViewDataSource* getDataSource() const;
    void setDataSource(SGTableViewDataSource* source);
    SGTableViewDelegate* getDelegate() const;
    void setDelegate(SGTableViewDelegate* delegate);
    // A change reloads when cells are in use.
    void setVerticalFillOrder(int order);
    int getVerticalFillOrder() const;

    // Out-of-range indices are ignored.
    void updateCellAtIndex(unsigned int index);
    void insertCellAtIndex(unsigned int index);
    void removeCellAtIndex(unsigned int index);
    void reloadData();
    // A free cell, autoreleased; null when none.
    SGTableViewCell* dequeueCell();
    // The cell in use at the index; null when none.
    SGTableViewCell* cellAtIndex(unsigned int index);

    void scrollViewDidScroll(SGScrollView* view) override;
    void scrollViewDidZoom(SGScrollView* view) override;

    bool sgTouchBegan(SGTouch* touch, SGEvent* event) override;
    void sgTouchMoved(SGTouch* touch, SGEvent* event) override;
    void sgTouchEnded(SGTouch* touch, SGEvent* event) override;
    void sgTouchCancelled(SGTouch* touch, SGEvent* event) override;

    // Forgets the script handlers of every table event type.
    void unregisterAllScriptHandler();

    // Sizes the container from the cell positions; the first call after a direction change
    // shows the start of the content.
    void updateContentSize();

    // The cells in use and the free ones, for inspection.
    unsigned int usedCellCount() const;
    unsigned int freeCellCount() const;

private:
    unsigned int cellCount();
    SGPoint cellOrigin(unsigned int index);
    // kSGInvalidIndex when the point is past the cells or there are none.
    unsigned int cellIndexAt(SGPoint point);
    void computeCellPositions();
    void recycleCell(SGTableViewCell* cell);
    void placeCell(unsigned int index, SGTableViewCell* cell);
    void useCell(SGTableViewCell* cell);
    SGTableViewCell* usedCellAt(unsigned int position) const;
    void unhighlightTouchedCell();

    SGTableViewCell* m_touchedCell = nullptr;
    int m_verticalFillOrder = kSGTableViewFillBottomUp;
    std::set<unsigned int> m_indices;
    std::vector<float> m_cellPositions;
    Retained<SGArrayForObjectSorting> m_cellsUsed;
    Retained<SGArrayForObjectSorting> m_cellsFreed;
    SGTableViewDataSource* m_dataSource = nullptr;
    SGTableViewDelegate* m_tableDelegate = nullptr;
    int m_oldDirection = kSGScrollViewDirectionNone;
};

} // namespace engine2d::extension
