/*
 * Cycles through a list of menu items, showing one at a time. The array holds the sub-items, while
 * the index picks the one that is added as a child under a fixed tag. Activation advances the
 * index first and then reports through the toggle's own target and handler. Press and release go
 * to the shown sub-item, and enabling goes to the whole list.
 */
#include "core/menu_nodes/SGMenuItemToggle.h"

#include "core/base/SGArray.h"
#include "core/log/SGLog.h"

namespace engine2d
{

namespace
{
// Toggling reads every sub-item as a menu item.
constexpr SGElementClass kSubItemClass = elementClassOf<SGMenuItem>("SGMenuItem");
// The selected index and the shown sub-item count in the array.
constexpr SGContainerOwner kSubItemsOwner{"SGMenuItemToggle", "addSubItem"};
} // namespace

SGMenuItemToggle::SGMenuItemToggle() = default;

SGMenuItemToggle::~SGMenuItemToggle() = default;

SGMenuItemToggle* SGMenuItemToggle::create()
{
    return create(nullptr);
}

SGMenuItemToggle* SGMenuItemToggle::create(SGMenuItem* item)
{
    auto* toggle = new SGMenuItemToggle();
    toggle->initWithItem(item);
    toggle->autorelease();
    return toggle;
}

bool SGMenuItemToggle::initWithItem(SGMenuItem* item)
{
    initWithTarget(nullptr, nullptr);
    setSubItems(SGArray::create());
    if (item != nullptr)
    {
        m_subItems->addObject(item);
    }
    // An index no list reaches, so that setSelectedIndex(0) does not return early as unchanged and
    // really adds the first sub-item. For an empty list it stays; after a later addSubItem, the
    // next activation adds 1, wraps to 0 and shows the first one.
    m_selectedIndex = 0xFFFFFFFFu;
    setSelectedIndex(0);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void SGMenuItemToggle::addSubItem(SGMenuItem* item)
{
    if (item != nullptr)
    {
        // Adding does not show the item; it appears once the index reaches it.
        m_subItems->addObject(item);
    }
}

SGMenuItem* SGMenuItemToggle::selectedItem()
{
    if (!m_subItems || m_selectedIndex >= m_subItems->count())
    {
        return nullptr;
    }
    return static_cast<SGMenuItem*>(m_subItems->objectAtIndex(m_selectedIndex));
}

void SGMenuItemToggle::activate()
{
    if (m_isEnabled && m_subItems && m_subItems->count() > 0)
    {
        // The modulo wraps at the end: with three sub-items, index 2 goes to 3 % 3 = 0. With a
        // single one the index stays 0 and nothing is swapped.
        setSelectedIndex((m_selectedIndex + 1) % m_subItems->count());
    }
    // Called after the switch, so a handler reading getSelectedIndex gets the new index.
    SGMenuItem::activate();
}

void SGMenuItemToggle::selected()
{
    SGMenuItem::selected();
    if (SGMenuItem* item = selectedItem())
    {
        item->selected();
    }
}

void SGMenuItemToggle::unselected()
{
    SGMenuItem::unselected();
    if (SGMenuItem* item = selectedItem())
    {
        item->unselected();
    }
}

void SGMenuItemToggle::setEnabled(bool enabled)
{
    if (enabled == m_isEnabled)
    {
        return;
    }
    SGMenuItem::setEnabled(enabled);
    if (m_subItems)
    {
        for (unsigned int i = 0; i < m_subItems->count(); ++i)
        {
            // Hidden sub-items are set too, so the one shown next already matches the toggle's
            // state.
            static_cast<SGMenuItem*>(m_subItems->objectAtIndex(i))->setEnabled(enabled);
        }
    }
}

unsigned int SGMenuItemToggle::getSelectedIndex() const
{
    return m_selectedIndex;
}

void SGMenuItemToggle::setSelectedIndex(unsigned int index)
{
    if (index == m_selectedIndex || !m_subItems || m_subItems->count() == 0)
    {
        return;
    }
    if (index >= m_subItems->count())
    {
        SGLogError("menu toggle: index %u past its %u sub-items ignored", index,
                    m_subItems->count());
        return;
    }
    // Must be set before selectedItem() below, which looks the item up by this index.
    m_selectedIndex = index;
    if (SGNode* current = getChildByTag(kCurrentItemTag))
    {
        // Removed without cleanup because the item stays in the array and can be shown again.
        current->removeFromParentAndCleanup(false);
    }
    SGMenuItem* item = selectedItem();
    addChild(item, 0, kCurrentItemTag);
    const SGSize& size = item->getContentSize();
    setContentSize(size);
    // Centred in the toggle, which has just taken its size: a sub-item of 80 by 40 goes to (40,
    // 20), and with its centre anchor it fills the toggle's box.
    item->setPosition(SGPoint(size.width / 2, size.height / 2));
}

SGArray* SGMenuItemToggle::getSubItems() const
{
    return m_subItems.get();
}

void SGMenuItemToggle::setSubItems(SGArray* items)
{
    if (items != nullptr)
    {
        // The array is given pointers to namespace-scope constants, which outlive it.
        items->setElementClass(&kSubItemClass);
        items->setOwner(&kSubItemsOwner);
    }
    m_subItems.reset(items);
}

} // namespace engine2d
