#pragma once

#include "extension/ui/scroll/ScrollView.h"

namespace engine2d::ui
{

enum ListViewGravity
{
    LISTVIEW_GRAVITY_LEFT = 0,
    LISTVIEW_GRAVITY_RIGHT = 1,
    LISTVIEW_GRAVITY_CENTER_HORIZONTAL = 2,
    LISTVIEW_GRAVITY_TOP = 3,
    LISTVIEW_GRAVITY_BOTTOM = 4,
    LISTVIEW_GRAVITY_CENTER_VERTICAL = 5,
};

enum ListViewEventType
{
    LISTVIEW_ONSELECTEDITEM_START = 0,
    LISTVIEW_ONSELECTEDITEM_END = 1,
};

// A scroll view whose content is one column (vertical) or one row (horizontal) of item
// widgets with a uniform gap and a cross-axis gravity; the inner container is sized to the
// items. Item changes take effect at the next draw, all in one refresh.
class ListView : public ScrollView
{
public:
    ListView();
    ~ListView() override;

    static ListView* create();
    bool init() override;

    // Retained; null is ignored.
    void setItemModel(Widget* model);
    // Clones of the item model; nothing without one.
    void pushBackDefaultItem();
    void insertDefaultItem(int index);
    void pushBackCustomItem(Widget* item);
    // An index outside 0 … item count is clamped into it.
    void insertCustomItem(Widget* item, int index);
    // Nothing for an index out of range.
    void removeItem(int index);
    void removeLastItem();
    // Keeps the inner container's size until the next refresh.
    void removeAllItems();
    // Null for an index out of range.
    Widget* getItem(int index) const;
    SGArray* getItems() const;
    // -1 for null or a widget that is not an item.
    int getIndex(Widget* item) const;
    void setGravity(int gravity);
    void setItemsMargin(float margin);
    float getItemsMargin() const;
    void requestRefreshView();
    // Recomputes the items' parameters and the inner size at once.
    void refreshView();
    int getCurSelectedIndex() const;
    // Events ListViewEventType; the target is not retained.
    void addEventListenerListView(SGObject* target, SEL_WidgetEvent selector);

    void setDirection(int direction) override;
    void interceptChildTouch(int phase, Widget* sender, const SGPoint& worldPoint) override;
    void sortAllChildren() override;
    const char* getDescription() const override;

protected:
    void handleSizeChanged() override;
    Widget* newInstanceForClone() override;
    void copyTypeProperties(Widget* model) override;
    void cloneChildrenFrom(Widget* model) override;

private:
    void addItem(Widget* item, int index);
    void applyItemLayoutParameter(Widget* item);

    Retained<Widget> m_itemModel;
    int m_gravity = LISTVIEW_GRAVITY_CENTER_HORIZONTAL;
    float m_itemsMargin = 0.0f;
    EventListener m_listener;
    int m_curSelectedIndex = 0;
    bool m_isRefreshNeeded = true;
    Retained<SGArray> m_items;
};

} // namespace engine2d::ui
