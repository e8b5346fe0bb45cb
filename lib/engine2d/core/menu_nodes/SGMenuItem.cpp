/*
 * Base for menu entries: it keeps a target and handler pair together with an enabled and a
 * selected flag. Activation reads the enabled flag, calls the handler with the item as its
 * argument, then tells the script engine. Subclasses override the state changes to alter what is
 * drawn and call back into these versions to keep the flags right.
 */
#include "core/menu_nodes/SGMenuItem.h"

#include "core/base/SGScriptEngineHolder.h"
#include "core/base/SGScriptEngineProtocol.h"

namespace engine2d
{

SGMenuItem::SGMenuItem() : m_isEnabled(true)
{
    SGNode::setAnchorPoint(SGPoint(0.5f, 0.5f));
}

SGMenuItem::~SGMenuItem() = default;

SGMenuItem* SGMenuItem::create()
{
    return create(nullptr, nullptr);
}

SGMenuItem* SGMenuItem::create(SGObject* target, SEL_MenuHandler handler)
{
    auto* item = new SGMenuItem();
    item->initWithTarget(target, handler);
    item->autorelease();
    return item;
}

bool SGMenuItem::initWithTarget(SGObject* target, SEL_MenuHandler handler)
{
    setAnchorPoint(SGPoint(0.5f, 0.5f));
    m_target = target;
    m_handler = handler;
    m_isEnabled = true;
    m_isSelected = false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void SGMenuItem::activate()
{
    if (!m_isEnabled)
    {
        return;
    }
    // Target and handler must both be set for the call. When either is null the step is skipped,
    // and the script listeners below are still told.
    if (m_target != nullptr && m_handler != nullptr)
    {
        (m_target->*m_handler)(this);
    }
    if (getListeners() != nullptr)
    {
        if (SGScriptEngineProtocol* engine =
                SGScriptEngineHolder::sharedHolder()->getScriptEngine())
        {
            engine->handleMenuClickedEvent(this);
        }
    }
}

void SGMenuItem::selected()
{
    m_isSelected = true;
}

void SGMenuItem::unselected()
{
    m_isSelected = false;
}

bool SGMenuItem::isEnabled() const
{
    return m_isEnabled;
}

void SGMenuItem::setEnabled(bool enabled)
{
    m_isEnabled = enabled;
}

bool SGMenuItem::isSelected() const
{
    return m_isSelected;
}

void SGMenuItem::setTarget(SGObject* target, SEL_MenuHandler handler)
{
    m_target = target;
    m_handler = handler;
}

SGRect SGMenuItem::rect()
{
    // The anchor is a fraction of the size, so the lower corner lies size times anchor before the
    // position. With position (100, 50), size 40 by 20 and anchor (0.5, 0.5), the origin is (80,
    // 40).
    const SGPoint& position = getPosition();
    const SGSize& size = getContentSize();
    const SGPoint& anchor = getAnchorPoint();
    return SGRect(position.x - size.width * anchor.x, position.y - size.height * anchor.y,
                  size.width, size.height);
}

} // namespace engine2d
