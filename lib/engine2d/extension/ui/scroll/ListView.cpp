/*
 * Keeps an ordered array of item widgets beside the scroll view's child list and lays the items
 * out in one column or row. Changes to items, gap, gravity or view size only set
 * m_isRefreshNeeded; sortAllChildren later runs one refreshView, which renumbers the z-orders,
 * rewrites each item's layout parameter and sizes the inner container. Touches reported by child
 * widgets are traced up to the item that holds them, and its index is stored before the listener
 * hears of it. The array and the children must stay in step, so items are added and removed
 * through the list's own methods.
 */
#include "extension/ui/scroll/ListView.h"

#include "core/base/SGArray.h"
#include "core/layers/create_initialised.h"

#include <algorithm>

namespace engine2d::ui
{

namespace
{

// Items are read back with static_cast<Widget*>, so the array must hold nothing but Widgets.
constexpr SGElementClass kItemClass = elementClassOf<Widget>("Widget");
// Each item is a child too, and the selected index counts in the array.
constexpr SGContainerOwner kItemsOwner{"ListView",
                                       "pushBackCustomItem, insertCustomItem or removeItem"};

// The linear gravity a list gravity gives the items of a list of that direction;
// LINEAR_GRAVITY_NONE when the gravity belongs to the other direction.
LinearGravity itemGravity(int listGravity, int direction)
{
    // Only gravities across the scroll axis count: LEFT in a vertical list maps to
    // LINEAR_GRAVITY_LEFT, while LEFT in a horizontal one falls through to NONE.
    if (direction == SCROLLVIEW_DIR_VERTICAL)
    {
        switch (listGravity)
        {
        case LISTVIEW_GRAVITY_LEFT:
            return LINEAR_GRAVITY_LEFT;
        case LISTVIEW_GRAVITY_RIGHT:
            return LINEAR_GRAVITY_RIGHT;
        case LISTVIEW_GRAVITY_CENTER_HORIZONTAL:
            return LINEAR_GRAVITY_CENTER_HORIZONTAL;
        default:
            break;
        }
    }
    else if (direction == SCROLLVIEW_DIR_HORIZONTAL)
    {
        switch (listGravity)
        {
        case LISTVIEW_GRAVITY_TOP:
            return LINEAR_GRAVITY_TOP;
        case LISTVIEW_GRAVITY_BOTTOM:
            return LINEAR_GRAVITY_BOTTOM;
        case LISTVIEW_GRAVITY_CENTER_VERTICAL:
            return LINEAR_GRAVITY_CENTER_VERTICAL;
        default:
            break;
        }
    }
    return LINEAR_GRAVITY_NONE;
}

} // namespace

ListView::ListView() = default;

ListView::~ListView()
{
    m_listener.clear();
    // The array is null if init never ran or its base part failed.
    if (m_items)
    {
        m_items->removeAllObjects();
    }
}

ListView* ListView::create()
{
    return createInitialised<ListView>([](ListView* view) { return view->init(); });
}

bool ListView::init()
{
    if (!ScrollView::init())
    {
        return false;
    }
    m_items.reset(SGArray::create());
    m_items->setElementClass(&kItemClass);
    m_items->setOwner(&kItemsOwner);
    setLayoutType(LAYOUT_LINEAR_VERTICAL);
    return true;
}

void ListView::setItemModel(Widget* model)
{
    if (model != nullptr)
    {
        m_itemModel.reset(model);
    }
}

void ListView::pushBackDefaultItem()
{
    if (m_itemModel)
    {
        // The model itself never becomes a child; each call adds a fresh clone, so the model can
        // be used again.
        pushBackCustomItem(m_itemModel->clone());
    }
}

void ListView::insertDefaultItem(int index)
{
    if (m_itemModel)
    {
        insertCustomItem(m_itemModel->clone(), index);
    }
}

void ListView::pushBackCustomItem(Widget* item)
{
    addItem(item, static_cast<int>(m_items->count()));
}

void ListView::insertCustomItem(Widget* item, int index)
{
    addItem(item, index);
}

void ListView::addItem(Widget* item, int index)
{
    // A node has one parent at a time, so a widget that sits elsewhere, or is already an item
    // here, is refused.
    if (item == nullptr || item->getParent() != nullptr)
    {
        return;
    }
    // The item array takes indices from 0 to its count only.
    const int count = static_cast<int>(m_items->count());
    // With 3 items, index 10 becomes 3 (append) and -1 becomes 0.
    const int at = std::clamp(index, 0, count);
    m_items->insertObject(item, static_cast<unsigned int>(at));
    // Must follow the insertion, because the parameter code compares the item with element 0 to
    // decide whether it gets a gap.
    applyItemLayoutParameter(item);
    addChild(item);
    // Neighbours change too: after an insertion at 0 the former first item needs a gap, and the
    // later z-orders move up by one.
    m_isRefreshNeeded = true;
}

void ListView::removeItem(int index)
{
    Widget* item = getItem(index);
    if (item == nullptr)
    {
        return;
    }
    // Holds the item until it has left both the array and the child list, as either removal may
    // drop a reference to it.
    Retained<Widget> held(item);
    m_items->removeObject(item);
    removeChild(item, true);
    m_isRefreshNeeded = true;
}

void ListView::removeLastItem()
{
    // On an empty list this passes -1, which getItem turns into null, so nothing is removed.
    removeItem(static_cast<int>(m_items->count()) - 1);
}

void ListView::removeAllItems()
{
    m_items->removeAllObjects();
    removeAllChildren();
}

Widget* ListView::getItem(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_items->count()))
    {
        return nullptr;
    }
    return static_cast<Widget*>(m_items->objectAtIndex(static_cast<unsigned int>(index)));
}

