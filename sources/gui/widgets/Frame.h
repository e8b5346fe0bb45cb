#pragma once

#include "gui/widgets/StaticImage.h"

#include <map>
#include <memory>
#include <vector>

namespace gui
{

class RadioButton;

// The radio buttons of one group, in the order they joined. Members are not held: a button
// leaves its group when it is destroyed, and the frame that owns the group lets go of its
// members when it goes.
class RadioGroup
{
public:
    RadioGroup() = default;
    RadioGroup(const RadioGroup&) = delete;
    RadioGroup& operator=(const RadioGroup&) = delete;
    ~RadioGroup();

    void add(RadioButton* button);
    // Every occurrence.
    void remove(RadioButton* button);
    const std::vector<RadioButton*>& getMembers() const
    {
        return m_members;
    }

private:
    std::vector<RadioButton*> m_members;
};

// A static image that takes every touch that starts on it, aligns itself inside its parent
// by an anchor point and owns the radio groups of the buttons below it.
class Frame : public StaticImage
{
public:
    // Autoreleased.
    static Frame* create();

    bool onTouchBegan(const engine2d::SGPoint& point) override;

    // Position = (parent size − own size) × anchor, in screen units; the window size stands
    // in for a missing parent.
    void setAlign(const engine2d::SGPoint& anchor);
    // The group of the id, made empty on first use.
    RadioGroup* getRadioGroup(int groupId);

private:
    std::map<int, std::unique_ptr<RadioGroup>> m_groups;
};

} // namespace gui
