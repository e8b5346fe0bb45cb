/*
 * Routes touches from the scene into a tree of widgets under one root, which init creates.
 * sgTouchBegan searches the tree and records the widget that took the touch in m_selectedByTouch,
 * keyed by the touch. Moves look that entry up, while an end or a cancel takes it out. Before each
 * of these later phases is delivered, holds checks that the widget is still under the root.
 */
#include "extension/ui/base/TouchGroup.h"

#include "core/layers/create_initialised.h"
#include "extension/ui/base/UIHelper.h"
#include "extension/ui/base/Widget.h"

namespace engine2d::ui
{

TouchGroup::TouchGroup() = default;

TouchGroup::~TouchGroup()
{
    m_selectedByTouch.clear();
}

TouchGroup* TouchGroup::create()
{
    return createInitialised<TouchGroup>([](TouchGroup* group) { return group->init(); });
}

bool TouchGroup::init()
{
    if (!SGLayer::init())
    {
        return false;
    }
    m_rootWidget.reset(Widget::create());
    addChild(m_rootWidget.get());
    return true;
}

void TouchGroup::onEnter()
{
    // Mode and enabling are set before the base call, so the layer enters the scene with its touch
    // settings in place.
    setTouchMode(kSGTouchesOneByOne);
    setTouchEnabled(true);
    SGLayer::onEnter();
}

void TouchGroup::onExit()
{
    setTouchEnabled(false);
    // A touch still in progress loses its entry here, so its later phases find nothing and reach
    // no widget.
    m_selectedByTouch.clear();
    SGLayer::onExit();
}

// Before init there is no root widget: the group holds nothing, as its searches answer.
void TouchGroup::addWidget(Widget* widget)
{
    if (m_rootWidget)
    {
        m_rootWidget->addChild(widget);
    }
}

void TouchGroup::removeWidget(Widget* widget)
{
    if (m_rootWidget)
    {
        m_rootWidget->removeChild(widget);
    }
}

// The root itself stays, so widgets can be added again afterwards. A widget in mid-touch is still
// retained by the touch table until that touch finishes.
void TouchGroup::clear()
{
    if (m_rootWidget)
    {
        m_rootWidget->removeAllChildren();
    }
}

Widget* TouchGroup::getWidgetByTag(int tag)
{
    return UIHelper::seekWidgetByTag(m_rootWidget.get(), tag);
}

Widget* TouchGroup::getWidgetByName(const char* name)
{
    return UIHelper::seekWidgetByName(m_rootWidget.get(), name);
}

Widget* TouchGroup::getRootWidget() const
{
    return m_rootWidget.get();
}

// With children A and then B under the root, and C under B, the order is C, B, A, root. The first
// hit ends the whole search, so if B takes the touch, A and the root are never offered it, and the
// list receives at most one widget.
bool TouchGroup::findTouchedWidget(Widget* widget, SGTouch* touch, SGEvent* event,
                                   std::vector<Retained<Widget>>& selected)
{
    const std::vector<Widget*> children = widget->getWidgetChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
    {
        if (findTouchedWidget(*child, touch, event, selected))
        {
            return true;
        }
    }
    // isHit is read only after onTouchBegan has been given this touch, so the two calls must stay
    // in this order.
    widget->onTouchBegan(touch, event);
    if (widget->isHit())
    {
        selected.emplace_back(widget);
        return true;
    }
    return false;
}

bool TouchGroup::sgTouchBegan(SGTouch* touch, SGEvent* event)
{
    std::vector<Retained<Widget>> selected;
    findTouchedWidget(m_rootWidget.get(), touch, event, selected);
    if (selected.empty())
    {
        return false;
    }
    // Assigning replaces any entry left under the same touch pointer. An untaken touch returned
    // earlier and gets no entry.
    m_selectedByTouch[touch] = std::move(selected);
    return true;
}

void TouchGroup::sgTouchMoved(SGTouch* touch, SGEvent* event)
{
    auto found = m_selectedByTouch.find(touch);
    if (found == m_selectedByTouch.end())
    {
        return;
    }
    // A copy: a widget's handler may end touches or remove widgets.
    const std::vector<Retained<Widget>> selected = found->second;
    for (const Retained<Widget>& widget : selected)
    {
        if (holds(widget.get()))
        {
            widget->onTouchMoved(touch, event);
        }
    }
}

// Climbs the parent chain until it meets the root; a null widget or a detached branch runs out of
// parents and gives false.
bool TouchGroup::holds(const Widget* widget) const
{
    for (const SGNode* node = widget; node != nullptr; node = node->getParent())
    {
        if (node == m_rootWidget.get())
        {
            return true;
        }
    }
    return false;
}

// The entry is erased before the caller runs any handler, so a handler that changes the table
// cannot disturb the caller's loop, and the returned list keeps the widgets retained meanwhile. An
// unknown touch gives an empty list.
std::vector<Retained<Widget>> TouchGroup::takeSelected(SGTouch* touch)
{
    std::vector<Retained<Widget>> selected;
    auto found = m_selectedByTouch.find(touch);
    if (found != m_selectedByTouch.end())
    {
        selected = std::move(found->second);
        m_selectedByTouch.erase(found);
    }
    return selected;
}

void TouchGroup::sgTouchEnded(SGTouch* touch, SGEvent* event)
{
    for (const Retained<Widget>& widget : takeSelected(touch))
    {
        if (holds(widget.get()))
        {
            widget->onTouchEnded(touch, event);
        }
    }
}

void TouchGroup::sgTouchCancelled(SGTouch* touch, SGEvent* event)
{
    for (const Retained<Widget>& widget : takeSelected(touch))
    {
        if (holds(widget.get()))
        {
            widget->onTouchCancelled(touch, event);
        }
    }
}

} // namespace engine2d::ui