SGArray* ListView::getItems() const
{
    return m_items.get();
}

int ListView::getIndex(Widget* item) const
{
    if (item == nullptr || !m_items->containsObject(item))
    {
        return -1;
    }
    return static_cast<int>(m_items->indexOfObject(item));
}

void ListView::setGravity(int gravity)
{
    // Setting the same value again costs no refresh.
    if (m_gravity == gravity)
    {
        return;
    }
    m_gravity = gravity;
    m_isRefreshNeeded = true;
}

void ListView::setItemsMargin(float margin)
{
    if (m_itemsMargin == margin)
    {
        return;
    }
    m_itemsMargin = margin;
    m_isRefreshNeeded = true;
}

float ListView::getItemsMargin() const
{
    return m_itemsMargin;
}

void ListView::requestRefreshView()
{
    m_isRefreshNeeded = true;
}

int ListView::getCurSelectedIndex() const
{
    return m_curSelectedIndex;
}

void ListView::addEventListenerListView(SGObject* target, SEL_WidgetEvent selector)
{
    m_listener.set(target, selector);
}

// Changes the layout type together with the scroll direction, so items are stacked along the axis
// that scrolls. Any direction other than plain vertical or horizontal is ignored, as a list has a
// single axis.
void ListView::setDirection(int direction)
{
    if (direction == SCROLLVIEW_DIR_VERTICAL)
    {
        setLayoutType(LAYOUT_LINEAR_VERTICAL);
        ScrollView::setDirection(direction);
    }
    else if (direction == SCROLLVIEW_DIR_HORIZONTAL)
    {
        setLayoutType(LAYOUT_LINEAR_HORIZONTAL);
        ScrollView::setDirection(direction);
    }
}

