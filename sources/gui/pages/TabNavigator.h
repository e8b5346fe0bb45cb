#pragma once

#include "core/base/Retained.h"
#include "gui/widgets/StaticImage.h"

#include <vector>

namespace gui
{

class Panel;
class RadioButton;

// Tabs: radio buttons paired with panels. Checking a button shows its panel as the
// navigator's child and takes the other panels out. The buttons join a radio group of the
// navigator's own id (in their nearest frame). Holds its buttons and panels, and leaves the
// buttons' checked signals when it goes. Pages count from 0.
class TabNavigator : public StaticImage
{
public:
    ~TabNavigator() override;

    // Autoreleased.
    static TabNavigator* create();

    // Nothing when either is null. Checks the first button and shows the first panel.
    void addPage(RadioButton* button, Panel* panel);
    // Checks the button of the page (its panel shows when the button's event is delivered);
    // nothing outside the pages or for the page last shown.
    void showPage(int index);

    int getGroupId() const
    {
        return m_groupId;
    }
    int getPageCount() const
    {
        return static_cast<int>(m_buttons.size());
    }
    int getCurrentPage() const
    {
        return m_currentPage;
    }

    // The buttons' checked handler: shows the panel of the event's origin, nothing for a
    // button of another navigator.
    void onButtonChecked(Event event);

private:
    TabNavigator();

    void showPanel(Panel* panel);

    int m_groupId;
    std::vector<engine2d::Retained<RadioButton>> m_buttons;
    std::vector<engine2d::Retained<Panel>> m_panels;
    int m_currentPage = 0;
};

} // namespace gui
