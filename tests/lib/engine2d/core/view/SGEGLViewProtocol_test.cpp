/*
 * Checks how a view fits a design area into a frame, and how raw pixel input and GL boxes pass
 * through the resulting scale and offset. A frame size and a design size with a policy give the
 * scale and the viewport; touches are converted with them from pixels to points, and viewports and
 * scissor boxes from points to pixels. Touch events end in a logging delegate whose text the tests
 * compare. The touch table is static and shared by all views, so the touch fixture clears it
 * before and after each test.
 */
#include "core/view/SGEGLViewProtocol.h"

#include "core/base/SGSet.h"
#include "core/touch/EGLTouchDelegate.h"
#include "core/touch/SGTouch.h"
#include "support/GLTest.h"
#include "support/TouchSetLog.h"
#include "support/join_lines.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine2d;
using engine2d::test::takeLines;
using engine2d::test::TouchSetLog;

namespace
{

// A view protocol with no platform behind it.
class BareView : public SGEGLViewProtocol
{
public:
    void endView() override
    {
    }

    bool isOpenGLReady() override
    {
        return false;
    }

    void swapBuffers() override
    {
    }

    void setIMEKeyboardState(bool isOpen) override
    {
    }
};

class ViewProtocolTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Touches left down by another test would take slots and shift the numbers in the expected
        // events.
        SGEGLViewProtocol::resetTouches();
        view.setTouchDelegate(&delegate);
    }

    void TearDown() override
    {
        SGEGLViewProtocol::resetTouches();
    }

    // Touch ids are the platform's own values, while the log shows the slot given to them: id 70
    // appears as touch 0.
    void begin(std::vector<intptr_t> ids, float x = 0.0f, float y = 0.0f)
    {
        call(&SGEGLViewProtocol::handleTouchesBegin, ids, x, y);
    }

    void move(std::vector<intptr_t> ids, float x, float y)
    {
        call(&SGEGLViewProtocol::handleTouchesMove, ids, x, y);
    }

    void end(std::vector<intptr_t> ids, float x = 0.0f, float y = 0.0f)
    {
        call(&SGEGLViewProtocol::handleTouchesEnd, ids, x, y);
    }

    // Hands over the events since the previous call, joined with ", ", so each expectation covers
    // just the steps before it.
    std::string takeEvents()
    {
        return takeLines(delegate.events);
    }

    BareView view;
    TouchSetLog delegate;

private:
    using Handler = void (SGEGLViewProtocol::*)(int, const intptr_t[], const float[],
                                                const float[]);

    // Every touch of the call at the same point.
    void call(Handler handler, const std::vector<intptr_t>& ids, float x, float y)
    {
        // The handlers read three parallel arrays by index, so both coordinate vectors need as
        // many entries as there are ids.
        const std::vector<float> xs(ids.size(), x);
        const std::vector<float> ys(ids.size(), y);
        (view.*handler)(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    }
};

