/*
 * Implements a touch-taking container that can align itself and that creates radio groups on
 * demand. Groups and buttons refer to each other by plain pointers, so whichever goes first has to
 * tell the other.
 */
#include "gui/widgets/Frame.h"

#include "core/director_services/DirectorServices.h"
#include "gui/button/RadioButton.h"

#include <algorithm>

namespace gui
{

RadioGroup::~RadioGroup()
{
    // The loop walks the member list itself, so leaveGroup must not call remove on this group.
    for (RadioButton* button : m_members)
    {
        button->leaveGroup(this);
    }
}

void RadioGroup::add(RadioButton* button)
{
    m_members.push_back(button);
}

void RadioGroup::remove(RadioButton* button)
{
    m_members.erase(std::remove(m_members.begin(), m_members.end(), button), m_members.end());
}

Frame* Frame::create()
{
    auto* widget = new Frame();
    widget->autorelease();
    return widget;
}

bool Frame::onTouchBegan(const engine2d::SGPoint&)
{
    return true;
}

void Frame::setAlign(const engine2d::SGPoint& anchor)
{
    engine2d::SGSize area;
    if (m_parent != nullptr)
    {
        area = m_parent->getSize(false);
    }
    else if (engine2d::DirectorServices* services = engine2d::DirectorServices::current())
    {
        area = services->getWinSize();
    }
    // A 160 × 40 frame centred in a 960 × 640 parent lands at (400, 300). The sizes are read once,
    // so a later resize needs another call.
    setPosition(engine2d::SGPoint((area.width - m_screenSize.width) * anchor.x,
                                  (area.height - m_screenSize.height) * anchor.y),
                false);
}

RadioGroup* Frame::getRadioGroup(int groupId)
{
    std::unique_ptr<RadioGroup>& group = m_groups[groupId];
    if (!group)
    {
        group = std::make_unique<RadioGroup>();
    }
    return group.get();
}

} // namespace gui
