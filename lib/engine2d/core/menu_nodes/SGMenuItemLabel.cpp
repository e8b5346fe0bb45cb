/*
 * Shows a label as a menu item, zooming the whole item on a press and swapping the label's colour
 * when it is disabled. The press and release methods share one tagged scale action and a stored
 * resting scale, so that quick repeated presses do not make the item grow. Disabling stores the
 * label's colour and enabling puts it back.
 */
#include "core/menu_nodes/SGMenuItemLabel.h"

#include "core/actions/SGScaleTo.h"
#include "core/label_nodes/SGLabelProtocol.h"

namespace engine2d
{

namespace
{

constexpr float kZoomSeconds = 0.1f;
constexpr float kZoomFactor = 1.2f;

} // namespace

SGMenuItemLabel::SGMenuItemLabel() = default;

SGMenuItemLabel::~SGMenuItemLabel() = default;

SGMenuItemLabel* SGMenuItemLabel::create(SGNode* label)
{
    return create(label, nullptr, nullptr);
}

SGMenuItemLabel* SGMenuItemLabel::create(SGNode* label, SGObject* target, SEL_MenuHandler handler)
{
    auto* item = new SGMenuItemLabel();
    item->initWithLabel(label, target, handler);
    item->autorelease();
    return item;
}

bool SGMenuItemLabel::initWithLabel(SGNode* label, SGObject* target, SEL_MenuHandler handler)
{
    initWithTarget(target, handler);
    m_originalScale = 1.0f;
    m_colorBackup = kSGColorWhite;
    setDisabledColor({126, 126, 126});
    setLabel(label);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void SGMenuItemLabel::setString(const char* text)
{
    if (auto* label = dynamic_cast<SGLabelProtocol*>(m_label))
    {
        label->setString(text);
        setContentSize(m_label->getContentSize());
    }
}

void SGMenuItemLabel::activate()
{
    if (!m_isEnabled)
    {
        return;
    }
    // The zoom, like any other action on the item, stops and the resting scale returns at once, so
    // the handler runs with the item already at its normal size.
    stopAllActions();
    setScale(m_originalScale);
    SGMenuItem::activate();
}

void SGMenuItemLabel::selected()
{
    if (!m_isEnabled)
    {
        return;
    }
    SGMenuItem::selected();
    // A press during the zoom back keeps the scale the item rests at.
    if (SGAction* running = getActionByTag(kZoomActionTag))
    {
        // With a resting scale of 1.0 and a press arriving at 1.1 on the way back, the new zoom
        // still aims at 1.2. Taking 1.1 as the resting scale would aim at 1.32.
        stopAction(running);
    }
    else
    {
        m_originalScale = getScale();
    }
    SGAction* zoom = SGScaleTo::create(kZoomSeconds, m_originalScale * kZoomFactor);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void SGMenuItemLabel::unselected()
{
    if (!m_isEnabled)
    {
        return;
    }
    SGMenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    SGAction* zoom = SGScaleTo::create(kZoomSeconds, m_originalScale);
    // The zoom back carries the same tag, which is how selected() can tell that the present scale
    // is not the resting one.
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void SGMenuItemLabel::setEnabled(bool enabled)
{
    // Colours are swapped just when the flag changes. Disabling twice would otherwise store the
    // disabled colour as the backup, and enabling could not bring the real one back.
    if (enabled != m_isEnabled && m_label != nullptr)
    {
        if (enabled)
        {
            m_label->setColor(m_colorBackup);
        }
        else
        {
            m_colorBackup = m_label->getColor();
            m_label->setColor(m_disabledColor);
        }
    }
    // The flag changes last because the test above compares against its old value.
    SGMenuItem::setEnabled(enabled);
}

const sgColor3B& SGMenuItemLabel::getDisabledColor() const
{
    return m_disabledColor;
}

void SGMenuItemLabel::setDisabledColor(const sgColor3B& color)
{
    m_disabledColor = color;
}

SGNode* SGMenuItemLabel::getLabel() const
{
    return m_label;
}

void SGMenuItemLabel::setLabel(SGNode* label)
{
    // Without this exit, the label would be added a second time and then removed as the old one.
    if (label == m_label)
    {
        return;
    }
    if (label != nullptr)
    {
        addChild(label);
        label->setAnchorPoint(SGPoint(0.0f, 0.0f));
        setContentSize(label->getContentSize());
    }
    // A null label gets here too: the old label is removed and the item keeps its last size.
    if (m_label != nullptr)
    {
        removeChild(m_label, true);
    }
    m_label = label;
}

} // namespace engine2d
