#include "gui/scroll/Scroll.h"

#include "gui/scroll/Panel.h"
#include "sources/gui/fake_image.h"
#include "sources/gui/widget_fixture.h"

#include <gtest/gtest.h>

using engine2d::kSGTouchBegan;
using engine2d::kSGTouchEnded;
using engine2d::kSGTouchMoved;

namespace
{

using ScrollTest = gui_test::WidgetTest;

// A 100-high panel with a vertical bar whose content is one child of the given height.
gui::Panel* makePanel(float contentHeight)
{
    gui::Panel* panel = gui_test::WidgetTest::make<gui::Panel>("panel", 0, 0, 100, 100);
    panel->enableVScroll();
    panel->addWidget(gui_test::WidgetTest::make("child", 0, 0, 100, contentHeight));
    panel->updateScroll();
    return panel;
}

TEST_F(ScrollTest, DragsStartPastTheThresholdAndStayInRange)
{
    gui::Panel* panel = makePanel(400);
    node->addWidget(panel);
    gui::Scroll* bar = panel->getScrollBar();

    touch(kSGTouchBegan, 50, 50);
    touch(kSGTouchMoved, 50, 46.6f); // 3.4: nothing
    EXPECT_FALSE(bar->isDragging());
    touch(kSGTouchMoved, 50, 46.5f); // 3.5 since the touch began: the drag starts
    EXPECT_TRUE(bar->isDragging());
    EXPECT_TRUE(bar->isShown());
    EXPECT_EQ(bar->getOffset(), 3.5f);
    touch(kSGTouchMoved, 50, -1000); // clamped to content − view
    EXPECT_EQ(bar->getOffset(), 300.0f);
    touch(kSGTouchMoved, 50, 2000); // and to 0
    EXPECT_EQ(bar->getOffset(), 0.0f);
    touch(kSGTouchEnded, 50, 2000);
    EXPECT_FALSE(bar->isDragging());
    EXPECT_FALSE(bar->isShown());

    // Nothing to scroll: the drag starts, but the bar stays hidden and the offset at 0.
    gui::Panel* full = makePanel(100);
    full->setPosition({0.0f, 0.0f}, false);
    node->removeWidget(panel);
    node->addWidget(full);
    drag(50, 50, 0, -50, 5);
    EXPECT_EQ(full->getScrollBar()->getOffset(), 0.0f);
    EXPECT_FALSE(full->getScrollBar()->isShown());
}

TEST_F(ScrollTest, ThumbMetricsAndLayout)
{
    gui::Widget* owner = make("owner", 20, 10, 100, 100);
    owner->enableVScroll();
    gui::Scroll* bar = owner->getScrollBar();
    std::string log;
    auto* track = gui_test::FakeImage::create("track", &log);
    auto* thumb = gui_test::FakeImage::create("thumb", &log);
    owner->setScrollTrackImage(track);
    owner->setScrollThumbImage(thumb);
    owner->setScrollThick(6, false);
    node->addWidget(owner);
    bar->setContentLength(400);
    drag(50, 50, 0, -150, 3);
    // 150 offset: thumb length 100² / 400 = 25, position 150 × 75 / 300 = 37.
    node->tick(0.0f);
    int length = 0;
    int position = 0;
    ASSERT_TRUE(bar->getThumbMetrics(length, position));
    EXPECT_EQ(length, 25);
    EXPECT_EQ(position, 37);
    EXPECT_EQ(thumb->getBlock().x, 14.0f); // the strip left of the bar
    EXPECT_EQ(thumb->getBlock().y, 47.0f);
    EXPECT_EQ(thumb->getBlock().height, 25.0f);
    EXPECT_EQ(track->getBlock().height, 100.0f);

    // No content at all, or no more than the view: no thumb, and no division by zero.
    for (int content : {0, 100, -5})
    {
        bar->setContentLength(content);
        EXPECT_FALSE(bar->getThumbMetrics(length, position)) << content;
        bar->refreshContent();
    }
}

TEST_F(ScrollTest, PanelContentFollowsItsChildren)
{
    gui::Panel* panel = make<gui::Panel>("panel", 0, 0, 100, 200);
    gui::Widget* plain = make("plain", 0, 0, 10, 10);
    panel->addWidget(plain); // no bar: a child of the panel itself
    EXPECT_TRUE(panel->hasChild(plain));
    EXPECT_EQ(panel->getContent(), nullptr);

    panel->enableVScroll();
    gui::Widget* small = make("small", 0, 20, 50, 30);
    panel->addWidget(small);
    ASSERT_NE(panel->getContent(), nullptr);
    EXPECT_EQ(small->getParent(), panel->getContent());
    panel->updateScroll();
    EXPECT_EQ(panel->getContent()->getSize(false).height, 200.0f); // ends at 50 < 200
    EXPECT_EQ(panel->getScrollBar()->getContentLength(), 200);

    gui::Widget* tall = make("tall", 0, 0, 50, 500);
    panel->addWidget(tall);
    panel->updateScroll();
    EXPECT_EQ(panel->getScrollBar()->getContentLength(), 500);
    panel->getScrollBar()->setOffset(280);
    panel->onScrollV(280);
    tall->setSize({50.0f, 350.0f}, false);
    panel->updateScroll(false); // the offset comes back to the new maximum
    EXPECT_EQ(panel->getScrollBar()->getOffset(), 150.0f);
    EXPECT_EQ(panel->getContent()->getPosition(false).y, -149.0f);
    panel->removeWidget(tall);
    EXPECT_FALSE(panel->hasChild(tall));
}

} // namespace
