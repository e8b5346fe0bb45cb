/*
 * Drives a widget node by hand and checks how it queues events, routes touches, moves focus,
 * redraws and steps scheduled widgets. A test builds a small tree under the fixture's `node`,
 * sends touches or fires events, and ticks. Touch and focus callbacks reach a Recorder during the
 * touch and land in its log, while listener calls wait for the tick and are read back with
 * takeCalls(). Their text reads handler:event origin>receiver, so "2:1 button>panel" is handler 2
 * getting event 1 from the button at the panel. Widgets start out autoreleased, so tests about
 * lifetime drain the pool before removing anything.
 */
#include "gui/node/WidgetNode.h"

#include "gui/button/Button.h"
#include "gui/image/Image.h"
#include "gui/node/MaskWidget.h"
#include "gui/scroll/Panel.h"
#include "gui/scroll/Scroll.h"
#include "gui/text/LabelImage.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/StaticImage.h"
#include "sources/gui/widget_fixture.h"

#include <gtest/gtest.h>

using engine2d::kSGTouchBegan;
using engine2d::kSGTouchCancelled;
using engine2d::kSGTouchEnded;
using engine2d::kSGTouchMoved;
using gui::Widget;

namespace
{

using WidgetNodeTest = gui_test::WidgetTest;

// A widget that takes part in touches and logs what it gets.
class Recorder : public gui::Widget
{
public:
    // The pool owns the new widget, so it must join a tree or be retained before the pool is
    // drained.
    static Recorder* create()
    {
        auto* widget = new Recorder();
        widget->autorelease();
        return widget;
    }
    // Claims the touch wherever it lies; returning false here would leave the later phases with no
    // widget to go to.
    bool onTouchBegan(const engine2d::SGPoint&) override
    {
        log += "began ";
        return true;
    }
    void onTouchMoved(const engine2d::SGPoint&) override
    {
        log += "moved ";
    }
    void onTouchEnded(const engine2d::SGPoint&) override
    {
        log += "ended ";
    }
    void onTouchCancelled(const engine2d::SGPoint&) override
    {
        log += "cancelled ";
    }
    void onFocusGained() override
    {
        log += "gained ";
    }
    // `next` is null when no widget takes the focus over, hence the "none".
    void onFocusLost(Widget* next) override
    {
        log += "lost to " + (next != nullptr ? next->getName() : std::string("none")) + " ";
    }
    // Grows over the whole test and is not cleared between touches, so an expected string also
    // holds the earlier phases. Entries end in a space.
    std::string log;
};

TEST_F(WidgetNodeTest, EventsBubbleInQueueOrder)
{
    gui::Panel* panel = make<gui::Panel>("panel", 0, 0, 200, 200);
    gui::Button* button = make<gui::Button>("button", 10, 10, 50, 50);
    panel->addWidget(button);
    node->addWidget(panel);
    button->addEventListener(gui::EVENT_TOUCH_BEGAN, 1);
    panel->addEventListener(gui::EVENT_TOUCH_BEGAN, 2);
    panel->addEventListener(gui::EVENT_BUTTON_DOWN, 3);

    EXPECT_TRUE(touch(kSGTouchBegan, 20, 20));
    EXPECT_EQ(takeCalls(), ""); // delivered at the next tick, not during the touch
    node->tick(1.0f / 60.0f);
    // The button's own events bubble to the panel; the panel's event, whose origin is the
    // button, reaches the panel once more and stops there.
    EXPECT_EQ(takeCalls(), "1:1 button>button, 2:1 button>panel, 3:7 button>panel, "
                           "2:1 button>panel");
    EXPECT_EQ(node->getQueuedEventCount(), 0u);
}

TEST_F(WidgetNodeTest, HandlersPostingDuringThePassAreServedInIt)
{
    Widget* widget = make("w", 0, 0, 10, 10);
    node->addWidget(widget);
    widget->addEventListener(gui::EVENT_BUTTON_DOWN, 1);
    widget->addEventListener(gui::EVENT_BUTTON_UP, 2);
    // Only handler 1 posts, so the chain ends after the second event. The new event joins the
    // queue while the tick is still emptying it.
    onHandler = [widget](int handler, const gui::Event&)
    {
        if (handler == 1)
        {
            widget->fireEvent(gui::EVENT_BUTTON_UP);
        }
    };
    widget->fireEvent(gui::EVENT_BUTTON_DOWN);
    node->tick(0.0f);
    EXPECT_EQ(takeCalls(), "1:7 w>w, 2:8 w>w");

    // A handler that posts on every delivery is cut off with a log line, not left looping.
    onHandler = [widget](int, const gui::Event&) { widget->fireEvent(gui::EVENT_BUTTON_UP); };
    gui_test::LogLines log;
    widget->fireEvent(gui::EVENT_BUTTON_UP);
    node->tick(0.0f);
    // Counts the calls instead of comparing their text: each delivery posts one more event, so
    // only the limit ends the pass.
    EXPECT_EQ(calls.size(), static_cast<size_t>(gui::WidgetNode::kMaxEventsPerTick));
    EXPECT_TRUE(log.contains("events delivered in one tick"));
    // The last delivery also posted an event; an empty queue shows that the cut-off drops what is
    // left instead of keeping it for the next tick.
    EXPECT_EQ(node->getQueuedEventCount(), 0u);
}

TEST_F(WidgetNodeTest, QueuedEventsKeepTheirWidgetsAlive)
{
    Widget* first = make("first", 0, 0, 10, 10);
    Widget* second = make("second", 20, 0, 10, 10);
    node->addWidget(first);
    node->addWidget(second);
    first->addEventListener(gui::EVENT_BUTTON_UP, 1);
    second->addEventListener(gui::EVENT_BUTTON_UP, 2);
    gui_test::drainPool(); // the tree holds the only references now
    onHandler = [this, second](int handler, const gui::Event&)
    {
        if (handler == 1)
        {
            // Takes away the tree's reference while the second event still waits, which leaves
            // that event to keep the widget alive until its delivery.
            node->removeWidget(second);
        }
    };
    first->fireEvent(gui::EVENT_BUTTON_UP);
    second->fireEvent(gui::EVENT_BUTTON_UP);
    node->tick(0.0f);
    // The second event still reaches its removed widget, which goes once it is served.
    EXPECT_EQ(takeCalls(), "1:8 first>first, 2:8 second>second");
    EXPECT_FALSE(node->hasWidget(second));
}

TEST_F(WidgetNodeTest, HollowedWidgetsLetTouchesThrough)
{
    auto* focused = make<Recorder>("focused", 0, 0, 50, 50);
    auto* hollow = make<Recorder>("hollow", 100, 0, 50, 50);
    node->addWidget(focused);
    node->addWidget(hollow);
    hollow->setHollowed(true);
    hollow->addEventListener(gui::EVENT_TOUCH_HOLLOWED, 5);

    // Gives the focus to the first widget, so that the check below can show that a hollowed hit
    // does not move it.
    touch(kSGTouchBegan, 10, 10);
    touch(kSGTouchEnded, 10, 10);
    // The touch is not claimed, yet the hollowed widget's listener still gets its event at the
    // tick.
    EXPECT_FALSE(touch(kSGTouchBegan, 110, 10));
    node->tick(0.0f);
    EXPECT_EQ(takeCalls(), "5:6 hollow>hollow");
    EXPECT_EQ(node->getFocus(), focused);
    EXPECT_EQ(hollow->log, "");
}

TEST_F(WidgetNodeTest, FocusFollowsTheLastHit)
{
    auto* a = make<Recorder>("a", 0, 0, 50, 50);
    auto* b = make<Recorder>("b", 100, 0, 50, 50);
    node->addWidget(a);
    node->addWidget(b);
    touch(kSGTouchBegan, 10, 10);
    touch(kSGTouchEnded, 10, 10);
    EXPECT_TRUE(a->getFocus());
    touch(kSGTouchBegan, 110, 10);
    touch(kSGTouchEnded, 110, 10);
    // The focus arrives after the began call, and is lost only when the second touch begins on the
    // other widget.
    EXPECT_EQ(a->log, "began gained ended lost to b ");
    EXPECT_FALSE(a->getFocus());
    EXPECT_TRUE(b->getFocus());

    // A miss takes the focus flag away but the node still records the widget.
    EXPECT_FALSE(touch(kSGTouchBegan, 400, 400));
    // The widget's own flag and the node's record are separate state, and only the flag follows a
    // miss.
    EXPECT_FALSE(b->getFocus());
    EXPECT_EQ(node->getFocus(), b);
    EXPECT_EQ(node->getTouchRecord(0), nullptr);

    // With a missed-touch listener on the root the node claims such touches.
    node->rootWidget()->addEventListener(gui::EVENT_TOUCH_MISSED, 9);
    EXPECT_TRUE(touch(kSGTouchBegan, 400, 400));
    node->tick(0.0f);
    // One call for two misses: the first came before the listener was added and left nothing to
    // deliver.
    EXPECT_EQ(takeCalls(), "9:5 rootWidget>rootWidget");
}

TEST_F(WidgetNodeTest, ATouchEndingOutsideEndsAsCancelled)
{
    auto* parent = make<Recorder>("parent", 0, 0, 100, 100);
    auto* child = make<Recorder>("child", 0, 0, 40, 40);
    parent->addWidget(child);
    node->addWidget(parent);
    EXPECT_TRUE(touch(kSGTouchBegan, 10, 10));
    ASSERT_NE(node->getTouchRecord(0), nullptr);
    EXPECT_EQ(node->getTouchRecord(0)->widgets.size(), 2u); // hit first, then its parent
    // (60, 60) is outside the 40 × 40 child but inside the 100 × 100 parent. The move still goes
    // to both, since the widgets were recorded when the touch began.
    touch(kSGTouchMoved, 60, 60);
    touch(kSGTouchEnded, 60, 60);
    // Only the end of the touch tests the position again, so the child is cancelled where the
    // parent gets a normal end. The focus went to the child alone, as the first one hit.
    EXPECT_EQ(child->log, "began gained moved cancelled ");
    EXPECT_EQ(parent->log, "began moved ended ");
    EXPECT_EQ(node->getTouchRecord(0), nullptr);

    touch(kSGTouchBegan, 10, 10);
    touch(kSGTouchCancelled, 10, 10);
    // A cancelled touch cancels the parent even though the point is inside it.
    EXPECT_EQ(parent->log, "began moved ended began cancelled ");
    touch(kSGTouchMoved, 10, 10); // no record: ignored
    EXPECT_EQ(parent->log, "began moved ended began cancelled ");
}

TEST_F(WidgetNodeTest, ADragTakesTheTouchFromTheItems)
{
    gui::Panel* panel = make<gui::Panel>("panel", 0, 0, 100, 100);
    panel->enableVScroll();
    // The item is 200 taller than the panel, which leaves room for the drag of 20 below.
    auto* item = make<Recorder>("item", 0, 0, 100, 300);
    panel->addWidget(item);
    panel->updateScroll();
    node->addWidget(panel);

    touch(kSGTouchBegan, 50, 50);
    touch(kSGTouchMoved, 50, 48); // below the threshold
    EXPECT_EQ(item->log, "began gained moved ");
    // Now 10 away from the start, the drag passes the threshold: the panel takes over and the item
    // is cancelled, so it sees neither this move nor the end.
    touch(kSGTouchMoved, 50, 40);
    touch(kSGTouchMoved, 50, 30);
    touch(kSGTouchEnded, 50, 30);
    EXPECT_EQ(item->log, "began gained moved cancelled ");
    // Measured from where the touch began, 50 - 30 = 20, so the distance covered before the
    // threshold counts too.
    EXPECT_EQ(panel->getScrollBar()->getOffset(), 20.0f);
    // Screen positions round by adding 0.5 and truncating, so -20 lands on -19.
    EXPECT_EQ(panel->getContent()->getPosition(false).y, -19.0f);
    EXPECT_FALSE(panel->getScrollBar()->isDragging());
}

TEST_F(WidgetNodeTest, TheMaskTakesEveryTouchAndGivesWidgetsBack)
{
    // With the parent at (30, 40), the popup covers (40, 50) to (60, 70) on screen and `below`
    // covers (80, 80) to (100, 100).
    Widget* parent = make("parent", 30, 40, 90, 80);
    auto* popup = make<Recorder>("popup", 10, 10, 20, 20);
    auto* below = make<Recorder>("below", 50, 40, 20, 20);
    parent->addWidget(popup);
    parent->addWidget(below);
    node->addWidget(parent);
    node->addMaskWidget(popup); // nothing before the mask exists
    EXPECT_EQ(popup->getParent(), parent);

    node->enableMask(true);
    node->addMaskWidget(popup);
    EXPECT_EQ(popup->getParent(), node->maskWidget());
    EXPECT_EQ(popup->getAbsPos(false).x, 40.0f); // the same place on screen
    EXPECT_EQ(popup->getAbsPos(false).y, 50.0f);
    EXPECT_TRUE(touch(kSGTouchBegan, 90, 90)); // on `below`, but the mask takes it
    touch(kSGTouchEnded, 90, 90);
    EXPECT_EQ(below->log, "");
    touch(kSGTouchBegan, 45, 55);
    EXPECT_EQ(popup->log, "began gained ");

    node->enableMask(false);
    // Turning the mask off hands the popup back to its old parent, with its position relative to
    // that parent again: 40 on screen less the parent's 30 gives 10.
    EXPECT_EQ(popup->getParent(), parent);
    EXPECT_EQ(popup->getPosition(false).x, 10.0f);
    EXPECT_EQ(popup->getAbsPos(false).x, 40.0f);
}

TEST_F(WidgetNodeTest, TheTreeIsRenderedOnlyAfterAChange)
{
    gui::Image* red = gui::Image::create(makeSolidTexture(255, 0, 0), gui::Pixmap{0, 0, 2, 2});
    // Drops the reference from making the texture; the image keeps its own.
    red->getTexture()->release();
    gui::StaticImage* image = make<gui::StaticImage>("image", 10, 20, 30, 30);
    image->setImage(red);
    node->addWidget(image);
    node->tick(0.0f);
    EXPECT_EQ(node->getRedrawCount(), 1);
    node->tick(0.0f);
    node->visit();
    EXPECT_EQ(node->getRedrawCount(), 1);
    // The image now covers x 40 to 70 instead of 10 to 40, so (55, 35) lies in the new place only
    // and (20, 35) in the old one only.
    image->setPosition({40.0f, 20.0f}, false);
    node->visit(); // a change between ticks is drawn by the visit
    EXPECT_EQ(node->getRedrawCount(), 2);

    // Cleared first, so the pixels can only come from the next visit, which has no change to
    // render.
    clearSurface();
    node->visit();
    EXPECT_TRUE(uiPixelNear(55, 35, {255, 0, 0, 255}));
    EXPECT_TRUE(uiPixelNear(20, 35, {0, 0, 0, 0}));
    // Leaving the scene and coming back draws the unchanged tree again.
    node->onEnter();
    node->onExit();
    node->onEnter();
    clearSurface();
    node->visit();
    EXPECT_EQ(node->getRedrawCount(), 2);
    EXPECT_TRUE(uiPixelNear(55, 35, {255, 0, 0, 255}));
    node->onExit();

    node->setVisible(false);
    clearSurface();
    node->visit();
    EXPECT_TRUE(uiPixelNear(55, 35, {0, 0, 0, 0}));
}

TEST_F(WidgetNodeTest, AResizeHandlerMayChangeTheTreeWhileItIsDrawn)
{
    gui::Label* label = make<gui::Label>("label", 0, 0, 60, 20);
    auto* text = gui::LabelImage::create();
    text->setFontSize(16, false);
    text->setResizable(true);
    label->setTextImage(text);
    Widget* sibling = make("sibling", 0, 30, 10, 10);
    node->addWidget(label);
    node->addWidget(sibling);
    label->addEventListener(gui::EVENT_LABEL_RESIZE, 3);
    // Without this the pool would keep the sibling alive, and its removal in the handler would not
    // destroy it in the middle of the pass.
    gui_test::drainPool();
    onHandler = [this, label, sibling](int, const gui::Event&)
    {
        node->removeWidget(sibling);
        label->setResizeble(false);
    };
    // Settles the tree with the label still empty. The calls are read only at the end, so a resize
    // event from this tick would fail the check too.
    node->tick(0.0f);
    label->setText(std::string("several words that need more than one line here"));
    node->tick(0.0f);
    EXPECT_EQ(takeCalls(), "3:25 label>label");
    EXPECT_FALSE(node->hasWidget(sibling));
}

// A widget that counts its per-frame steps and may leave the schedule while stepping.
class Stepper : public gui::Widget
{
public:
    static Stepper* create()
    {
        auto* widget = new Stepper();
        widget->autorelease();
        return widget;
    }
    // Leaves from inside the schedule's own pass, so the schedule must bear losing an entry while
    // it steps.
    void stepScroll(float) override
    {
        ++steps;
        if (steps == leaveAfter)
        {
            getSchedule()->unschedule(this);
        }
    }
    int steps = 0;
    // Steps count up from 1, so -1 is not reached and the widget stays scheduled.
    int leaveAfter = -1;
};

TEST_F(WidgetNodeTest, ScheduledWidgetsAreSteppedUntilTheyLeave)
{
    auto* rolling = make<Stepper>("rolling", 0, 0, 10, 10);
    auto* leaving = make<Stepper>("leaving", 0, 0, 10, 10);
    leaving->leaveAfter = 2;
    node->addWidget(rolling);
    node->addWidget(leaving);
    rolling->getSchedule()->schedule(rolling);
    rolling->getSchedule()->schedule(rolling); // once only
    leaving->getSchedule()->schedule(leaving);
    for (int frame = 0; frame < 3; ++frame)
    {
        node->tick(1.0f / 60.0f);
    }
    // Three frames give three steps, not six, although the widget was scheduled twice. The other
    // left during its second step and missed the third frame.
    EXPECT_EQ(rolling->steps, 3);
    EXPECT_EQ(leaving->steps, 2);

    // Taken out of the tree, a widget is no longer stepped, and may go.
    gui_test::drainPool();
    // Still scheduled when it goes, and the tree held its last reference. Its step count is not
    // read afterwards, because the widget may be gone.
    node->removeWidget(rolling);
    node->tick(1.0f / 60.0f);
    EXPECT_EQ(leaving->steps, 2);
}

TEST_F(WidgetNodeTest, WidgetsDestroyedMidTouchAreNotReached)
{
    auto* widget = make<Recorder>("w", 0, 0, 50, 50);
    node->addWidget(widget);
    gui_test::drainPool();
    touch(kSGTouchBegan, 10, 10);
    node->removeWidget(widget); // the touch record and the focus still hold it
    touch(kSGTouchMoved, 12, 12);
    touch(kSGTouchEnded, 12, 12);
    touch(kSGTouchBegan, 300, 300); // the focus lets go
    // There is nothing to compare: the test passes if the touches above run without reaching a
    // destroyed widget.
    SUCCEED();
}

} // namespace
