/*
 * Pairs radio buttons with panels that share their index in two parallel vectors. addPage fills
 * both vectors together and connects to the button. A checked event then reaches onButtonChecked,
 * which finds the button's index and hands the matching panel to showPanel, so the swap of panels
 * follows the event and not the caller.
 */
#include "gui/pages/TabNavigator.h"

#include "gui/button/RadioButton.h"
#include "gui/scroll/Panel.h"

namespace gui
{

namespace
{

// Radio-group ids of the navigators, one each, counted process-wide from 1000.
int takeGroupId()
{
    static int next = 1000;
    return next++;
}

} // namespace

TabNavigator::TabNavigator() : m_groupId(takeGroupId())
{
}

TabNavigator::~TabNavigator()
{
    // The buttons may outlive the navigator (a script or their frame holds them): their
    // slots must not call into it afterwards.
    for (const auto& button : m_buttons)
    {
        button->getSignal(EVENT_RADIOBUTTON_CHECKED)
            .disconnect(this, &TabNavigator::onButtonChecked);
    }
}

TabNavigator* TabNavigator::create()
{
    auto* navigator = new TabNavigator();
    navigator->autorelease();
    return navigator;
}

void TabNavigator::addPage(RadioButton* button, Panel* panel)
{
    if (button == nullptr || panel == nullptr)
    {
        return;
    }
    m_buttons.emplace_back(button);
    m_panels.emplace_back(panel);
    button->setGroupID(m_groupId);
    Signal& signal = button->getSignal(EVENT_RADIOBUTTON_CHECKED);
    // A button added twice keeps a single connection, so one check runs the handler once.
    if (!signal.isConnected(this, &TabNavigator::onButtonChecked))
    {
        signal.connect(this, &TabNavigator::onButtonChecked);
    }
    m_buttons.front()->setChecked(true);
    showPanel(m_panels.front().get());
}

void TabNavigator::showPage(int index)
{
    if (index < 0 || index >= getPageCount() || index == m_currentPage)
    {
        return;
    }
    m_buttons[static_cast<size_t>(index)]->checked();
    m_currentPage = index;
}

void TabNavigator::onButtonChecked(Event event)
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
    {
        if (m_buttons[i].get() == event.origin)
        {
            showPanel(m_panels[i].get());
            return;
        }
    }
}

void TabNavigator::showPanel(Panel* panel)
{
    // A panel that already has a parent is left there, so addPage can ask for the first panel on
    // each call.
    if (panel->getParent() == nullptr && !hasChild(panel))
    {
        addWidget(panel);
    }
    // Panels taken out stay alive through m_panels and can be shown again.
    for (const auto& other : m_panels)
    {
        if (other.get() != panel)
        {
            removeWidget(other.get());
        }
    }
}

} // namespace gui
