/*
 * Checks a list box that stacks its items from top to bottom but attaches only those near the
 * visible window to its content frame. pushBack adds an item to the list of a tag, the scroll
 * offset decides which items of the shown tag are attached, and the tests read that choice back
 * from the frame's children. With the default height of 10 in a box of 100, item i has its top at
 * 10 * i, and the expected names and offsets follow from that.
 */
#include "gui/widgets/ListBox.h"

#include "gui/scroll/Scroll.h"
#include "gui/widgets/Frame.h"
#include "sources/gui/widget_fixture.h"

#include <gtest/gtest.h>

using engine2d::kSGTouchBegan;
using engine2d::kSGTouchEnded;
using engine2d::kSGTouchMoved;

namespace
{

class ListBoxTest : public gui_test::WidgetTest
{
protected:
    // A list box of 100 × 100 with a vertical bar, on the node.
    gui::ListBox* makeList()
    {
        gui::ListBox* list = make<gui::ListBox>("list", 0, 0, 100, 100);
        list->enableVScroll();
        node->addWidget(list);
        return list;
    }

    // The position given to make does not matter, because the list box works out each item's top
    // from the heights before it.
    static void pushItems(gui::ListBox* list, int count, int tag = 0, float height = 10.0f)
    {
        for (int i = 0; i < count; ++i)
        {
            list->pushBack(make("item" + std::to_string(i), 0, 0, 100, height), tag);
        }
    }