void ListView::applyItemLayoutParameter(Widget* item)
{
    const int direction = getDirection();
    if (item == nullptr ||
        (direction != SCROLLVIEW_DIR_VERTICAL && direction != SCROLLVIEW_DIR_HORIZONTAL))
    {
        return;
    }
    const bool isFirst = m_items->count() > 0 && m_items->objectAtIndex(0) == item;
    Margin margin;
    // The gap goes in front of every item but the first: with a margin of 10, three items in a
    // column get top margins of 0, 10 and 10.
    if (!isFirst)
    {
        (direction == SCROLLVIEW_DIR_HORIZONTAL ? margin.left : margin.top) = m_itemsMargin;
    }
    const LinearGravity gravity = itemGravity(m_gravity, direction);
    auto* parameter =
        dynamic_cast<LinearLayoutParameter*>(item->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
    if (parameter == nullptr)
    {
        parameter = LinearLayoutParameter::create();
        if (gravity != LINEAR_GRAVITY_NONE)
        {
            parameter->setGravity(gravity);
        }
        parameter->setMargin(margin);
        item->setLayoutParameter(parameter);
        return;
    }
    // A parameter the item already has is reused, but its margin is overwritten as a whole.
    parameter->setMargin(margin);
    // A gravity of the other direction gives NONE here, and the item keeps the gravity it had.
    if (gravity != LINEAR_GRAVITY_NONE)
    {
        parameter->setGravity(gravity);
    }
}

void ListView::refreshView()
{
    const unsigned int count = m_items->count();
    // Gaps lie only between items: three items 50 high with a margin of 10 give 2 * 10 + 150 =
    // 170.
    float length = m_itemsMargin * (static_cast<float>(count) - 1);
    for (unsigned int i = 0; i < count; ++i)
    {
        auto* item = static_cast<Widget*>(m_items->objectAtIndex(i));
        // Makes the z-order follow the array, since an item inserted in the middle was still added
        // as the newest child.
        item->setZOrder(static_cast<int>(i));
        applyItemLayoutParameter(item);
        length += getDirection() == SCROLLVIEW_DIR_HORIZONTAL ? item->getSize().width
                                                              : item->getSize().height;
    }
    const SGSize size = getSize();
    if (getDirection() == SCROLLVIEW_DIR_VERTICAL)
    {
        // Only the scroll axis grows with the items; the other side keeps the view's own size.
        setInnerContainerSize(SGSize(size.width, length));
    }
    else if (getDirection() == SCROLLVIEW_DIR_HORIZONTAL)
    {
        setInnerContainerSize(SGSize(length, size.height));
    }
}

void ListView::sortAllChildren()
{
    ScrollView::sortAllChildren();
    if (m_isRefreshNeeded)
    {
        refreshView();
        // Cleared after the refresh, so a request raised by the refresh itself does not cause
        // another pass. A direct call of refreshView leaves the flag as it was.
        m_isRefreshNeeded = false;
    }
}

void ListView::handleSizeChanged()
{
    ScrollView::handleSizeChanged();
    // The inner container takes its cross-axis size from the view, so it has to be computed again.
    m_isRefreshNeeded = true;
}

void ListView::interceptChildTouch(int phase, Widget* sender, const SGPoint& worldPoint)
{
    ScrollView::interceptChildTouch(phase, sender, worldPoint);
    if (phase == kTouchPhaseMoved)
    {
        return;
    }
    Widget* inner = getInnerContainer();
    // Climbs from the touched widget to the direct child of the inner container: a touch on a
    // button nested in item 2 selects index 2. A direct child that is not an item gives -1, and a
    // walk that never meets the inner container leaves the index unchanged.
    for (Widget* current = sender; current != nullptr;)
    {
        SGNode* parent = current->getParent();
        if (parent == inner)
        {
            m_curSelectedIndex = getIndex(current);
            break;
        }
        current = dynamic_cast<Widget*>(parent);
    }
    // Sent after the index is stored, so the listener can read getCurSelectedIndex. Any phase
    // other than began and moved, a cancelled touch included, reports END.
    m_listener.send(this, phase == kTouchPhaseBegan ? LISTVIEW_ONSELECTEDITEM_START
                                                    : LISTVIEW_ONSELECTEDITEM_END);
}

const char* ListView::getDescription() const
{
    return "ListView";
}

Widget* ListView::newInstanceForClone()
{
    return create();
}

void ListView::copyTypeProperties(Widget* model)
{
    auto* list = dynamic_cast<ListView*>(model);
    if (list == nullptr)
    {
        return;
    }
    ScrollView::copyTypeProperties(model);
    // Both lists then share one model object; it is not cloned.
    setItemModel(list->m_itemModel.get());
    setItemsMargin(list->m_itemsMargin);
    setGravity(list->m_gravity);
}

void ListView::cloneChildrenFrom(Widget* model)
{
    auto* list = dynamic_cast<ListView*>(model);
    if (list == nullptr)
    {
        return;
    }
    for (unsigned int i = 0; i < list->m_items->count(); ++i)
    {
        // Goes through pushBackCustomItem so that each clone enters the item array as well as the
        // child list.
        pushBackCustomItem(static_cast<Widget*>(list->m_items->objectAtIndex(i))->clone());
    }
}

} // namespace engine2d::ui
