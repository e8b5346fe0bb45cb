#include "extension/ui/scroll/ScrollView.h"

#include "lib/engine2d/extension/ui/ui_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine2d;
using namespace engine2d::ui;
using namespace engine2d_test;

namespace
{

class ScrollViewTest : public WidgetSceneTest
{
protected:
    // A vertical view of 100 × 100 at the origin over content 100 wide and contentHeight high,
    // showing the top of the content.
    ScrollView* makeView(float contentHeight, bool bounce = false)
    {
        ScrollView* view = ScrollView::create();
        view->setSize(SGSize(100, 100));
        view->setInnerContainerSize(SGSize(100, contentHeight));
        view->setBounceEnabled(bounce);
        view->addEventListenerScrollView(&events, events.selector());
        group->addWidget(view);
        events.take();
        return view;
    }

    static float contentY(ScrollView* view)
    {
        return view->getInnerContainer()->getPosition().y;
    }

    static bool contains(const std::vector<int>& events, int event)
    {
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    EventRecorder events;
};

TEST_F(ScrollViewTest, AFlickCoastsAtTheCappedSpeedAndStops)
{
    ScrollView* view = makeView(2000);
    EXPECT_FLOAT_EQ(contentY(view), -1900);
    view->handleScrollPress(SGPoint(50, 10));
    step(12); // 0.2 s
    view->handleScrollMove(SGPoint(50, 410));
    view->handleScrollRelease(SGPoint(50, 410));
    EXPECT_FLOAT_EQ(contentY(view), -1500);
    ASSERT_TRUE(view->isAutoScrolling());
    // 2000 points a second capped at 1000, slowing by 1000 a second: 1 s and 500 points.
    step(59);
    EXPECT_TRUE(view->isAutoScrolling());
    step(2);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_NEAR(contentY(view), -1000, 0.5);

    // A press stops the coasting at once.
    view->handleScrollPress(SGPoint(50, 10));
    step(1);
    view->handleScrollMove(SGPoint(50, 110));
    view->handleScrollRelease(SGPoint(50, 110));
    ASSERT_TRUE(view->isAutoScrolling());
    const float before = contentY(view);
    view->handleScrollPress(SGPoint(50, 50));
    step(3);
    EXPECT_FLOAT_EQ(contentY(view), before);
}

TEST_F(ScrollViewTest, ShortPressesStartNoInertia)
{
    ScrollView* view = makeView(2000);
    view->handleScrollPress(SGPoint(50, 10));
    step(1); // one frame, 1/60 s, is just over the 0.016 s inertia needs
    view->handleScrollMove(SGPoint(50, 20));
    view->handleScrollRelease(SGPoint(50, 20));
    EXPECT_TRUE(view->isAutoScrolling());
    view->handleScrollPress(SGPoint(50, 10));
    view->handleScrollMove(SGPoint(50, 20));
    view->handleScrollRelease(SGPoint(50, 20));
    EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(ScrollViewTest, WithoutBounceDragsStopAtTheEdges)
{
    ScrollView* view = makeView(300);
    view->handleScrollPress(SGPoint(50, 50));
    view->handleScrollMove(SGPoint(50, 10)); // pull down past the top
    EXPECT_FLOAT_EQ(contentY(view), -200);
    EXPECT_EQ(events.take(),
              (std::vector<int>{SCROLLVIEW_EVENT_SCROLLING, SCROLLVIEW_EVENT_SCROLL_TO_TOP}));
    view->handleScrollMove(SGPoint(50, 400)); // push up past the bottom
    EXPECT_FLOAT_EQ(contentY(view), 0);
    EXPECT_TRUE(contains(events.take(), SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM));
}

TEST_F(ScrollViewTest, WithBounceContentFollowsAThirdPastTheEdgeAndSpringsBack)
{
    ScrollView* view = makeView(300, true);
    view->handleScrollPress(SGPoint(50, 50));
    view->handleScrollMove(SGPoint(50, -50));
    // The top edge stops a third of the view below the view's top.
    EXPECT_NEAR(view->getInnerContainer()->getTopInParent(), 100 - 100.0f / 3, 1e-3);
    view->handleScrollRelease(SGPoint(50, -50));
    ASSERT_TRUE(view->isBouncing());
    events.take();
    step(11);
    EXPECT_TRUE(view->isBouncing());
    step(2);
    EXPECT_FALSE(view->isBouncing());
    EXPECT_NEAR(view->getInnerContainer()->getTopInParent(), 100, 1e-3);
    EXPECT_EQ(events.take().back(), SCROLLVIEW_EVENT_BOUNCE_TOP);
}

TEST_F(ScrollViewTest, ScrollingToPlacesTakesTheTimeGivenAndNoTimeJumps)
{
    ScrollView* view = makeView(300);
    view->scrollToPercentVertical(100, 0.5f, true);
    step(29);
    EXPECT_GT(std::fabs(contentY(view)), 0.01f);
    step(2);
    // The step in which the speed reaches zero is not taken: a fraction of a point is left.
    EXPECT_NEAR(contentY(view), 0, 0.3);
    EXPECT_FALSE(view->isAutoScrolling());

    view->scrollToTop(0.25f, false);
    step(16);
    EXPECT_NEAR(contentY(view), -200, 1e-3);

    // A time of zero (or less) goes there at once instead of dividing by zero.
    for (float time : {0.0f, -1.0f})
    {
        view->scrollToBottom(time, true);
        EXPECT_FLOAT_EQ(contentY(view), 0);
        EXPECT_FALSE(view->isAutoScrolling());
        view->jumpToTop();
        EXPECT_FLOAT_EQ(contentY(view), -200);
    }
    // Corners are for views scrolling both ways only.
    view->jumpToBottomRight();
    EXPECT_FLOAT_EQ(contentY(view), -200);
}

TEST_F(ScrollViewTest, AGrowingContainerKeepsItsTopEdge)
{
    ScrollView* view = makeView(300);
    view->setInnerContainerSize(SGSize(50, 50));
    EXPECT_TRUE(view->getInnerContainerSize().equals(SGSize(100, 100)));
    view->setInnerContainerSize(SGSize(100, 400));
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getTopInParent(), 100);
}

TEST_F(ScrollViewTest, DragsStartingOnAChildScrollPastFivePointsAndCancelsRelease)
{
    ScrollView* view = makeView(300, true);
    Widget* child = Widget::create();
    child->ignoreContentAdaptWithSize(false);
    child->setSize(SGSize(40, 40));
    child->setTouchEnabled(true);
    child->setPosition(SGPoint(50, 250)); // world (50, 50)
    view->addChild(child);
    EventRecorder childEvents;
    child->addTouchEventListener(&childEvents, childEvents.selector());

    touchBegin(50, 50);
    touchMove(50, 53);
    EXPECT_FLOAT_EQ(contentY(view), -200);
    EXPECT_TRUE(child->isFocused());
    touchMove(50, 40);
    // The whole distance since the press, and the child no longer reports a click.
    EXPECT_FLOAT_EQ(contentY(view), -210);
    EXPECT_FALSE(child->isFocused());
    touchCancel(50, 40);
    // The cancel reaches the view as a release: the content springs back.
    EXPECT_TRUE(view->isBouncing());
    step(15);
    EXPECT_FLOAT_EQ(contentY(view), -200);
    EXPECT_EQ(childEvents.take().back(), TOUCH_EVENT_CANCELED);
}

TEST_F(ScrollViewTest, BothDirectionsReportLeftBeforeTop)
{
    ScrollView* view = makeView(300);
    view->setDirection(SCROLLVIEW_DIR_BOTH);
    view->setInnerContainerSize(SGSize(300, 300));
    view->jumpToTopLeft();
    events.take();
    view->handleScrollPress(SGPoint(50, 50));
    view->handleScrollMove(SGPoint(60, 40));
    EXPECT_EQ(events.take(),
              (std::vector<int>{SCROLLVIEW_EVENT_SCROLLING, SCROLLVIEW_EVENT_SCROLL_TO_LEFT,
                                SCROLLVIEW_EVENT_SCROLL_TO_TOP}));
}

} // namespace
