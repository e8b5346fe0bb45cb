/*
 * Keeps at most one button of a group checked by letting the newly checked one uncheck the rest.
 * Button and group point at each other without ownership, so either has to tell the other when it
 * goes.
 */
#include "gui/button/RadioButton.h"

#include "gui/widgets/Frame.h"

namespace gui
{

RadioButton::~RadioButton()
{
    if (m_group != nullptr)
    {
        // The group lists plain pointers, and checked() walks that list.
        m_group->remove(this);
    }
}

RadioButton* RadioButton::create()
{
    auto* widget = new RadioButton();
    widget->autorelease();
    return widget;
}

void RadioButton::onTouchEnded(const engine2d::SGPoint& point)
{
    TextButton::onTouchEnded(point);
    checked();
}

void RadioButton::refreshContent()
{
    refreshAsCheckable();
}

void RadioButton::setGroupID(int groupId)
{
    // The button must already sit below its frame, since the search climbs the parents. If no
    // frame is found, the present group stays.
    for (Widget* ancestor = getParent(); ancestor != nullptr; ancestor = ancestor->getParent())
    {
        if (auto* frame = dynamic_cast<Frame*>(ancestor))
        {
            RadioGroup* group = frame->getRadioGroup(groupId);
            if (m_group != nullptr && m_group != group)
            {
                m_group->remove(this);
            }
            m_group = group;
            group->add(this);
            return;
        }
    }
}

void RadioButton::checked()
{
    if (getChecked())
    {
        return;
    }
    // Hold this button: unchecking a member runs no script, but the event below may.
    engine2d::Retained<RadioButton> keep(this);
    setChecked(true);
    if (m_group != nullptr)
    {
        for (RadioButton* member : m_group->getMembers())
        {
            if (member != this)
            {
                member->setChecked(false);
            }
        }
    }
    fireEvent(EVENT_RADIOBUTTON_CHECKED);
}

void RadioButton::leaveGroup(RadioGroup* group)
{
    // A notice from a group the button has already left changes nothing.
    if (m_group == group)
    {
        m_group = nullptr;
    }
}

} // namespace gui