    // The names of the attached items, first to last.
    static std::string attached(gui::ListBox* list)
    {
        std::string names;
        for (const engine2d::Retained<gui::Widget>& item : list->getContentFrame()->getChildren())
        {
            names += (names.empty() ? "" : " ") + item->getName();
        }
        return names;
    }
};

TEST_F(ListBoxTest, OnlyTheVisibleWindowIsAttached)
{
    gui::ListBox* list = makeList();
    // Neither this null nor the flat item below is counted: the total stays at exactly 1000.
    list->pushBack(nullptr);
    list->pushBack(make("flat", 0, 0, 100, 0)); // no height: ignored
    pushItems(list, 1000);
    EXPECT_EQ(list->getCount(0), 1000);
    EXPECT_EQ(list->getScrollBar()->getContentLength(), 10000);
    // Items 0 to 10: item 10 touches the window's bottom edge, bounds included.
    EXPECT_EQ(list->getContentFrame()->getChildren().size(), 11u);

    list->onScrollV(5000);
    EXPECT_EQ(attached(list).substr(0, 15), "item499 item500");
    // The window is 5000 to 5100. Item 499 ends at 5000 and item 510 starts at 5100; both only
    // touch it but still count, which makes 12.
    EXPECT_EQ(list->getContentFrame()->getChildren().size(), 12u);
    // Not -5000, in line with how widget positions round: -5000 plus a half, cut toward zero, is
    // -4999.
    EXPECT_EQ(list->getContentFrame()->getPosition(false).y, -4999.0f);
    // Index 1 is item500, since item499 comes first.
    gui::Widget* item = list->getContentFrame()->getChildren()[1].get();
    node->tick(0.0f);
    EXPECT_EQ(item->getAbsPos(false).y, 1.0f); // top 5000 in a frame at -4999
    EXPECT_EQ(item->getParent(), list->getContentFrame());

    list->scrollToEnd();
    // The furthest offset is the content less the view: 10000 - 100 = 9900.
    EXPECT_EQ(list->getScrollBar()->getOffset(), 9900.0f);
    EXPECT_EQ(attached(list).substr(attached(list).size() - 7), "item999");
    list->scrollToBegin();
    EXPECT_EQ(attached(list).substr(0, 11), "item0 item1");
}

TEST_F(ListBoxTest, DraggingScrollsTheListAndCancelsTheItem)
{
    gui::ListBox* list = makeList();
    pushItems(list, 50);
    node->tick(0.0f);
    // Item 8 spans 80 to 90, so the press at y = 85 lands on it.
    gui::Widget* touched = list->getContentFrame()->getChildren()[8].get();
    touched->addEventListener(gui::EVENT_TOUCH_BEGAN, 1);
    touched->addEventListener(gui::EVENT_TOUCH_MOVED, 2);
    touched->addEventListener(gui::EVENT_TOUCH_CANCELLED, 4);
    drag(50, 85, 0, -60, 6);
    // Dragging up by 60 scrolls down by 60. Item 5 ends at 60 and touches the window's top, so it
    // is the first one attached.
    EXPECT_EQ(list->getScrollBar()->getOffset(), 60.0f);
    EXPECT_EQ(attached(list).substr(0, 12), "item5 item6 ");
    // The first step is a drag already: the item is cancelled and gets nothing more.
    EXPECT_EQ(takeCalls(), "1:1 item8>item8, 4:4 item8>item8");
}

TEST_F(ListBoxTest, TagsKeepTheirOwnListsAndOffsets)
{
    gui::ListBox* list = makeList();
    pushItems(list, 30, 0);
    gui::Widget* tagged = make("tagged", 0, 0, 100, 40);
    list->pushBack(tagged, 2); // also in tag 0; not shown while tag 0 is
    EXPECT_EQ(list->getCount(2), 1);
    EXPECT_EQ(list->getCount(0), 31);
    // Asking for a tag that was never used gives 0.
    EXPECT_EQ(list->getCount(5), 0);
    list->onScrollV(200);
    list->showTag(2);
    EXPECT_EQ(attached(list), "tagged");
    // The single item is 40 high, but the content length does not go below the view's 100.
    EXPECT_EQ(list->getScrollBar()->getContentLength(), 100);
    list->showTag(0);
    // The offset belongs to the tag and comes back with it. At 200, item 19 (190 to 200) is the
    // first to touch the window.
    EXPECT_EQ(list->getScrollBar()->getOffset(), 200.0f);
    EXPECT_EQ(attached(list).substr(0, 12), "item19 item2");
}

TEST_F(ListBoxTest, SetCountKeepsTheNewestItems)
{
    struct Case
    {
        const char* name;
        int count;
        int offsetBefore;
        int kept;
        int offsetAfter;
    };
    // Items are dropped from the front and the offset moves up by their height, so the same items
    // stay in view: 60 to 50 drops 10 * 10 = 100, and 150 becomes 50. From 40 it would be -60,
    // hence the floor at 0.
    const Case cases[] = {
        {"trim 60 to 50", 50, 150, 50, 50},
        {"offset floored at 0", 50, 40, 50, 0},
        {"negative count empties", -3, 0, 0, 0},
        {"count above size", 80, 0, 60, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gui::ListBox* list = makeList();
        pushItems(list, 60);
        gui::Widget* last = list->getList(0)->items.back().get();
        // In the row that empties the list, this reference keeps the item alive for the getParent
        // check.
        last->retain();
        list->onScrollV(c.offsetBefore);
        list->setCount(0, c.count);
        const gui::ListBox::WidgetInfo* info = list->getList(0);
        EXPECT_EQ(list->getCount(0), c.kept);
        EXPECT_EQ(info->offset, c.offsetAfter);
        EXPECT_EQ(info->height, c.kept * 10);
        if (c.kept > 0)
        {
            // After a trim the tops start from 0 again: the old item 10 moves from 100 to 0.
            EXPECT_EQ(info->tops.front(), 0);
            EXPECT_EQ(info->items.back().get(), last);
        }
        else
        {
            EXPECT_EQ(last->getParent(), nullptr); // dropped items leave the list box
        }
        last->release();
        // Removes this row's list and frees it, so that the next row starts with an empty node.
        node->removeWidget(list);
        gui_test::drainPool();
    }
}

TEST_F(ListBoxTest, ItemsGoWithTheListBox)
{
    gui::ListBox* list = makeList();
    pushItems(list, 5, 1);
    // An item pushed under tag 1 is also in tag 0, so two lists hold it and both must let go.
    gui::Widget* kept = list->getList(1)->items[0].get();
    kept->retain();
    node->removeWidget(list);
    gui_test::drainPool();
    EXPECT_EQ(kept->retainCount(), 1u); // released once per list
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(kept->getInvalidQueue(), nullptr);
    kept->release();
}

} // namespace