TEST_F(ViewProtocolTest, FitsTheDesignResolutionByPolicy)
{
    struct Case
    {
        const char* name;
        SGSize frame;
        SGSize design;
        ResolutionPolicy policy;
        // Expected results. The viewport is in frame pixels; the design and visible sizes and the
        // visible origin are in design points.
        float scaleX;
        float scaleY;
        SGRect viewport;
        SGSize designAfter;
        SGSize visibleSize;
        SGPoint visibleOrigin;
    };
    // The width ratio, about 1.183; the height ratio of the 960 × 640 cases is 1. Show all takes
    // the smaller, which leaves (1136 - 960) / 2 = 88 pixels at each side. No border takes the
    // larger: the viewport becomes 757.3 pixels high and starts at -58.7, so 540.8 points of the
    // height remain visible, from 49.6 up. Fixed width rounds that 540.8 up to a design height of
    // 541, so its viewport is slightly higher than the frame.
    const float wide = 1136.0f / 960.0f;
    // clang-format off
    const Case cases[] = {
        {"show all, same shape", {960, 640}, {480, 320}, kResolutionShowAll, 2, 2,
         {0, 0, 960, 640}, {480, 320}, {480, 320}, {0, 0}},
        {"show all, wider frame", {1136, 640}, {960, 640}, kResolutionShowAll, 1, 1,
         {88, 0, 960, 640}, {960, 640}, {960, 640}, {0, 0}},
        {"no border", {1136, 640}, {960, 640}, kResolutionNoBorder, wide, wide,
         {0, (640 - 640 * wide) * 0.5f, 1136, 640 * wide}, {960, 640}, {960, 640 / wide},
         {0, (640 - 640 / wide) * 0.5f}},
        {"fixed height", {1136, 640}, {960, 640}, kResolutionFixedHeight, 1, 1,
         {0, 0, 1136, 640}, {1136, 640}, {1136, 640}, {0, 0}},
        {"fixed width", {1136, 640}, {960, 640}, kResolutionFixedWidth, wide, wide,
         {0, (640 - 541 * wide) * 0.5f, 1136, 541 * wide}, {960, 541}, {960, 541}, {0, 0}},
        {"exact fit", {1136, 640}, {960, 320}, kResolutionExactFit, wide, 2,
         {0, 0, 1136, 640}, {960, 320}, {960, 320}, {0, 0}},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BareView fitted;
        fitted.setFrameSize(c.frame.width, c.frame.height);
        fitted.setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        EXPECT_FLOAT_EQ(fitted.getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(fitted.getScaleY(), c.scaleY);
        const SGRect& viewport = fitted.getViewPortRect();
        // The viewport and visible values come from several float operations, so they are compared
        // within a thousandth; the design size is compared exactly.
        EXPECT_NEAR(viewport.origin.x, c.viewport.origin.x, 1e-3f);
        EXPECT_NEAR(viewport.origin.y, c.viewport.origin.y, 1e-3f);
        EXPECT_NEAR(viewport.size.width, c.viewport.size.width, 1e-3f);
        EXPECT_NEAR(viewport.size.height, c.viewport.size.height, 1e-3f);
        EXPECT_EQ(fitted.getDesignResolutionSize().width, c.designAfter.width);
        EXPECT_EQ(fitted.getDesignResolutionSize().height, c.designAfter.height);
        EXPECT_NEAR(fitted.getVisibleSize().width, c.visibleSize.width, 1e-3f);
        EXPECT_NEAR(fitted.getVisibleSize().height, c.visibleSize.height, 1e-3f);
        EXPECT_NEAR(fitted.getVisibleOrigin().x, c.visibleOrigin.x, 1e-3f);
        EXPECT_NEAR(fitted.getVisibleOrigin().y, c.visibleOrigin.y, 1e-3f);
        EXPECT_EQ(fitted.getResolutionPolicy(), c.policy);
    }
}

TEST_F(ViewProtocolTest, AZeroSideChangesNothing)
{
    view.setFrameSize(960.0f, 640.0f);
    view.setDesignResolutionSize(480.0f, 320.0f, kResolutionShowAll);
    // Both calls also name another policy, which must not be taken over either: a refused call
    // leaves policy, scale and design size of the last good one, with 960 / 480 = 2.
    view.setDesignResolutionSize(0.0f, 320.0f, kResolutionNoBorder);
    view.setDesignResolutionSize(480.0f, 0.0f, kResolutionExactFit);
    EXPECT_EQ(view.getResolutionPolicy(), kResolutionShowAll);
    EXPECT_EQ(view.getScaleX(), 2.0f);
    EXPECT_EQ(view.getDesignResolutionSize().width, 480.0f);
}

TEST_F(ViewProtocolTest, KeepsTheViewNameShort)
{
    view.setViewName("main");
    // Null and empty names are ignored, so "main" stays; a name that is too long is cut to the
    // limit, not refused.
    view.setViewName(nullptr);
    view.setViewName("");
    EXPECT_EQ(view.getViewName(), "main");
    view.setViewName(std::string(80, 'n').c_str());
    EXPECT_EQ(view.getViewName().size(), SGEGLViewProtocol::kMaxViewNameLength);
}

TEST_F(ViewProtocolTest, TurnsRawTouchesIntoDesignPoints)
{
    // Frame 1136 × 640 showing 480 × 320: scale 2, the design area 88 pixels in.
    view.setFrameSize(1136.0f, 640.0f);
    view.setDesignResolutionSize(480.0f, 320.0f, kResolutionShowAll);
    // The offset is removed first and then the scale: (108 - 88) / 2 = 10 and 60 / 2 = 30.
    begin({70}, 108.0f, 60.0f);
    EXPECT_EQ(takeEvents(), "began 0(10,30)");
    SGTouch* touch = delegate.lastTouches.at(0);
    // The view lets go of a touch when it ends; the extra reference keeps the object readable
    // until the count is checked below.
    touch->retain();
    move({70}, 128.0f, 80.0f);
    move({70}, 148.0f, 100.0f);
    EXPECT_EQ(takeEvents(), "moved 0(20,40), moved 0(30,50)");
    EXPECT_EQ(touch->getStartLocationInView().x, 10.0f) << "the start point stays";
    // The previous point is that of the last move, (128 - 88) / 2 = 20, not the start point.
    EXPECT_EQ(touch->getPreviousLocationInView().x, 20.0f);
    end({70}, 148.0f, 100.0f);
    EXPECT_EQ(takeEvents(), "ended 0(30,50)");
    EXPECT_EQ(touch->retainCount(), 1u) << "the ended touch is only held by the test";
    touch->release();
}

TEST_F(ViewProtocolTest, TracksAtMostFiveTouchesInTheLowestFreeSlots)
{
    begin({100, 101, 102, 103, 104, 105});
    EXPECT_EQ(takeEvents(), "began 0(0,0) 1(0,0) 2(0,0) 3(0,0) 4(0,0)")
        << "the sixth touch is ignored";
    EXPECT_EQ(SGEGLViewProtocol::getTouchCount(), 5);

    // Id 101 is already down, and 105 was refused while five others held the table, which is still
    // full.
    begin({101});
    begin({105});
    EXPECT_EQ(takeEvents(), "") << "known ids and a full table give no began";

    end({102});
    EXPECT_EQ(takeEvents(), "ended 2(0,0)");
    begin({106});
    EXPECT_EQ(takeEvents(), "began 2(0,0)") << "the freed slot is taken again";

    move({999}, 1.0f, 1.0f);
    EXPECT_EQ(takeEvents(), "") << "unknown ids are skipped, so nothing moved";
    end({999});
    EXPECT_EQ(takeEvents(), "ended") << "an end of unknown ids still reaches the delegate";

    // A cancel without ids is reported as well, but it frees no slot, so the count stays at five.
    view.handleTouchesCancel(0, nullptr, nullptr, nullptr);
    EXPECT_EQ(takeEvents(), "cancelled");
    EXPECT_EQ(SGEGLViewProtocol::getTouchCount(), 5);
}

TEST_F(ViewProtocolTest, ATouchBeganAndEndedInOneSequenceIsReportedOnceEach)
{
    const intptr_t ids[] = {5};
    const float xs[] = {3.0f};
    const float ys[] = {4.0f};
    // No frame or design size was set on this view, so the points come through unscaled. The end
    // must find the touch that the begin has just stored, with no move in between.
    view.handleTouchesBegin(1, ids, xs, ys);
    view.handleTouchesEnd(1, ids, xs, ys);
    EXPECT_EQ(takeEvents(), "began 0(3,4), ended 0(3,4)");
    EXPECT_EQ(SGEGLViewProtocol::getTouchCount(), 0);
}

// glGetIntegerv reads the state of a current GL context, so this test stands on GLTest and not on
// ViewProtocolTest.
class ViewProtocolGLTest : public engine2d_test::GLTest
{
};

TEST_F(ViewProtocolGLTest, SetsViewportsAndScissorBoxesInDesignPoints)
{
    BareView view;
    view.setFrameSize(1136.0f, 640.0f);
    view.setDesignResolutionSize(480.0f, 320.0f, kResolutionShowAll);
    view.setViewPortInPoints(0.0f, 0.0f, 480.0f, 320.0f);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Points times scale 2 plus the offset: x is 0 * 2 + 88 and the width is 480 * 2 = 960. The
    // offset applies to the origin, not to the size.
    EXPECT_EQ(viewport[0], 88);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 960);
    EXPECT_EQ(viewport[3], 640);

    // Fractions of a pixel are cut toward zero.
    view.setScissorInPoints(10.25f, 20.5f, 100.3f, 50.7f);
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    // x is 10.25 * 2 + 88 = 108.5, cut to 108; the width 200.6 becomes 200 and the height 101.4
    // becomes 101.
    EXPECT_EQ(box[0], 108);
    EXPECT_EQ(box[1], 41);
    EXPECT_EQ(box[2], 200);
    EXPECT_EQ(box[3], 101);
    const SGRect back = view.getScissorRect();
    // The way back starts from the whole pixels, (108 - 88) / 2 = 10, so the quarter point given
    // above is lost.
    EXPECT_FLOAT_EQ(back.origin.x, 10.0f);
    EXPECT_FLOAT_EQ(back.origin.y, 20.5f);
    EXPECT_FLOAT_EQ(back.size.width, 100.0f);

    EXPECT_FALSE(view.isScissorEnabled());
    glEnable(GL_SCISSOR_TEST);
    EXPECT_TRUE(view.isScissorEnabled());
    glDisable(GL_SCISSOR_TEST);
}

} // namespace
