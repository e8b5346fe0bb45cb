/*
 * Checks the base widget's own state and its place in a tree: positions in two unit systems,
 * redraw queueing, hit tests, parent links, world matrices, events and the scroll bar. Most tests
 * build widgets with make, add them to the fixture's node and then step that node by hand.
 * redrawInvalidWidgets works off the invalid queue, while tick also delivers posted events to the
 * recording handler, whose log takeCalls returns and empties. Both the queue and the delivery come
 * from the node, so a subtree gets them when it joins the node and loses them when it is removed.
 */
#include "gui/widget/Widget.h"

#include "gui/graphic/render/matrix.h"
#include "gui/manager/ui_settings.h"
#include "gui/scroll/Scroll.h"
#include "gui/widgets/StaticImage.h"
#include "sources/gui/widget_fixture.h"

#include <gtest/gtest.h>

using engine2d::SGPoint;
using engine2d::SGSize;
using gui::Widget;

namespace
{

using WidgetBaseTest = gui_test::WidgetTest;

// One call stores both unit systems, each rounded from the unrounded input, and the flag only says
// which system the input is in.
TEST_F(WidgetBaseTest, PositionsRoundInBothUnitSystems)
{
    struct Case
    {
        const char* name;
        float factor;
        SGPoint input;
        bool scaled;
        SGPoint design;
        SGPoint screen;
    };
    // At factor 2 the design input 10.3 gives 10 in design units but 20.6, so 21, on screen;
    // doubling the rounded 10 would give 20. The other way, 21 / 2 = 10.5 becomes 11, so halves go
    // up. Adding a half and cutting toward zero fits the negative row too: -1.7 becomes -1.2, then
    // -1.
    const Case cases[] = {
        {"scaled at 2", 2.0f, {10.3f, 4.6f}, true, {10.0f, 5.0f}, {21.0f, 9.0f}},
        {"screen at 2", 2.0f, {21.0f, 9.0f}, false, {11.0f, 5.0f}, {21.0f, 9.0f}},
        {"negative truncates toward zero", 1.0f, {-1.7f, -0.2f}, false, {-1.0f, 0.0f},
         {-1.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gui::setScaleFactor(c.factor);
        Widget* widget = Widget::create();
        widget->setPosition(c.input, c.scaled);
        EXPECT_EQ(widget->getPosition(true).x, c.design.x);
        EXPECT_EQ(widget->getPosition(true).y, c.design.y);
        EXPECT_EQ(widget->getPosition(false).x, c.screen.x);
        EXPECT_EQ(widget->getPosition(false).y, c.screen.y);
    }
}

TEST_F(WidgetBaseTest, SettersQueueARefreshOnlyOnChange)
{
    Widget* widget = make("w", 10, 10, 50, 50);
    node->addWidget(widget);
    // Creating and attaching the widget leaves it queued, so the queue is worked off first;
    // otherwise the first row that expects no refresh would fail.
    node->redrawInvalidWidgets();
    ASSERT_FALSE(widget->isContentDirty());

    struct Case
    {
        const char* name;
        std::function<void(Widget*)> change;
        bool queues;
    };
    // The rows share one widget and build on each other, so their order matters: "same size"
    // relies on the 50 x 50 from make, and "same visibility" must come before "hidden". 10.4
    // rounds to the stored 10 and so counts as no change. Colour is the exception to the rule in
    // the test's name, since setting the same one still queues.
    const Case cases[] = {
        {"same screen position", [](Widget* w) { w->setPosition({10.4f, 10.0f}, false); }, false},
        {"new position", [](Widget* w) { w->setPosition({11.0f, 10.0f}, false); }, true},
        {"same size", [](Widget* w) { w->setSize({50.0f, 50.0f}, false); }, false},
        {"new size", [](Widget* w) { w->setSize({60.0f, 50.0f}, false); }, true},
        {"same visibility", [](Widget* w) { w->setVisible(true); }, false},
        {"hidden", [](Widget* w) { w->setVisible(false); }, true},
        {"checked", [](Widget* w) { w->setChecked(true); }, true},
        {"disabled", [](Widget* w) { w->setEnabled(false); }, true},
        {"skin state", [](Widget* w) { w->setSkinState(2); }, true},
        {"same colour", [](Widget* w) { w->setColor(w->getColor()); }, true},
        {"name", [](Widget* w) { w->setName("x"); }, false},
        {"focus", [](Widget* w) { w->setFocus(true); }, false},
        {"transparent", [](Widget* w) { w->setTransparent(true); }, false},
        {"user data", [](Widget* w) { w->setUserData(7); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.change(widget);
        EXPECT_EQ(widget->isContentDirty(), c.queues);
        // Clears the dirty flag so that each row sees only its own change. This works for a hidden
        // widget as well, which the rows after "hidden" depend on.
        node->redrawInvalidWidgets();
    }
    // A new position also moves the descendants: their absolute positions follow.
    Widget* child = make("child", 5, 5, 10, 10);
    widget->addWidget(child);
    widget->setPosition({100.0f, 0.0f}, false);
    // Read with no redraw in between, so setPosition itself must update the child: 100 + 5 = 105.
    EXPECT_EQ(child->getAbsPos(false).x, 105.0f);
    EXPECT_TRUE(child->isContentDirty());
}

TEST_F(WidgetBaseTest, HitTestingFindsTheTopmostTarget)
{
    // Widens the hit area by 5 on the outside: lower starts at x = 10, so 6 still hits and 4 does
    // not.
    gui::setHitDelta(5);
    Widget* parent = make("parent", 0, 0, 200, 200);
    Widget* lower = make("lower", 10, 10, 100, 100);
    Widget* upper = make("upper", 50, 50, 100, 100);
    Widget* hidden = make("hidden", 0, 0, 200, 200);
    hidden->setVisible(false);
    parent->addWidget(lower);
    parent->addWidget(upper);
    parent->addWidget(hidden);
    node->addWidget(parent);

    EXPECT_TRUE(lower->hitTest({6.0f, 50.0f}));  // 4 left of the edge
    EXPECT_FALSE(lower->hitTest({4.0f, 50.0f})); // 6 left of the edge
    // The point lies in both lower (10 to 110) and upper (50 to 150), and the child added later
    // wins. The hidden widget was added last and covers everything, yet it is passed over.
    EXPECT_EQ(parent->findWidgetAt({60.0f, 60.0f}), upper);
    EXPECT_EQ(parent->findWidgetAt({20.0f, 20.0f}), lower);
    EXPECT_EQ(parent->findWidgetAt({190.0f, 190.0f}), parent);

    // Transparency takes only the widget itself out of the search; its children can still be
    // found.
    parent->setTransparent(true);
    EXPECT_EQ(parent->findWidgetAt({190.0f, 190.0f}), nullptr);
    EXPECT_EQ(parent->findWidgetAt({20.0f, 20.0f}), lower);
    // Hides upper without hiding its children. At 120 the point is also past lower's reach of 110
    // + 5, and the parent is transparent, so nothing is left to find.
    upper->setSelfVisible(false);
    EXPECT_EQ(parent->findWidgetAt({120.0f, 120.0f}), nullptr);
    Widget* grandchild = make("grandchild", 60, 60, 10, 10);
    upper->addWidget(grandchild);
    // The grandchild starts at 50 + 60 = 110 and ends at 120, so it is hit although the widget
    // holding it is not visible itself.
    EXPECT_EQ(parent->findWidgetAt({115.0f, 115.0f}), grandchild);
    // Switches off the whole level below the parent, grandchildren included, whatever their own
    // flags say.
    parent->setChildVisible(false);
    EXPECT_EQ(parent->findWidgetAt({115.0f, 115.0f}), nullptr);
}

TEST_F(WidgetBaseTest, ChildListRefusesSecondParentsAndCycles)
{
    Widget* first = make("first", 0, 0, 10, 10);
    Widget* second = make("second", 0, 0, 10, 10);
    Widget* child = make("child", 0, 0, 10, 10);
    first->addWidget(child);
    // A widget that has a parent is not moved: the second add changes neither list, so a caller
    // has to remove the child first.
    second->addWidget(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_TRUE(second->getChildren().empty());

    gui_test::LogLines log;
    // first already holds child, so this add would close a loop of parents. It is refused with a
    // log line and the tree stays as it was.
    child->addWidget(first);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_TRUE(log.contains("cannot add its ancestor"));

    // Removing null or a widget that is not a child does nothing.
    first->removeWidget(nullptr);
    first->removeWidget(second);
    EXPECT_EQ(first->getChildren().size(), 1u);
    first->removeAllWidgets();
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(WidgetBaseTest, ASubtreeBuiltOffScreenJoinsTheHost)
{
    Widget* top = make("top", 0, 0, 100, 100);
    Widget* middle = make("middle", 0, 0, 100, 100);
    Widget* leaf = make("leaf", 0, 0, 10, 10);
    top->addWidget(middle);
    middle->addWidget(leaf);
    // The listener is added while the leaf has no host, and it must still work after the join.
    leaf->addEventListener(gui::EVENT_TOUCH_BEGAN, 1);
    node->addWidget(top);
    // Joining passes the host's queue down through every level, not just to the widget that was
    // added, and queues the leaf for its first redraw.
    EXPECT_EQ(leaf->getInvalidQueue(), top->getInvalidQueue());
    EXPECT_TRUE(leaf->isContentDirty());

    leaf->fireEvent(gui::EVENT_TOUCH_BEGAN);
    node->tick(0.0f);
    EXPECT_EQ(takeCalls(), "1:1 leaf>leaf");

    // Detached again, the subtree neither queues nor posts, and leaves the host's queue.
    leaf->setVisible(false);
    node->removeWidget(top);
    EXPECT_EQ(node->getInvalidCount(), 1u); // the root alone
    // setVisible had queued the leaf just before, so leaving must clear its flag as well as its
    // queue entry.
    EXPECT_FALSE(leaf->isContentDirty());
    EXPECT_EQ(leaf->getInvalidQueue(), nullptr);
    leaf->fireEvent(gui::EVENT_TOUCH_BEGAN);
    EXPECT_EQ(node->getQueuedEventCount(), 0u);
}

TEST_F(WidgetBaseTest, WorldMatricesComposeAndNeverOutliveTheParent)
{
    float parentMatrix[16];
    gui::matrixIdentity(parentMatrix);
    gui::matrixTranslate2D(parentMatrix, 10.0f, 0.0f);
    float childMatrix[16];
    gui::matrixIdentity(childMatrix);
    gui::matrixScale2D(childMatrix, 0.0f, 0.0f, 2.0f, 2.0f);

    Widget* parent = make("parent", 0, 0, 100, 100);
    // make returns autoreleased widgets. The extra references let the test choose when the parent
    // dies and keep the child alive past that point.
    parent->retain();
    Widget* child = make("child", 0, 0, 10, 10);
    Widget* bare = make("bare", 0, 0, 10, 10);
    child->retain();
    parent->addWidget(child);
    parent->addWidget(bare);
    node->addWidget(parent);
    parent->setLocalMatrix(parentMatrix);
    child->setLocalMatrix(childMatrix);
    // World matrices are read after this redraw, once both local matrices are in place.
    node->redrawInvalidWidgets();

    EXPECT_EQ(bare->getWorldMatrix(), parent->getWorldMatrix()); // shared, not copied
    float x = 0.0f;
    float y = 0.0f;
    // The point (1, 1) is doubled to (2, 2) and then moved by 10 to (12, 2). In the opposite order
    // x would be (1 + 10) * 2 = 22.
    gui::matrixTransformPoint(child->getWorldMatrix(), 1.0f, 1.0f, 1.0f, x, y);
    EXPECT_FLOAT_EQ(x, 12.0f); // scaled by the child's matrix, then moved by the parent's
    EXPECT_FLOAT_EQ(y, 2.0f);

    // Removed, the children stop reading their old parent's transform at once.
    parent->removeWidget(bare);
    EXPECT_EQ(bare->getWorldMatrix(), nullptr);
    node->removeWidget(parent);
    parent->release();
    gui_test::drainPool(); // destroys the parent; the child lives on
    // The child must not keep a pointer to the destroyed parent. Its world matrix is now its local
    // one alone, so x is 1 * 2 = 2 without the shift by 10.
    EXPECT_EQ(child->getParent(), nullptr);
    gui::matrixTransformPoint(child->getWorldMatrix(), 1.0f, 1.0f, 1.0f, x, y);
    EXPECT_FLOAT_EQ(x, 2.0f);
    child->release();
}

TEST_F(WidgetBaseTest, ListenersAndTouchEventsOfDisabledWidgets)
{
    Widget* widget = make("w", 0, 0, 10, 10);
    node->addWidget(widget);
    widget->addEventListener(gui::EVENT_TOUCH_BEGAN, 4);
    widget->addEventListener(gui::EVENT_TOUCH_BEGAN, 4);
    widget->addEventListener(gui::EVENT_TOUCH_BEGAN, 2);
    widget->addEventListener(gui::EVENT_TOUCH_ENDED, 4);
    widget->setEnabled(false);
    // A disabled widget still posts its touch event, so it still takes part.
    EXPECT_TRUE(widget->fireTouchBegan({1.0f, 1.0f}, widget));
    node->tick(0.0f);
    EXPECT_EQ(takeCalls(), "2:1 w>w, 4:1 w>w"); // ascending ids, one call per id

    // Takes id 4 off every event at once. EVENT_TOUCH_ENDED had no other id, while
    // EVENT_TOUCH_BEGAN still has 2.
    widget->removeEventListener(4);
    EXPECT_FALSE(widget->hasListener(gui::EVENT_TOUCH_ENDED));
    EXPECT_TRUE(widget->hasListener(gui::EVENT_TOUCH_BEGAN));
}

TEST_F(WidgetBaseTest, SignalsRunBeforeScriptHandlers)
{
    struct Receiver
    {
        std::vector<int>* order;
        void onEvent(gui::Event event)
        {
            order->push_back(event.type);
        }
    };
    std::vector<int> order;
    Receiver receiver{&order};
    Widget* widget = make("w", 0, 0, 10, 10);
    node->addWidget(widget);
    widget->getSignal(gui::EVENT_BUTTON_UP).connect(&receiver, &Receiver::onEvent);
    EXPECT_TRUE(widget->getSignal(gui::EVENT_BUTTON_UP).isConnected(&receiver, &Receiver::onEvent));
    // A connected signal alone counts as a listener; no script handler has been added yet.
    EXPECT_TRUE(widget->hasListener(gui::EVENT_BUTTON_UP));
    widget->addEventListener(gui::EVENT_BUTTON_UP, 1);
    // The script side leaves -1 in the same list as the signal's event type, so the list shows
    // which ran first.
    onHandler = [&order](int, const gui::Event&) { order.push_back(-1); };
    widget->fireEvent(gui::EVENT_BUTTON_UP);
    node->tick(0.0f);
    EXPECT_EQ(order, (std::vector<int>{gui::EVENT_BUTTON_UP, -1}));
}

TEST_F(WidgetBaseTest, AWidgetGetsOneScrollBar)
{
    Widget* widget = make("w", 0, 0, 100, 50);
    widget->enableVScroll();
    gui::Scroll* bar = widget->getScrollBar();
    ASSERT_NE(bar, nullptr);
    // The second call keeps the bar that exists, even though it asks for the other direction.
    widget->enableHScroll();
    EXPECT_EQ(widget->getScrollBar(), bar);
    EXPECT_EQ(bar->getName(), "VScroll");
    // The view length is the widget's height, and the content starts out just as long, so there is
    // nothing to scroll yet.
    EXPECT_EQ(bar->getViewLength(), 50);
    EXPECT_EQ(bar->getContentLength(), 50);
    EXPECT_TRUE(bar->getTransparent());
    EXPECT_TRUE(widget->hasChild(bar));
}

} // namespace
