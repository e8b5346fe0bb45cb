/*
 * Runs a layer that turns one touch at a time into highlighting and activating menu items, and
 * positions its children in a line or a grid. A touch that starts on a usable item moves the state
 * from waiting to tracking, moves shift the highlight, and an end or a cancel brings the state
 * back to waiting. The selected item is held as a plain pointer, which removeChild clears. The
 * layouts work in child order and place items relative to the menu's origin, which initialisation
 * puts at the window centre.
 */
#include "core/menu_nodes/SGMenu.h"

#include "core/base/Retained.h"
#include "core/base/SGArray.h"
#include "core/base/SGInteger.h"
#include "core/director/SGDirector.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "core/menu_nodes/SGMenuItem.h"
#include "core/touch/SGTouch.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <vector>

namespace engine2d
{

namespace
{

// Used only by the two alignments that take no padding; the grid layouts have their own fixed
// spacing.
constexpr float kDefaultPadding = 5.0f;

// The children as nodes, in child order.
std::vector<SGNode*> childNodes(SGNode* parent)
{
    // A separate list of unretained pointers: it stays valid only while the menu keeps these
    // children.
    std::vector<SGNode*> nodes;
    SGArray* children = parent->getChildren();
    if (children == nullptr)
    {
        return nodes;
    }
    for (unsigned int i = 0; i < children->count(); ++i)
    {
        if (auto* node = dynamic_cast<SGNode*>(children->objectAtIndex(i)))
        {
            nodes.push_back(node);
        }
    }
    return nodes;
}

// The layout counts; an entry that is not an integer counts 0.
std::vector<unsigned int> readCounts(SGArray* counts)
{
    std::vector<unsigned int> values;
    // A null array gives no counts, and the grid layouts then log an error and move nothing.
    if (counts == nullptr)
    {
        return values;
    }
    for (unsigned int i = 0; i < counts->count(); ++i)
    {
        auto* value = dynamic_cast<SGInteger*>(counts->objectAtIndex(i));
        values.push_back(value != nullptr ? static_cast<unsigned int>(value->getValue()) : 0u);
    }
    return values;
}

// The larger of the two as an unsigned size; a NaN size keeps the current one.
unsigned int largerSize(unsigned int current, float size)
{
    if (std::isnan(size))
    {
        return current;
    }
    // The cast drops the fraction: a current 20 and a size of 30.7 give 30. Since current is at
    // least 0, a negative size never reaches the cast.
    return static_cast<unsigned int>(std::max(static_cast<float>(current), size));
}

SGSize windowSize()
{
    SGDirector* director = SGDirector::currentDirector();
    return director != nullptr ? director->getWinSize() : SGSize();
}

} // namespace

SGMenu::SGMenu() = default;

SGMenu::~SGMenu() = default;

SGMenu* SGMenu::create()
{
    return createWithItems(nullptr);
}

SGMenu* SGMenu::createWithItems(SGMenuItem* item, ...)
{
    SGArray* items = nullptr;
    // A null first item is no failure: items stays null and the menu is created empty.
    if (item != nullptr)
    {
        items = SGArray::createWithObject(item);
        va_list args;
        va_start(args, item);
        // Reading stops at the first null pointer, so the argument list must end with one; without
        // it va_arg would read past the arguments.
        while (SGMenuItem* next = va_arg(args, SGMenuItem*))
        {
            items->addObject(next);
        }
        va_end(args);
    }
    return createWithArray(items);
}

SGMenu* SGMenu::createWithItem(SGMenuItem* item)
{
    return createWithItems(item, nullptr);
}

SGMenu* SGMenu::createWithArray(SGArray* items)
{
    return createInitialised<SGMenu>([&](SGMenu* menu) { return menu->initWithArray(items); });
}

bool SGMenu::init()
{
    return initWithArray(nullptr);
}

bool SGMenu::initWithArray(SGArray* items)
{
    if (!SGLayer::init())
    {
        return false;
    }
    setTouchMode(kSGTouchesOneByOne);
    setTouchEnabled(true);
    // Off until sgTouchBegan finds an item under a touch, so that touches beside the items are not
    // taken from others.
    setTouchSwallowEnabled(false);
    m_isEnabled = true;
    const SGSize size = windowSize();
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(SGPoint(0.5f, 0.5f));
    setContentSize(size);
    // Puts the menu's origin at the window centre. The alignment methods depend on this, as they
    // spread the items around (0, 0).
    setPosition(SGPoint(size.width / 2, size.height / 2));
    if (items != nullptr)
    {
        for (unsigned int i = 0; i < items->count(); ++i)
        {
            // Arrays from scripts may hold anything: only menu items become children.
            auto* item = dynamic_cast<SGMenuItem*>(items->objectAtIndex(i));
            if (item == nullptr)
            {
                SGLogWarning("menu: element %u of the items is no menu item; left out", i + 1);
                continue;
            }
            // The array index is passed on even when entries were left out: with a foreign object
            // in the middle of three, the two items get 0 and 2, still in array order.
            addChild(item, static_cast<int>(i));
        }
    }
    m_selectedItem = nullptr;
    m_state = kSGMenuStateWaiting;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void SGMenu::removeChild(SGNode* child, bool cleanup)
{
    // Cleared before the base class lets go of the child, which may destroy it. The state is left
    // alone: if a touch is being tracked, its later move or end simply finds no selection.
    if (child != nullptr && child == m_selectedItem)
    {
        m_selectedItem = nullptr;
    }
    SGLayer::removeChild(child, cleanup);
}

void SGMenu::onExit()
{
    // Leaving in mid-touch has to undo the highlight and the state here, because the end of that
    // touch may never arrive; a state stuck at tracking would make sgTouchBegan refuse every later
    // touch.
    if (m_state == kSGMenuStateTrackingTouch)
    {
        if (m_selectedItem != nullptr)
        {
            m_selectedItem->unselected();
            m_selectedItem = nullptr;
        }
        m_state = kSGMenuStateWaiting;
    }
    SGLayer::onExit();
}

bool SGMenu::sgTouchBegan(SGTouch* touch, SGEvent* event)
{
    // The swallow flag tells the scene whether the menu took the touch.
    if (m_state != kSGMenuStateWaiting || !isVisible() || !m_isEnabled)
    {
        // The flag may still be on from an earlier touch that was taken, so each refusal turns it
        // off.
        setTouchSwallowEnabled(false);
        return false;
    }
    // The menu's own isVisible was tested above; a hidden ancestor hides the menu as well, so the
    // whole parent chain is checked.
    for (SGNode* ancestor = getParent(); ancestor != nullptr; ancestor = ancestor->getParent())
    {
        if (!ancestor->isVisible())
        {
            setTouchSwallowEnabled(false);
            return false;
        }
    }
    m_selectedItem = itemForTouch(touch);
    if (m_selectedItem == nullptr)
    {
        setTouchSwallowEnabled(false);
        return false;
    }
    m_state = kSGMenuStateTrackingTouch;
    m_selectedItem->selected();
    setTouchSwallowEnabled(true);
    return true;
}

void SGMenu::sgTouchMoved(SGTouch* touch, SGEvent* event)
{
    SGMenuItem* item = itemForTouch(touch);
    // Also true when both are null, as the finger moves outside the items. Returning here keeps
    // selected and unselected from being called again on every move.
    if (item == m_selectedItem)
    {
        return;
    }
    if (m_selectedItem != nullptr)
    {
        m_selectedItem->unselected();
    }
    // Null once the finger leaves the items. Tracking goes on, so sliding back onto an item
    // highlights it again and a release there activates it.
    m_selectedItem = item;
    if (m_selectedItem != nullptr)
    {
        m_selectedItem->selected();
    }
}

void SGMenu::sgTouchEnded(SGTouch* touch, SGEvent* event)
{
    // Uses the selection left by the last start or move and does no new hit test, so a release
    // outside the items activates nothing.
    if (m_selectedItem != nullptr)
    {
        // Retained across the handler, which may remove the item from the menu.
        Retained<SGMenuItem> item(m_selectedItem);
        item->unselected();
        item->activate();
    }
    // Set only after activate returns: unless onExit has reset the state meanwhile, a touch that
    // starts while the handler runs is refused.
    m_state = kSGMenuStateWaiting;
}

// Takes the highlight off like a normal end, but never activates the item.
void SGMenu::sgTouchCancelled(SGTouch* touch, SGEvent* event)
{
    if (m_selectedItem != nullptr)
    {
        m_selectedItem->unselected();
    }
    m_state = kSGMenuStateWaiting;
}

bool SGMenu::isEnabled() const
{
    return m_isEnabled;
}

// Only sgTouchBegan looks at this flag, so disabling the menu in mid-touch lets the tracked touch
// run on and still activate its item.
void SGMenu::setEnabled(bool enabled)
{
    m_isEnabled = enabled;
}

int SGMenu::getState() const
{
    return m_state;
}

// Keeps giving the last item after a touch has ended or been cancelled, until a new hit test
// replaces it or removeChild clears it.
SGMenuItem* SGMenu::getSelectedItem() const
{
    return m_selectedItem;
}

// Goes through the children in child order and gives the first match, so of two overlapping items
// the earlier one gets the touch. Hidden and disabled items are passed over and do not block those
// behind them.
SGMenuItem* SGMenu::itemForTouch(SGTouch* touch)
{
    const SGPoint location = touch->getLocation();
    for (SGNode* child : childNodes(this))
    {
        auto* item = dynamic_cast<SGMenuItem*>(child);
        if (item == nullptr || !item->isVisible() || !item->isEnabled())
        {
            continue;
        }
        const SGPoint local = item->convertToNodeSpace(location);
        SGRect box = item->rect();
        // The touch was converted to the item's own space, so only the size of the rectangle may
        // count; keeping its origin would shift the touch area by that amount.
        box.origin = SGPoint();
        if (box.containsPoint(local))
        {
            return item;
        }
    }
    return nullptr;
}

void SGMenu::alignItemsVertically()
{
    alignItemsVerticallyWithPadding(kDefaultPadding);
}

void SGMenu::alignItemsVerticallyWithPadding(float padding)
{
    const std::vector<SGNode*> children = childNodes(this);
    // Starting at minus one padding cancels the one added after the last item. Heights 20 and 30
    // with padding 5 give 55, so y starts at 27.5 and the items are placed at 17.5 and -12.5,
    // filling the span from 27.5 down to -27.5.
    float height = -padding;
    for (SGNode* child : children)
    {
        height += child->getContentSize().height * child->getScaleY() + padding;
    }
    float y = height / 2.0f;
    for (SGNode* child : children)
    {
        const float childHeight = child->getContentSize().height * child->getScaleY();
        child->setPosition(SGPoint(0.0f, y - childHeight / 2.0f));
        y -= childHeight + padding;
    }
}

void SGMenu::alignItemsHorizontally()
{
    alignItemsHorizontallyWithPadding(kDefaultPadding);
}

void SGMenu::alignItemsHorizontallyWithPadding(float padding)
{
    const std::vector<SGNode*> children = childNodes(this);
    float width = -padding;
    for (SGNode* child : children)
    {
        width += child->getContentSize().width * child->getScaleX() + padding;
    }
    // The row starts half its width left of the origin. Scaled widths 40 and 20 with padding 5
    // make 65, so x starts at -32.5 and the items are placed at -12.5 and 22.5.
    float x = -width / 2.0f;
    for (SGNode* child : children)
    {
        const float childWidth = child->getContentSize().width * child->getScaleX();
        child->setPosition(SGPoint(x + childWidth / 2.0f, 0.0f));
        x += childWidth + padding;
    }
}

// Measures the rows first, since the top of the grid depends on their total height, then places
// the items. With counts 2 and 1, items 30 high and a window 480 wide, the height is -5 + 35 + 35
// = 65 and y starts at 32 after integer halving. The first row lands at x = -80 and 80, y = 17,
// the second at x = 0, y = -18. Sizes are taken unscaled, unlike in the single-line alignments.
void SGMenu::alignItemsInColumnsWithArray(SGArray* rows)
{
    const std::vector<SGNode*> children = childNodes(this);
    const std::vector<unsigned int> counts = readCounts(rows);
    if (children.empty())
    {
        return;
    }
    // Pass 1: the height of the rows.
    int height = -5;
    size_t row = 0;
    unsigned int rowHeight = 0;
    unsigned int columnsOccupied = 0;
    for (SGNode* child : children)
    {
        if (row >= counts.size())
        {
            SGLogError("menu: %zu row counts cover fewer than the %zu items", counts.size(),
                        children.size());
            break;
        }
        rowHeight = largerSize(rowHeight, child->getContentSize().height);
        ++columnsOccupied;
        // A row's height joins the total only when its last item is reached; a final row that runs
        // out of children adds nothing.
        if (columnsOccupied >= counts[row])
        {
            height += static_cast<int>(rowHeight) + 5;
            columnsOccupied = 0;
            rowHeight = 0;
            ++row;
        }
    }

    // Pass 2: each row spread evenly over the window width.
    const SGSize window = windowSize();
    float y = static_cast<float>(height / 2);
    row = 0;
    unsigned int rowColumns = 0;
    rowHeight = 0;
    columnsOccupied = 0;
    float w = 0.0f;
    float x = 0.0f;
    for (SGNode* child : children)
    {
        // Zero marks the start of a row, where its count and column spacing are fetched.
        if (rowColumns == 0)
        {
            if (row >= counts.size())
            {
                break;
            }
            rowColumns = counts[row];
            // One gap more than there are items keeps them off the window edges: 3 items in a
            // width of 480 give w = 120 and stand at 120, 240 and 360.
            w = window.width / static_cast<float>(rowColumns + 1);
            x = w;
        }
        const float childHeight = child->getContentSize().height;
        rowHeight = largerSize(rowHeight, childHeight);
        // x runs from the window's left edge while positions count from the menu's origin at the
        // centre, hence the half width taken off.
        child->setPosition(SGPoint(x - window.width / 2, y - childHeight / 2));
        x += w;
        ++columnsOccupied;
        if (columnsOccupied >= rowColumns)
        {
            y -= static_cast<float>(rowHeight + 5);
            rowColumns = 0;
            rowHeight = 0;
            columnsOccupied = 0;
            ++row;
        }
    }
}

// Measures the columns, then places them from left to right. With counts 2 and 1, two items of 40
// by 20, one of 60 by 30 and a window 320 high, the heights are 45 and 30 and the width is 110. x
// starts at -55, so the first column lands at (-35, -115) and (-35, -145), and the second at (20,
// -130).
void SGMenu::alignItemsInRowsWithArray(SGArray* columns)
{
    const std::vector<SGNode*> children = childNodes(this);
    const std::vector<unsigned int> counts = readCounts(columns);
    if (children.empty())
    {
        return;
    }
    // Pass 1: each column's width and height.
    std::vector<unsigned int> columnWidths;
    std::vector<int> columnHeights;
    int width = -10;
    int columnHeight = -5;
    size_t column = 0;
    unsigned int columnWidth = 0;
    unsigned int rowsOccupied = 0;
    for (SGNode* child : children)
    {
        if (column >= counts.size())
        {
            SGLogError("menu: %zu column counts cover fewer than the %zu items", counts.size(),
                        children.size());
            break;
        }
        const SGSize& size = child->getContentSize();
        columnWidth = largerSize(columnWidth, size.width);
        columnHeight += static_cast<int>(size.height + 5.0f);
        ++rowsOccupied;
        if (rowsOccupied >= counts[column])
        {
            // Both lists grow together and only when a column is full, so pass 2 can test the
            // length of one and index the other as well as counts.
            columnWidths.push_back(columnWidth);
            columnHeights.push_back(columnHeight);
            width += static_cast<int>(columnWidth) + 10;
            rowsOccupied = 0;
            columnWidth = 0;
            columnHeight = -5;
            ++column;
        }
    }

    // Pass 2: the columns side by side, each from its own top. The spacing is uneven on
    // purpose and part of the layout: column widths add 10 while x moves by 5, and heights
    // add 5 per item while y moves by 10.
    const SGSize window = windowSize();
    float x = static_cast<float>(-(width / 2));
    float y = 0.0f;
    column = 0;
    unsigned int columnRows = 0;
    columnWidth = 0;
    rowsOccupied = 0;
    for (SGNode* child : children)
    {
        if (columnRows == 0)
        {
            // A column the counts left incomplete was never measured.
            if (column >= columnHeights.size())
            {
                break;
            }
            columnRows = counts[column];
            // Each column starts from its own measured height, so a taller column begins higher
            // up.
            y = static_cast<float>(columnHeights[column]);
        }
        const SGSize& size = child->getContentSize();
        columnWidth = largerSize(columnWidth, size.width);
        child->setPosition(
            SGPoint(x + static_cast<float>(columnWidths[column] / 2), y - window.height / 2));
        // Taken off after placing, so the first item of a column sits exactly at the column's
        // start height.
        y -= size.height + 10.0f;
        ++rowsOccupied;
        if (rowsOccupied >= columnRows)
        {
            // Moves on by the width found again in this pass; columnWidth is then reset so that a
            // wide column does not widen the next one.
            x += static_cast<float>(columnWidth + 5);
            columnRows = 0;
            columnWidth = 0;
            rowsOccupied = 0;
            ++column;
        }
    }
}

} // namespace engine2d
