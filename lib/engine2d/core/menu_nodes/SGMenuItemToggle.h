#pragma once

#include "core/base/Retained.h"
#include "core/menu_nodes/SGMenuItem.h"

namespace engine2d
{

class SGArray;

// Tag of the sub-item a toggle shows.
constexpr int kCurrentItemTag = static_cast<int>(0xc0c05001u);

// A menu item cycling through sub-items: each activation shows the next one. Only the current
// sub-item is a child; the toggle holds them all.
class SGMenuItemToggle : public SGMenuItem
{
public:
    SGMenuItemToggle();
    ~SGMenuItemToggle() override;

    // Autoreleased.
    static SGMenuItemToggle* create();
    static SGMenuItemToggle* create(SGMenuItem* item);

    bool initWithItem(SGMenuItem* item);
    void addSubItem(SGMenuItem* item);
    // The sub-item shown; null when there are none.
    SGMenuItem* selectedItem();

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    virtual unsigned int getSelectedIndex() const;
    // Shows the sub-item at the index; an index past the sub-items is ignored.
    virtual void setSelectedIndex(unsigned int index);
    virtual SGArray* getSubItems() const;
    virtual void setSubItems(SGArray* items);

private:
    unsigned int m_selectedIndex = 0;
    Retained<SGArray> m_subItems;
};

} // namespace engine2d
