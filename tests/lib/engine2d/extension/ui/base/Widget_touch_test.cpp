/*
 * Sends simulated touches through the scene and compares the reported phases and look changes with
 * expected sequences. Most tests build probe widgets that share one recorder, which collects their
 * touch events, while each probe notes its own looks and the phases passed up by its descendants.
 * Taking the recorder's events also empties it, so each check covers only what happened since the
 * last one. The last test skips the fixture's touch helpers and calls the group's handlers
 * directly, to keep two fingers down at once.
 */
#include "extension/ui/base/Layout.h"
#include "extension/ui/base/Widget.h"
#include "lib/engine2d/extension/ui/ui_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::ui;
using namespace engine2d_test;

namespace
{

// A widget that records its looks and the phases its descendants report.
class ProbeWidget : public Widget
{
public:
    // Sets an explicit size and position, then turns touch on, as the tests rely on exact boxes.
    // The looks are cleared last, so that letters recorded during setup do not show up in a test's
    // expected string.
    static ProbeWidget* create(float x, float y, float width, float height)
    {
        auto* widget = new ProbeWidget();
        widget->init();
        widget->autorelease();
        widget->ignoreContentAdaptWithSize(false);
        widget->setSize(SGSize(width, height));
        widget->setPosition(SGPoint(x, y));
        widget->setTouchEnabled(true);
        widget->looks.clear();
        return widget;
    }

    void checkChildInfo(int phase, Widget* sender, const SGPoint& point) override
    {
        // Records first and then calls the base class, so that listening in does not replace the
        // normal handling of a descendant's touch.
        reported.push_back(phase);
        Widget::checkChildInfo(phase, sender, point);
    }

    std::string looks;
    std::vector<int> reported;

protected:
    void showNormalState() override
    {
        looks += "N";
    }
    void showPressedState() override
    {
        looks += "P";
    }
    void showDisabledState() override
    {
        looks += "D";
    }
};

class WidgetTouchTest : public WidgetSceneTest
{
protected:
    // All probes made here report to the same recorder. A test that must tell two widgets apart
    // gives one its own recorder or looks at the senders.
    ProbeWidget* probe(float x, float y, float width = 40, float height = 20)
    {
        ProbeWidget* widget = ProbeWidget::create(x, y, width, height);
        widget->addTouchEventListener(&recorder, recorder.selector());
        return widget;
    }

