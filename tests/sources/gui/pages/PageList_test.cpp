#include "gui/pages/PageList.h"

#include "gui/scroll/HPageScroll.h"
#include "gui/widgets/Frame.h"
#include "sources/gui/widget_fixture.h"

#include <gtest/gtest.h>

using engine2d::kSGTouchBegan;
using engine2d::kSGTouchEnded;
using engine2d::kSGTouchMoved;
using gui::PageList;

namespace
{

// A 100 × 60 page list named "pages" with three pages, listened to on both page events by
// handlers 19 and 20, on a widget node whose page-scroll clock the test moves by hand.
class PageListTest : public gui_test::WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        gui::HPageScroll::setClock([this] { return clockMs; });
        list = make<PageList>("pages", 0, 0, 100, 60);
        list->addEventListener(gui::EVENT_PAGELIST_PAGEUPDATE, 19);
        list->addEventListener(gui::EVENT_PAGELIST_PAGEIDX_CHANGED, 20);
        list->setMaxCount(3);
        node->addWidget(list);
    }

    void TearDown() override
    {
        gui::HPageScroll::setClock(nullptr);
        WidgetTest::TearDown();
    }

    // A drag of dx from (x, 30) in steps, each step and the release 16 ms later when slow
    // and at the same millisecond when not, with a frame after every phase.
    void swipe(float x, float dx, int steps, bool isSlow)
    {
        const long long tick = isSlow ? 16 : 0;
        touch(kSGTouchBegan, x, 30);
        node->tick(1.0f / 60.0f);
        for (int i = 1; i <= steps; ++i)
        {
            clockMs += tick;
            touch(kSGTouchMoved, x + dx * static_cast<float>(i) / static_cast<float>(steps), 30);
            node->tick(1.0f / 60.0f);
        }
        clockMs += tick;
        touch(kSGTouchEnded, x + dx, 30);
    }

    // Frames stepped until the slide ends (at most 100); how many it took.
    int runSlide()
    {
        int frames = 0;
        while (list->getPageScroll()->isRolling() && frames < 100)
        {
            node->tick(1.0f / 60.0f);
            ++frames;
        }
        return frames;
    }

    bool isListed(int page) const
    {
        return list->hasChild(list->getFrame(page));
    }

    PageList* list = nullptr;
    long long clockMs = 5000;
};

TEST_F(PageListTest, FramesAreMadeOnceAndWaitOutOfTheChildList)
{
    ASSERT_EQ(list->getMaxCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        gui::Frame* frame = list->getFrame(i);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getName(), "framePage0" + std::to_string(i));
        EXPECT_EQ(frame->getParent(), list);
        EXPECT_EQ(frame->getSize(false).width, 100.0f);
        EXPECT_FALSE(isListed(i));
        // Hidden pages still join the host the list was added to afterwards.
        EXPECT_EQ(frame->getInvalidQueue(), node);
    }
    EXPECT_EQ(list->getFrame(-1), nullptr);
    EXPECT_EQ(list->getFrame(3), nullptr);
    gui::HPageScroll* scroll = list->getPageScroll();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(list->getScrollWidget(), scroll);
    EXPECT_EQ(list->getScrollBar(), nullptr);
    EXPECT_EQ(scroll->getName(), "HPageScroll");
    EXPECT_TRUE(scroll->getTransparent());
    EXPECT_EQ(scroll->getPageWidth(), 100);
    EXPECT_EQ(scroll->getSpeed(), gui::HPageScroll::kDefaultSpeed);
    EXPECT_EQ(list->getChildren().size(), 1u);

    list->setMaxCount(5);
    EXPECT_EQ(list->getMaxCount(), 3);
    list->setCount(4); // above the frames
    list->setCount(-1);
    EXPECT_EQ(list->getCount(), 0);
    EXPECT_EQ(list->getPageIdx(), -1);
    EXPECT_EQ(list->getUpdateIdx(), -1);
    EXPECT_EQ(takeCalls(), "");
}

TEST_F(PageListTest, ShowingPagesFiresUpdateOnceAndChangeEachTime)
{
    list->setCount(3);
    EXPECT_EQ(takeCalls(), "19:19 pages>pages, 20:20 pages>pages");
    EXPECT_EQ(list->getPageIdx(), 0);
    EXPECT_EQ(list->getUpdateIdx(), 1);
    EXPECT_TRUE(isListed(0));
    EXPECT_TRUE(list->getFrame(0)->getVisible());

    list->setPageIdx(2);
    EXPECT_EQ(takeCalls(), "19:19 pages>pages, 20:20 pages>pages");
    EXPECT_EQ(list->getUpdateIdx(), 3);
    EXPECT_FALSE(isListed(0));
    EXPECT_FALSE(list->getFrame(0)->getVisible());
    EXPECT_TRUE(isListed(2));

    list->setPageIdx(2);
    EXPECT_EQ(takeCalls(), "");
    // Fewer pages move the current one back inside them.
    list->setCount(2);
    EXPECT_EQ(list->getPageIdx(), 1);
    EXPECT_EQ(list->getUpdateIdx(), 2);
    EXPECT_EQ(takeCalls(), "19:19 pages>pages, 20:20 pages>pages");
    list->setPageIdx(0);
    EXPECT_EQ(takeCalls(), "20:20 pages>pages");
    EXPECT_EQ(list->getUpdateIdx(), 2);
}

