/*
 * Drives a scroll view with simulated touches and direct calls, and checks its content offset, its
 * clipping by reading pixels back, and what it reports to its delegate. The first fixture puts a
 * small window over a larger container, so the valid offset on each axis runs from 60 - 200 = -140
 * to 0. The second uses a control scene with a script log to follow when script handlers are
 * released. Drawn results are read only after a step has run a frame.
 */
#include "extension/scroll_table/SGScrollView.h"

#include "core/color_layers/SGLayerColor.h"
#include "core/device/SGDevice.h"
#include "lib/engine2d/extension/controls/control_fixture.h"
#include "lib/engine2d/extension/scroll_table/table_fixture.h"
#include "lib/engine2d/extension/ui/ui_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;

namespace
{

// A 60 × 60 window at (20, 20) on a 200 × 200 container.
class ExtensionScrollViewTest : public engine2d_test::WidgetSceneTest
{
protected:
    void SetUp() override
    {
        WidgetSceneTest::SetUp();
        view = SGScrollView::create(SGSize(60, 60));
        ASSERT_NE(view, nullptr);
        view->setContentSize(SGSize(200, 200));
        view->setPosition(SGPoint(20, 20));
        view->setDelegate(&listener);
        scene->addChild(view);
        step();
    }

    // The distance a finger must move before a drag starts.
    static float threshold()
    {
        // The distance grows with the screen density: at 160 dots per inch it is 7, at 320 it is
        // 14.
        return 7.0f / 160.0f * static_cast<float>(SGDevice::getDPI());
    }

    engine2d_test::RecordingTableSource listener;
    SGScrollView* view = nullptr;
};

TEST_F(ExtensionScrollViewTest, SmallMovesDoNothingAndTheFirstLargeOneOnlyStartsTheDrag)
{
    view->setDirection(kSGScrollViewDirectionVertical);
    touchBegin(50, 30);
    touchMove(50, 30 + threshold() * 0.5f);
    EXPECT_FALSE(view->isTouchMoved());
    // This move is 2 beyond the threshold. It turns the touch into a drag but is not applied to
    // the offset; the next one counts from here, so 42 - 32 = 10 is the offset expected below.
    touchMove(50, 32 + threshold());
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);
    touchMove(60, 42 + threshold()); // the horizontal part is ignored
    EXPECT_FLOAT_EQ(view->getContentOffset().x, 0);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 10);
    touchEnd(60, 42 + threshold());
    EXPECT_FALSE(view->isDragging());
}

TEST_F(ExtensionScrollViewTest, WithoutBounceTheOffsetStaysInsideAndWithItSettlesBack)
{
    view->setBounceable(false);
    // Both axes are out of range: x is cut from 50 to 0 and y from -500 to -140.
    view->setContentOffset(SGPoint(50, -500));
    EXPECT_FLOAT_EQ(view->getContentOffset().x, 0);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -140);

    view->setBounceable(true);
    // At 0 the content is already at its limit, so dragging upwards leaves the range at once.
    view->setContentOffset(SGPoint(0, 0));
    touchBegin(50, 30);
    touchMove(50, 30 + threshold() + 1);
    touchMove(50, 60 + threshold());
    touchEnd(50, 60 + threshold());
    EXPECT_GT(view->getContentOffset().y, 0); // dragged past the end
    // Gives the view enough frames to finish moving back.
    step(60);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);
}

// A red layer fills the whole 200 × 200 container; the window shows only its own 60 × 60
// square at (20, 20), and everything outside it stays the cleared background.
TEST_F(ExtensionScrollViewTest, ContentOutsideTheWindowIsNotDrawn)
{
    view->addChild(SGLayerColor::create(sgColor4B{255, 0, 0, 255}, 200, 200));
    // Read before the step that first draws the red layer, at a point outside both the window and
    // the container.
    const engine2d_test::Rgba8 background = readPixel(5, 5);
    const engine2d_test::Rgba8 red{255, 0, 0, 255};
    step();
    EXPECT_TRUE(view->isClippingToBounds()); // clipping is on from the start
    // The window spans 20 to 80 on both axes, so the two points lie just inside opposite corners.
    EXPECT_TRUE(pixelNear(21, 21, red));
    EXPECT_TRUE(pixelNear(78, 78, red));
    for (const SGPoint outside : {SGPoint(81, 50), SGPoint(50, 81), SGPoint(100, 100),
                                  SGPoint(125, 30), SGPoint(18, 50)})
    {
        // Packs both coordinates into one number for the failure message: (81, 50) shows as 81050.
        SCOPED_TRACE(outside.x * 1000 + outside.y);
        EXPECT_TRUE(pixelNear(static_cast<int>(outside.x), static_cast<int>(outside.y),
                              background));
    }

    // Scrolled, the window shows another part of the content and still nothing outside it.
    view->setContentOffset(SGPoint(-100, -100));
    step();
    EXPECT_TRUE(pixelNear(50, 50, red));
    EXPECT_TRUE(pixelNear(100, 100, background));

    view->setClippingToBounds(false);
    step();
    EXPECT_TRUE(pixelNear(100, 100, red));
}

TEST_F(ExtensionScrollViewTest, ZoomStaysAtOneButTellsTheDelegate)
{
    view->setZoomScale(2.0f);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1.0f);
    // The delegate is told once even though the scale did not change.
    EXPECT_EQ(listener.log, (std::vector<std::string>{"zoom"}));
}

TEST_F(ExtensionScrollViewTest, TouchesOutsideTheWindowAreRefusedAndTurningTouchOffEndsTheDrag)
{
    // The point lies on the container, which reaches to 220, but outside the window, so it is the
    // window that decides.
    touchBegin(100, 100);
    EXPECT_FALSE(view->isDragging());
    touchEnd(100, 100);
    touchBegin(50, 50);
    // A touch counts as dragging from its start, before any move, unlike isTouchMoved.
    EXPECT_TRUE(view->isDragging());
    view->setTouchEnabled(false);
    EXPECT_FALSE(view->isDragging());
    touchEnd(50, 50);
}

} // namespace

namespace
{

class ScrollViewHandlersTest : public engine2d_test::ControlSceneTest
{
};

TEST_F(ScrollViewHandlersTest, ReleasesScriptHandlersWhenReplacedRemovedOrDestroyed)
{
    SGScrollView* view = SGScrollView::create(SGSize(60, 60));
    scene->addChild(view);
    view->registerScriptHandler(5, SGScrollView::kScrollViewScroll);
    // Registering a second handler for the same event releases the first, 5.
    view->registerScriptHandler(6, SGScrollView::kScrollViewScroll);
    view->registerScriptHandler(7, SGScrollView::kScrollViewZoom);
    EXPECT_EQ(view->getScriptHandler(SGScrollView::kScrollViewScroll), 6);
    view->unregisterScriptHandler(SGScrollView::kScrollViewZoom);
    EXPECT_EQ(scriptLog.removedHandlers, (std::vector<int>{5, 7}));
    // Handler 6 is still registered here, so it can only be released along with the view.
    view->removeFromParent();
    step();
    EXPECT_EQ(scriptLog.removedHandlers, (std::vector<int>{5, 7, 6}));
}

} // namespace
