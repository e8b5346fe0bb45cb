/*
 * Checks a list's item bookkeeping, its layout, item selection by touch and cloning. Adding,
 * inserting or removing an item changes the indices at once, while margins, gravity and the inner
 * container's size are looked at only after a frame has been drawn. The tests therefore call
 * drawFrame() between changing the list and measuring it.
 */
#include "extension/ui/scroll/ListView.h"

#include "core/base/SGArray.h"
#include "lib/engine2d/extension/ui/ui_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::ui;
using namespace engine2d_test;

namespace
{

class ListViewTest : public WidgetSceneTest
{
protected:
    // The height is fixed by hand so that the container's expected height is a plain sum of items
    // and gaps.
    static Widget* item(float height, const char* name = "item")
    {
        Widget* widget = Widget::create();
        widget->ignoreContentAdaptWithSize(false);
        widget->setSize(SGSize(80, height));
        widget->setName(name);
        return widget;
    }

    static Margin marginOf(Widget* widget)
    {
        return widget->getLayoutParameter(LAYOUT_PARAMETER_LINEAR)->getMargin();
    }

    // The list joins the group before it has items, so the tests fill a list that is already in
    // the scene.
    ListView* makeList(float height = 100)
    {
        ListView* list = ListView::create();
        list->setSize(SGSize(100, height));
        group->addWidget(list);
        return list;
    }
};

TEST_F(ListViewTest, ItemsSizeTheInnerContainerAtTheNextDraw)
{
    ListView* list = makeList();
    list->setItemsMargin(10);
    for (float height : {40.0f, 50.0f, 60.0f})
    {
        list->pushBackCustomItem(item(height));
    }
    drawFrame();
    // Three items and two gaps: 40 + 10 + 50 + 10 + 60 = 170. The gap is the top margin of each
    // item but the first.
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 170);
    EXPECT_FLOAT_EQ(marginOf(list->getItem(0)).top, 0);
    EXPECT_FLOAT_EQ(marginOf(list->getItem(1)).top, 10);
    // Laid out top down, centred horizontally.
    EXPECT_FLOAT_EQ(list->getItem(0)->getTopInParent(), 170);
    // The stack fills the container exactly, from 170 at the top down to 0.
    EXPECT_FLOAT_EQ(list->getItem(2)->getBottomInParent(), 0);
    EXPECT_FLOAT_EQ(list->getItem(1)->getPosition().x, 50);

    // Insert and remove: indices follow and the first item loses its margin.
    Widget* inserted = item(20, "inserted");
    // The heights become 40, 20, 50, 60. Removing index 0 then moves the inserted item to the
    // front, where its top margin must go back to 0.
    list->insertCustomItem(inserted, 1);
    EXPECT_EQ(list->getIndex(inserted), 1);
    list->removeItem(0);
    drawFrame();
    EXPECT_EQ(list->getIndex(inserted), 0);
    EXPECT_FLOAT_EQ(marginOf(inserted).top, 0);
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 20 + 10 + 50 + 10 + 60);
    EXPECT_EQ(list->getItems()->count(), 3u);

    // Out of range: clamped inserts, ignored removals and null lookups.
    list->insertCustomItem(item(10, "last"), 99);
    // Index 99 is clamped to the end, so the new item lands at 3, behind the three already there.
    EXPECT_STREQ(list->getItem(3)->getName(), "last");
    list->removeItem(-1);
    // With four items, 4 is the first index past the end.
    list->removeItem(4);
    EXPECT_EQ(list->getItem(-1), nullptr);
    EXPECT_EQ(list->getItem(4), nullptr);
    EXPECT_EQ(list->getIndex(nullptr), -1);

    drawFrame();
    const float before = list->getInnerContainerSize().height;
    // The item of 10 and its gap of 10 bring 150 back up to 170.
    EXPECT_FLOAT_EQ(before, 170);
    list->removeAllItems();
    drawFrame();
    // Emptying the list does not shrink the inner container; it keeps the height it had.
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, before);
}

TEST_F(ListViewTest, GravityOfTheOtherDirectionLeavesItemsAlone)
{
    ListView* list = makeList();
    Widget* first = item(30);
    list->pushBackCustomItem(first);
    list->setGravity(LISTVIEW_GRAVITY_RIGHT);
    drawFrame();
    auto* parameter =
        static_cast<LinearLayoutParameter*>(first->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
    EXPECT_EQ(parameter->getGravity(), LINEAR_GRAVITY_RIGHT);
    // Top is a gravity for horizontal lists. This one is vertical, so the items keep the RIGHT
    // they were given before.
    list->setGravity(LISTVIEW_GRAVITY_TOP);
    drawFrame();
    EXPECT_EQ(parameter->getGravity(), LINEAR_GRAVITY_RIGHT);
}

TEST_F(ListViewTest, TapsOnItemsReportTheirIndex)
{
    ListView* list = makeList();
    EventRecorder events;
    list->addEventListenerListView(&events, events.selector());
    list->pushBackCustomItem(item(50));
    Widget* second = item(50);
    Widget* button = Widget::create();
    button->ignoreContentAdaptWithSize(false);
    button->setSize(SGSize(20, 20));
    button->setTouchEnabled(true);
    button->setPosition(SGPoint(0, 0)); // the item's origin, its centre
    second->addChild(button);
    list->pushBackCustomItem(second);
    drawFrame();
    // Valid only after the frame above, which puts the item in its place.
    const SGPoint centre = second->convertToWorldSpace(SGPoint());
    touchBegin(centre.x, centre.y);
    touchMove(centre.x + 1, centre.y);
    touchEnd(centre.x + 1, centre.y);
    EXPECT_EQ(events.take(),
              (std::vector<int>{LISTVIEW_ONSELECTEDITEM_START, LISTVIEW_ONSELECTEDITEM_END}));
    // The button took the touch, but the list hears of it through the item and selects that item's
    // index.
    EXPECT_EQ(list->getCurSelectedIndex(), 1);
}

TEST_F(ListViewTest, ClonesHoldItemClonesAndShareTheModel)
{
    ListView* list = makeList();
    Widget* model = item(25, "model");
    list->setItemModel(model);
    list->pushBackDefaultItem();
    list->pushBackDefaultItem();
    // Null does not take the model away: the copy made next can still push a third default item.
    list->setItemModel(nullptr);
    auto* copy = static_cast<ListView*>(list->clone());
    ASSERT_EQ(copy->getItems()->count(), 2u);
    EXPECT_NE(copy->getItem(0), list->getItem(0));
    EXPECT_STREQ(copy->getItem(1)->getName(), "model");
    copy->pushBackDefaultItem();
    EXPECT_EQ(copy->getItems()->count(), 3u);
}

} // namespace