TEST_F(PageListTest, SwipesSnapByDistanceAndSpeed)
{
    struct Case
    {
        const char* name;
        int startPage;
        float dx;
        bool isSlow;
        int endPage;
        const char* events;
    };
    const char* const changed = "20:20 pages>pages";
    // The first case shows page 2 for the first time, while dragging.
    const Case cases[] = {
        {"over half a page, slow", 0, -70, true, 1, "19:19 pages>pages, 20:20 pages>pages"},
        {"under half a page, slow", 0, -40, true, 0, ""},
        {"under half a page, flicked", 0, -40, false, 1, changed},
        {"backward over half a page", 1, 70, true, 0, changed},
        {"backward past the first page", 0, 70, true, 0, ""},
        {"forward past the last page", 2, -70, true, 2, ""},
    };
    list->setCount(3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        list->setPageIdx(c.startPage);
        takeCalls();
        swipe(50, c.dx, 10, c.isSlow);
        runSlide();
        EXPECT_EQ(list->getPageIdx(), c.endPage);
        EXPECT_EQ(takeCalls(), c.events);
        EXPECT_EQ(list->getNeighbour(), -1);
        EXPECT_EQ(list->getPageScroll()->getOffset(), 0.0f);
        EXPECT_EQ(list->getFrame(c.endPage)->getPosition(false).x, 0.0f);
        for (int page = 0; page < 3; ++page)
        {
            EXPECT_EQ(isListed(page), page == c.endPage) << page;
        }
    }
}

TEST_F(PageListTest, ADragMovesTheNeighbourBesideTheCurrentPage)
{
    list->setCount(3);
    list->setPageIdx(1);
    takeCalls();
    touch(kSGTouchBegan, 50, 30);
    touch(kSGTouchMoved, 47, 30); // under the threshold
    EXPECT_FALSE(list->getPageScroll()->isDragging());
    touch(kSGTouchMoved, 30, 30);
    EXPECT_TRUE(list->getPageScroll()->isDragging());
    EXPECT_EQ(list->getPageScroll()->getMinimum(), -100);
    EXPECT_EQ(list->getPageScroll()->getMaximum(), 100);
    EXPECT_EQ(list->getNeighbour(), 2);
    // Widgets round positions by adding 0.5 and truncating: −20 lands on −19.
    EXPECT_EQ(list->getFrame(1)->getPosition(false).x, -19.0f);
    EXPECT_EQ(list->getFrame(2)->getPosition(false).x, 80.0f);
    EXPECT_EQ(takeCalls(), "19:19 pages>pages"); // page 3 shows for the first time
    // Back across the start: the other side's page takes the neighbour's place.
    touch(kSGTouchMoved, 60, 30);
    EXPECT_EQ(list->getNeighbour(), 0);
    EXPECT_FALSE(isListed(2));
    EXPECT_EQ(list->getFrame(0)->getPosition(false).x, -89.0f);
    EXPECT_EQ(list->getFrame(1)->getPosition(false).x, 10.0f);
}

TEST_F(PageListTest, AOnePageListDoesNotMove)
{
    list->setCount(1);
    takeCalls();
    swipe(50, -90, 10, false);
    EXPECT_FALSE(list->getPageScroll()->isRolling());
    EXPECT_EQ(list->getFrame(0)->getPosition(false).x, 0.0f);
    EXPECT_EQ(list->getPageIdx(), 0);
    EXPECT_EQ(list->getNeighbour(), -1);
    EXPECT_EQ(takeCalls(), "");
}

TEST_F(PageListTest, RollsSlideOnePageAtTheScrollSpeed)
{
    list->setCount(3);
    list->rollBackward(); // on the first page
    EXPECT_FALSE(list->getPageScroll()->isRolling());
    takeCalls();

    list->rollForward();
    EXPECT_TRUE(list->getPageScroll()->isRolling());
    list->rollForward(); // already sliding
    EXPECT_EQ(runSlide(), 7); // the first of eight steps ran at once
    EXPECT_EQ(list->getPageIdx(), 1);
    EXPECT_EQ(takeCalls(), "19:19 pages>pages, 20:20 pages>pages");

    list->setScrollSpeed(2);
    list->rollForward();
    EXPECT_EQ(runSlide(), 1);
    EXPECT_EQ(list->getPageIdx(), 2);
    list->rollForward(); // on the last page
    EXPECT_FALSE(list->getPageScroll()->isRolling());

    // A speed of 1 or less slides in one frame instead of stepping past the page for ever.
    for (int speed : {1, 0, -3})
    {
        SCOPED_TRACE(speed);
        list->setScrollSpeed(speed);
        const int page = list->getPageIdx();
        list->rollBackward();
        EXPECT_EQ(runSlide(), 1);
        EXPECT_EQ(list->getPageIdx(), page - 1);
        list->rollForward();
        EXPECT_EQ(runSlide(), 1);
        EXPECT_EQ(list->getPageIdx(), page);
    }
}

TEST_F(PageListTest, ASlideWaitsWhileTheListIsOffItsHost)
{
    list->setCount(2);
    engine2d::Retained<PageList> keep(list);
    list->rollForward();
    node->removeWidget(list);
    node->tick(1.0f / 60.0f);
    EXPECT_TRUE(list->getPageScroll()->isRolling());
    node->addWidget(list);
    runSlide();
    EXPECT_EQ(list->getPageIdx(), 1);
}

TEST_F(PageListTest, HiddenPagesLeaveTheListWhenItGoes)
{
    list->setCount(3);
    engine2d::Retained<gui::Frame> hidden(list->getFrame(2));
    engine2d::Retained<gui::Frame> shown(list->getFrame(0));
    node->removeWidget(list);
    gui_test::drainPool();
    EXPECT_EQ(hidden->getParent(), nullptr);
    EXPECT_EQ(hidden->getInvalidQueue(), nullptr);
    EXPECT_EQ(shown->getParent(), nullptr);
}

} // namespace
