/*
 * Checks how a row of pages follows a drag, settles on a page and keeps its index while pages come
 * and go. Most drags go straight to the view's scroll handlers, while the last test sends touches
 * through a button to cover the path from child to view. Settling is an animation, so the tests
 * step frames before looking at final positions.
 */
#include "extension/ui/scroll/PageView.h"

#include "core/base/SGArray.h"
#include "lib/engine2d/extension/ui/ui_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::ui;
using namespace engine2d_test;

namespace
{

class PageViewTest : public WidgetSceneTest
{
protected:
    // Each page is as wide as the view, so page i rests at 100 × (i − current page).
    PageView* makeView(int pages)
    {
        PageView* view = PageView::create();
        view->setSize(SGSize(100, 100));
        for (int i = 0; i < pages; ++i)
        {
            view->addPage(Layout::create());
        }
        view->addEventListenerPageView(&events, events.selector());
        group->addWidget(view);
        return view;
    }

    // Drags the row by dx from the view's centre and lets go.
    static void drag(PageView* view, float dx)
    {
        // No frame passes between press and release, so the distance dragged decides the outcome
        // here.
        view->handleScrollPress(SGPoint(50, 50));
        view->handleScrollMove(SGPoint(50 + dx, 50));
        view->handleScrollRelease(SGPoint(50 + dx, 50));
    }

    static float pageX(PageView* view, int index)
    {
        return view->getPage(index)->getPosition().x;
    }

    EventRecorder events;
};

TEST_F(PageViewTest, HalfAWidthTurnsThePageInAFifthOfASecond)
{
    struct Case
    {
        const char* name;
        float dx;
        int page;
    };
    const Case cases[] = {
        {"exactly half", -50, 1},
        {"a little less", -49, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        group->clear();
        events.take();
        PageView* view = makeView(3);
        drag(view, c.dx);
        // Eleven frames of 1/60 s are about 0.18 s, still short of 0.2 s; thirteen are about 0.22
        // s, just past it.
        step(11);
        EXPECT_TRUE(view->isAutoScrolling());
        step(2);
        EXPECT_FALSE(view->isAutoScrolling());
        EXPECT_EQ(view->getCurPageIndex(), c.page);
        // Falling back to page 0 reports a turn as well, so both cases expect one event.
        EXPECT_EQ(events.take(), (std::vector<int>{PAGEVIEW_EVENT_TURNING}));
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(pageX(view, i), 100.0f * static_cast<float>(i - c.page), 1e-3) << i;
        }
    }
}

TEST_F(PageViewTest, TheRowStopsAtItsEnds)
{
    PageView* view = makeView(2);
    view->handleScrollPress(SGPoint(50, 50));
    view->handleScrollMove(SGPoint(90, 50));
    EXPECT_FLOAT_EQ(pageX(view, 0), 0);
    // A pull of 290 to the left is far more than the 100 available, so the last page stops at the
    // view's left edge.
    view->handleScrollMove(SGPoint(-200, 50));
    EXPECT_FLOAT_EQ(pageX(view, 1), 0);
    // Scrolling to the page in place still reports a turn on the next frame.
    view->scrollToPage(1);
    step();
    EXPECT_EQ(events.take(), (std::vector<int>{PAGEVIEW_EVENT_TURNING}));
}

TEST_F(PageViewTest, PagesAreSizedAndNonContainersRefused)
{
    PageView* view = makeView(1);
    Layout* small = Layout::create();
    small->setSize(SGSize(10, 10));
    view->insertPage(small, 0);
    EXPECT_TRUE(small->getSize().equals(SGSize(100, 100)));
    view->addPage(nullptr);
    // Page 2 does not exist. With false the widget is dropped; with true, below, a page is made
    // for it.
    view->addWidgetToPage(Widget::create(), 2, false);
    EXPECT_EQ(view->getPages()->count(), 2u);
    view->addWidgetToPage(Widget::create(), 2, true);
    EXPECT_EQ(view->getPages()->count(), 3u);

    view->scrollToPage(2);
    step(15);
    view->removePageAtIndex(2);
    // The current page was the last one and is gone, so the index falls back to the new last page.
    EXPECT_EQ(view->getCurPageIndex(), 1);
    view->removeAllPages();
    EXPECT_EQ(view->getCurPageIndex(), 0);
    Layout* fresh = Layout::create();
    view->addPage(fresh);
    // A row offset left over from the earlier scrolling would put the first new page somewhere
    // other than 0.
    EXPECT_FLOAT_EQ(fresh->getPosition().x, 0);
}

TEST_F(PageViewTest, AChildsCancelledDragSettlesTheRow)
{
    PageView* view = makeView(2);
    Widget* button = Widget::create();
    button->ignoreContentAdaptWithSize(false);
    button->setSize(SGSize(40, 40));
    button->setTouchEnabled(true);
    button->setPosition(SGPoint(50, 50));
    view->getPage(0)->addChild(button);
    touchBegin(50, 50);
    touchMove(47, 50); // within 5 points: the row stays
    EXPECT_FLOAT_EQ(pageX(view, 0), 0);
    touchMove(20, 50);
    // Once past the threshold, the row moves by the whole distance since the press: 20 − 50 = −30.
    EXPECT_FLOAT_EQ(pageX(view, 0), -30);
    EXPECT_FALSE(button->isFocused());
    // The cancel has to settle the row like a release. 30 is less than half the width, so page 0
    // slides back.
    touchCancel(20, 50);
    step(15);
    EXPECT_NEAR(pageX(view, 0), 0, 1e-3);
    EXPECT_NEAR(pageX(view, 1), 100, 1e-3);
}

} // namespace