    EventRecorder recorder;
};

TEST_F(WidgetTouchTest, HitTestIncludesTheEdgesOfTheAnchoredBox)
{
    // The position is the centre of the box, so 40 × 20 at (64, 64) spans x 44 to 84 and y 54 to
    // 74. Both corners on the border count as hits, and one point beyond it misses.
    ProbeWidget* widget = probe(64, 64, 40, 20);
    group->addWidget(widget);
    struct Case
    {
        SGPoint point;
        bool isHit;
    };
    const Case cases[] = {
        {{44, 54}, true},
        {{84, 74}, true},
        {{85, 64}, false},
        {{64, 53}, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(widget->hitTest(c.point), c.isHit) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(WidgetTouchTest, PhaseSequencesFollowThePointer)
{
    struct Case
    {
        const char* name;
        std::vector<SGPoint> moves;
        SGPoint end;
        std::vector<int> events;
        std::string looks;
    };
    const Case cases[] = {
        {"tap", {}, {64, 64}, {TOUCH_EVENT_BEGAN, TOUCH_EVENT_ENDED}, "PN"},
        {"drag off and release",
         {{120, 64}},
         {120, 64},
         {TOUCH_EVENT_BEGAN, TOUCH_EVENT_MOVED, TOUCH_EVENT_CANCELED},
         "PN"},
        {"drag off, back on, release",
         {{120, 64}, {66, 64}},
         {66, 64},
         {TOUCH_EVENT_BEGAN, TOUCH_EVENT_MOVED, TOUCH_EVENT_MOVED, TOUCH_EVENT_ENDED},
         "PNPN"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty group and a new widget; a widget left from the previous
        // case would overlap the new one.
        group->clear();
        ProbeWidget* widget = probe(64, 64);
        group->addWidget(widget);
        touchBegin(64, 64);
        // The widget spans x 44 to 84, so 120 is off it and 66 is on it. Leaving shows N and
        // coming back shows P, hence "PNPN" for the round trip. Releasing outside adds no letter,
        // because the normal look is already shown.
        for (const SGPoint& move : c.moves)
        {
            touchMove(move.x, move.y);
            step();
        }
        touchEnd(c.end.x, c.end.y);
        EXPECT_EQ(recorder.take(), c.events);
        EXPECT_EQ(widget->looks, c.looks);
    }
}

TEST_F(WidgetTouchTest, NestedWidgetsReportEveryPhaseToTheirAncestors)
{
    ProbeWidget* outer = probe(64, 64, 100, 100);
    // Built without the shared recorder, unlike the outer widget. An empty recorder therefore
    // proves that the outer widget's own listener was not called.
    ProbeWidget* inner = ProbeWidget::create(0, 0, 20, 20);
    inner->setTouchEnabled(true);
    outer->addChild(inner);
    group->addWidget(outer);
    touchBegin(64, 64);
    touchMove(66, 66);
    touchEnd(66, 66);
    // The inner widget took the touch; the outer one only heard of it.
    EXPECT_EQ(outer->reported, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(recorder.take().empty());

    touchBegin(64, 64);
    touchCancel(64, 64);
    // The phases pile up in the outer widget, so the second touch appends 0 and 3 to the first
    // touch's 0, 1, 2.
    EXPECT_EQ(outer->reported, (std::vector<int>{0, 1, 2, 0, 3}));
}

TEST_F(WidgetTouchTest, TouchesOutsideAClippingParentDoNotBegin)
{
    Layout* clip = Layout::create();
    clip->setSize(SGSize(50, 50));
    clip->setClippingEnabled(true);
    ProbeWidget* widget = probe(50, 25, 40, 20); // spans x 30 … 70, half outside the clip
    clip->addChild(widget);
    group->addWidget(clip);
    // At x 60 the point is inside the widget's box but past the clip's right edge at 50. The
    // second touch, at x 40, is inside both.
    touchBegin(60, 25);
    touchEnd(60, 25);
    EXPECT_TRUE(recorder.take().empty());
    touchBegin(40, 25);
    touchEnd(40, 25);
    EXPECT_EQ(recorder.take(), (std::vector<int>{TOUCH_EVENT_BEGAN, TOUCH_EVENT_ENDED}));
}

TEST_F(WidgetTouchTest, RefusedWidgetsGetNothingAndNotBrightOnesShowTheDisabledLook)
{
    ProbeWidget* disabled = probe(30, 30);
    disabled->setEnabled(false);
    ProbeWidget* dim = probe(90, 90);
    dim->setBright(false);
    // Turning brightness off records a look itself, which must not be counted with the touch's.
    dim->looks.clear();
    group->addWidget(disabled);
    group->addWidget(dim);
    touchBegin(30, 30);
    touchEnd(30, 30);
    EXPECT_TRUE(recorder.take().empty());
    touchBegin(90, 90);
    touchMove(125, 125);
    touchEnd(125, 125);
    // One D for the press and one for dragging off the widget: the pressed and normal looks are
    // both replaced. The events still arrive as for a bright widget.
    EXPECT_EQ(dim->looks, "DD");
    EXPECT_EQ(recorder.take(),
              (std::vector<int>{TOUCH_EVENT_BEGAN, TOUCH_EVENT_MOVED, TOUCH_EVENT_CANCELED}));
}

TEST_F(WidgetTouchTest, TheGroupOffersTouchesTopmostFirstAndClaimsOnlyHits)
{
    ProbeWidget* below = probe(64, 64);
    ProbeWidget* above = probe(64, 64);
    below->setVisible(true);
    above->setVisible(false); // invisible widgets still take touches
    group->addWidget(below);
    // Both widgets cover the same box. The one added last lies on top and must take the touch,
    // even though it is invisible.
    group->addWidget(above);
    EventRecorder belowEvents;
    below->addTouchEventListener(&belowEvents, belowEvents.selector());
    touchBegin(64, 64);
    touchEnd(64, 64);
    // Began and ended, two events in all, with the upper widget as sender.
    EXPECT_EQ(recorder.senders.size(), 2u);
    EXPECT_EQ(recorder.senders[0], above);
    EXPECT_TRUE(belowEvents.take().empty());
    recorder.take();

    // Empty space: the group does not claim the touch.
    SGTouch touch;
    // The point is 5 from the left, and both widgets begin at x 44, so nothing is hit.
    touch.setTouchInfo(0, 5, 5);
    EXPECT_FALSE(group->sgTouchBegan(&touch, nullptr));
}

TEST_F(WidgetTouchTest, EachTouchKeepsItsOwnWidget)
{
    ProbeWidget* left = probe(30, 64);
    ProbeWidget* right = probe(100, 64);
    EventRecorder rightEvents;
    // Replaces the shared recorder on this widget, so the two fingers' events end up in separate
    // lists.
    right->addTouchEventListener(&rightEvents, rightEvents.selector());
    group->addWidget(left);
    group->addWidget(right);
    // Two fingers handed to the group directly (view points, origin top left).
    Retained<SGTouch> first(new SGTouch());
    // Gives up the reference that came with new, leaving the touch owned by its Retained holder
    // alone.
    first->release();
    Retained<SGTouch> second(new SGTouch());
    second->release();
    // Turns the scene height of 64 into a distance from the top. The x values 30 and 100 fall
    // inside the left box (10 to 50) and the right box (80 to 120).
    first->setTouchInfo(0, 30, kSurfaceSide - 64);
    second->setTouchInfo(1, 100, kSurfaceSide - 64);
    ASSERT_TRUE(group->sgTouchBegan(first.get(), nullptr));
    ASSERT_TRUE(group->sgTouchBegan(second.get(), nullptr));
    first->setTouchInfo(0, 31, kSurfaceSide - 64);
    group->sgTouchMoved(first.get(), nullptr);
    group->sgTouchEnded(first.get(), nullptr);
    // The first finger's phases reached the left widget only, and ending it left the second
    // finger's touch running.
    EXPECT_EQ(recorder.take(),
              (std::vector<int>{TOUCH_EVENT_BEGAN, TOUCH_EVENT_MOVED, TOUCH_EVENT_ENDED}));
    EXPECT_EQ(rightEvents.take(), (std::vector<int>{TOUCH_EVENT_BEGAN}));
    EXPECT_TRUE(right->isFocused());
    group->sgTouchCancelled(second.get(), nullptr);
    EXPECT_EQ(rightEvents.take(), (std::vector<int>{TOUCH_EVENT_CANCELED}));
}

} // namespace
