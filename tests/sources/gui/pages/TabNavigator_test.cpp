/*
 * Checks how a tab navigator pairs radio buttons with panels. Checking a button, by showPage or by
 * touch, raises an event that the next tick delivers to the navigator, which then swaps the panel
 * it holds as a child. So the tests tick between a switch and the check of its panel, while the
 * button's own state can be read at once. The fixture builds a fresh tree of frame, buttons and
 * navigator for each test and leaves adding the pages to the test.
 */
#include "gui/pages/TabNavigator.h"

#include "gui/button/RadioButton.h"
#include "gui/scroll/Panel.h"
#include "gui/widgets/Frame.h"
#include "sources/gui/widget_fixture.h"

#include <gtest/gtest.h>

using engine2d::kSGTouchBegan;
using engine2d::kSGTouchEnded;
using gui::Panel;
using gui::RadioButton;
using gui::TabNavigator;

namespace
{

// A frame holding two tab buttons and a navigator below them, with a panel per tab.
class TabNavigatorTest : public gui_test::WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        frame = make<gui::Frame>("frame", 0, 0, 200, 200);
        navigator = make<TabNavigator>("tabs", 0, 40, 200, 160);
        for (int i = 0; i < 2; ++i)
        {
            const std::string index = std::to_string(i);
            // The buttons cover x 0 to 40 and 50 to 90, so a touch at (10, 10) hits the first. The
            // panels stay out of the tree here, as the navigator takes them in.
            buttons[i] = make<RadioButton>("tab" + index, 50.0f * i, 0, 40, 30);
            panels[i] = make<Panel>("panel" + index, 0, 0, 200, 160);
            frame->addWidget(buttons[i]);
        }
        frame->addWidget(navigator);
        node->addWidget(frame);
    }

    bool isShown(int page) const
    {
        return navigator->hasChild(panels[page]);
    }

    gui::Frame* frame = nullptr;
    TabNavigator* navigator = nullptr;
    RadioButton* buttons[2] = {};
    Panel* panels[2] = {};
};

TEST_F(TabNavigatorTest, AddingPagesChecksAndShowsTheFirst)
{
    // A page needs both a button and a panel; with either one null the count stays 0.
    navigator->addPage(nullptr, panels[0]);
    navigator->addPage(buttons[0], nullptr);
    EXPECT_EQ(navigator->getPageCount(), 0);

    navigator->addPage(buttons[0], panels[0]);
    EXPECT_TRUE(buttons[0]->getChecked());
    EXPECT_TRUE(isShown(0));
    // With the first button unchecked by hand, adding a second page has to check it again and
    // leave the first panel shown.
    buttons[0]->setChecked(false);
    navigator->addPage(buttons[1], panels[1]);
    EXPECT_TRUE(buttons[0]->getChecked());
    EXPECT_FALSE(buttons[1]->getChecked());
    EXPECT_TRUE(isShown(0));
    EXPECT_FALSE(isShown(1));
    ASSERT_NE(buttons[0]->getGroup(), nullptr);
    EXPECT_EQ(buttons[0]->getGroup(), buttons[1]->getGroup());
    // The shared group is kept by the frame, the navigator's parent, under the navigator's id.
    EXPECT_EQ(buttons[0]->getGroup(), frame->getRadioGroup(navigator->getGroupId()));
    // Each navigator has a group id of its own.
    TabNavigator* other = TabNavigator::create();
    EXPECT_EQ(other->getGroupId(), navigator->getGroupId() + 1);
}

TEST_F(TabNavigatorTest, TabsSwitchByCallAndByTouch)
{
    navigator->addPage(buttons[0], panels[0]);
    navigator->addPage(buttons[1], panels[1]);
    navigator->addPage(buttons[1], panels[1]); // a third page; the slot is connected once

    navigator->showPage(1);
    EXPECT_TRUE(buttons[1]->getChecked());
    EXPECT_FALSE(buttons[0]->getChecked());
    EXPECT_TRUE(isShown(0)); // the panel follows when the event is delivered
    node->tick(1.0f / 60.0f);
    EXPECT_TRUE(isShown(1));
    EXPECT_FALSE(isShown(0));
    // Pages 1 and 2 share a button; the lower index is reported.
    EXPECT_EQ(navigator->getCurrentPage(), 1);

    // The current page, one below the range and one equal to the count of 3: none moves the
    // navigator.
    for (int index : {1, -1, 3})
    {
        navigator->showPage(index);
        EXPECT_EQ(navigator->getCurrentPage(), 1);
    }

    touch(kSGTouchBegan, 10, 10);
    touch(kSGTouchEnded, 10, 10);
    node->tick(1.0f / 60.0f);
    EXPECT_TRUE(buttons[0]->getChecked());
    EXPECT_TRUE(isShown(0));
    EXPECT_FALSE(isShown(1));

    // A checked event from a button that is no tab shows nothing.
    gui::Event event{gui::EVENT_RADIOBUTTON_CHECKED, frame, frame};
    navigator->onButtonChecked(event);
    EXPECT_TRUE(isShown(0));
}

TEST_F(TabNavigatorTest, ADestroyedNavigatorLeavesItsButtons)
{
    navigator->addPage(buttons[0], panels[0]);
    navigator->addPage(buttons[1], panels[1]);
    // Kept as an address to look up the connection; the test does not dereference it once the
    // navigator is destroyed.
    const TabNavigator* gone = navigator;
    gui::Signal& signal = buttons[1]->getSignal(gui::EVENT_RADIOBUTTON_CHECKED);
    ASSERT_TRUE(signal.isConnected(gone, &TabNavigator::onButtonChecked));
    frame->removeWidget(navigator);
    gui_test::drainPool();
    EXPECT_FALSE(signal.isConnected(gone, &TabNavigator::onButtonChecked));
    // Delivering this event would call into the destroyed navigator if its slot were still
    // connected.
    buttons[1]->checked();
    node->tick(1.0f / 60.0f);
    EXPECT_TRUE(buttons[1]->getChecked());
}

} // namespace
