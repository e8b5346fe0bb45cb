#pragma once

#include "gui/button/TextButton.h"

namespace gui
{

class RadioGroup;

// A text button that checks itself on release and unchecks the other members of its radio
// group (without an event for them), posting EVENT_RADIOBUTTON_CHECKED. Its group belongs to
// the nearest frame above it when the group id is set; the button leaves the group when it
// is destroyed.
class RadioButton : public TextButton
{
public:
    ~RadioButton() override;

    // Autoreleased.
    static RadioButton* create();

    void onTouchEnded(const engine2d::SGPoint& point) override;
    void refreshContent() override;

    // Joins the group of the id in the nearest frame above; without a frame, no group.
    void setGroupID(int groupId);
    // Checks this button and unchecks the other live members; nothing when checked already.
    void checked();

    RadioGroup* getGroup() const
    {
        return m_group;
    }
    // The group is going away.
    void leaveGroup(RadioGroup* group);

private:
    RadioGroup* m_group = nullptr;
};

} // namespace gui
