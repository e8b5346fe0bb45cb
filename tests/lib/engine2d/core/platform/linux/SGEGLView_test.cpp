/*
 * Drives a view that connects a drawing surface with the engine's touch and text input delegates.
 * The headless tests use a surface of 100 x 80 points at scale 2, so sizes and touches reach the
 * engine side doubled, in pixels. Touch sets and text input calls are logged as lines, and
 * takeLines joins and empties a log, so each check sees just what happened since the last one. The
 * window test watches the surface's present counter to learn when a finished frame is really
 * shown.
 */
#include "core/platform/linux/SGEGLView.h"

#include "core/base/SGSet.h"
#include "core/input/SGIMEDelegate.h"
#include "core/input/SGIMEDispatcher.h"
#include "core/platform/linux/FrameClock.h"
#include "core/touch/EGLTouchDelegate.h"
#include "core/touch/SGTouch.h"
#include "support/TouchSetLog.h"
#include "support/join_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace engine2d;
using engine2d::test::takeLines;
using engine2d::test::TouchSetLog;

namespace
{

// A text receiver that always agrees and logs what reaches it.
class TextLog : public SGIMEDelegate
{
public:
    // The log is held by reference and must outlive the receiver; the tests declare it first.
    explicit TextLog(std::vector<std::string>& log) : m_log(log)
    {
    }

protected:
    bool canAttachWithIME() override
    {
        return true;
    }

    bool canDetachWithIME() override
    {
        return true;
    }

    void didDetachWithIME() override
    {
        m_log.push_back("detached");
    }

    void insertText(const char* text, int length) override
    {
        // The length is passed on explicitly and counts bytes, so the three bytes of one Chinese
        // character stay together.
        m_log.push_back("text " + std::string(text, static_cast<size_t>(length)));
    }

    void deleteBackward() override
    {
        m_log.push_back("delete");
    }

    void keyboardWillShow(KeyboardNotificationInfo& info) override
    {
        // The width is logged because it shows the unit: 200 pixels for a view 100 points wide.
        m_log.push_back("willShow " + std::to_string(static_cast<int>(info.end.size.width)));
    }

    void keyboardDidShow(KeyboardNotificationInfo& info) override
    {
        m_log.push_back("didShow");
    }

    void keyboardWillHide(KeyboardNotificationInfo& info) override
    {
        m_log.push_back("willHide");
    }

    void keyboardDidHide(KeyboardNotificationInfo& info) override
    {
        m_log.push_back("didHide");
    }

private:
    std::vector<std::string>& m_log;
};

// A headless view of 100 × 80 points at two pixels per point.
class HeadlessViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GLSurfaceOptions options;
        options.kind = GLSurfaceKind::kHeadless;
        options.width = 100;
        options.height = 80;
        options.headlessContentScale = 2.0f;
        // create returns a raw pointer, and the unique_ptr takes over its ownership.
        view.reset(SGEGLView::create(options));
        ASSERT_NE(view, nullptr);
        view->setTouchDelegate(&touches);
    }

    void TearDown() override
    {
        // Members are destroyed in reverse order, which would end the touch log before the view
        // that points to it. Resetting here lets the view go first and allows the check that the
        // shared pointer is cleared.
        view.reset();
        EXPECT_EQ(SGEGLView::sharedOpenGLView(), nullptr);
    }

    // The handler is a member function pointer, so one helper serves the began, moved and ended
    // calls. The id is fixed at 1, which makes successive calls belong to the same touch.
    void touch(void (SGEGLView::*handler)(int, const intptr_t[], const float[], const float[]),
               float x, float y)
    {
        const intptr_t ids[] = {1};
        const float xs[] = {x};
        const float ys[] = {y};
        (view.get()->*handler)(1, ids, xs, ys);
    }

    std::unique_ptr<SGEGLView> view;
    TouchSetLog touches;
};

TEST_F(HeadlessViewTest, IsTheSharedHeadlessViewWithAFrameInPixels)
{
    EXPECT_EQ(SGEGLView::sharedOpenGLView(), view.get());
    EXPECT_FALSE(view->hasWindow());
    EXPECT_TRUE(view->isOpenGLReady());
    EXPECT_EQ(view->getFrameSize().width, 200.0f);
    // No design resolution has been set yet, so it equals the frame: 80 points at scale 2 give
    // 160.
    EXPECT_EQ(view->getDesignResolutionSize().height, 160.0f);
}

TEST_F(HeadlessViewTest, AResizedSurfaceKeepsTheDesignResolutionAndItsPolicy)
{
    view->setDesignResolutionSize(100.0f, 80.0f, kResolutionShowAll);
    ASSERT_TRUE(view->getSurface().resize(200, 80));
    // The surface was resized directly, so the view is told separately to work out its frame and
    // scale again.
    view->frameSizeChanged();
    EXPECT_EQ(view->getFrameSize().width, 400.0f);
    EXPECT_EQ(view->getDesignResolutionSize().width, 100.0f);
    // The frame is now 400 x 160 pixels for a design of 100 x 80. The ratios are 4 and 2, and
    // showing everything takes the smaller. The design area is then 200 pixels wide, which leaves
    // 100 on each side.
    EXPECT_EQ(view->getScaleX(), 2.0f);
    EXPECT_EQ(view->getViewPortRect().origin.x, 100.0f) << "the design area is centred";
}

TEST_F(HeadlessViewTest, ScalesTouchesFromPointsToPixels)
{
    touch(&SGEGLView::touchesBeganInPoints, 10.0f, 20.0f);
    touch(&SGEGLView::touchesMovedInPoints, 11.0f, 21.0f);
    touch(&SGEGLView::touchesEndedInPoints, 12.0f, 22.0f);
    EXPECT_EQ(takeLines(touches.events), "began 0(20,40), moved 0(22,42), ended 0(24,44)");

    // Only the first ten touches of one event are taken.
    std::vector<intptr_t> ids(12);
    std::vector<float> coordinates(12, 1.0f);
    for (size_t i = 0; i < ids.size(); ++i)
    {
        // None of the ids 100 to 111 has begun, so the cancel event is logged without any touch.
        ids[i] = static_cast<intptr_t>(100 + i);
    }
    view->touchesCancelledInPoints(12, ids.data(), coordinates.data(), coordinates.data());
    EXPECT_EQ(takeLines(touches.events), "cancelled");
}

TEST_F(HeadlessViewTest, TheKeyboardShowsForTextAndATouchEndsTheEntry)
{
    std::vector<std::string> log;
    TextLog field(log);
    ASSERT_TRUE(field.attachWithIME());
    view->setIMEKeyboardState(true);
    // The repeated call must not notify again: the log holds a single willShow and didShow pair.
    view->setIMEKeyboardState(true);
    EXPECT_TRUE(view->isKeyboardShown());
    EXPECT_EQ(takeLines(log), "willShow 200, didShow");

    // Composed text is held back; committed text replaces it.
    view->setMarkedText("ni");
    // The length is 3 because the character takes three bytes in UTF-8.
    view->insertText("你", 3);
    view->deleteBackward();
    // This text stays uncommitted, so it is missing from the next log check and still pending when
    // the touch arrives.
    view->setMarkedText("hao");
    EXPECT_EQ(takeLines(log), "text 你, delete");

    // While the keyboard shows, a touch makes the receiver let go instead of reaching the
    // scene; hiding the keyboard commits the composed text first.
    touch(&SGEGLView::touchesBeganInPoints, 10.0f, 20.0f);
    EXPECT_EQ(takeLines(touches.events), "");
    EXPECT_EQ(takeLines(log), "detached");
    view->setIMEKeyboardState(false);
    EXPECT_EQ(takeLines(log), "willHide, didHide")
        << "the composed text went nowhere: nothing is attached any more";
    EXPECT_EQ(view->getMarkedText(), "");
    EXPECT_FALSE(view->isKeyboardShown());
}

TEST_F(HeadlessViewTest, KeepsTheTextInputRectInWindowPoints)
{
    view->setIMETextInputRect(SGRect(40.0f, 20.0f, 100.0f, 30.0f));
    // Each value is halved by the scale of 2, and y is not flipped: 20 becomes 10.
    EXPECT_TRUE(view->getTextInputRect().equals(SGRect(20.0f, 10.0f, 50.0f, 15.0f)));
}

TEST_F(HeadlessViewTest, HidingTheKeyboardCommitsComposedText)
{
    std::vector<std::string> log;
    TextLog field(log);
    ASSERT_TRUE(field.attachWithIME());
    view->setIMEKeyboardState(true);
    view->setMarkedText("hao");
    view->setIMEKeyboardState(false);
    // The composed text arrives before willHide, while the field is still attached to receive it.
    EXPECT_EQ(takeLines(log), "willShow 200, didShow, text hao, willHide, didHide");
    // Detaching comes after the log check, so its "detached" line does not appear in the expected
    // text.
    field.detachWithIME();
}

// A clock a millisecond further on each time it is read.
class TickingClock : public FrameClock
{
public:
    std::int64_t nowNanoseconds() override
    {
        // Time moves on with each reading, so a loop that polls this clock reaches its deadline
        // even if it never sleeps.
        return m_now += 1000000;
    }

    void sleepUntil(std::int64_t nanoseconds) override
    {
        // Sleeping jumps straight to the target; a target already passed must not turn the clock
        // back.
        m_now = std::max(m_now, nanoseconds);
    }

private:
    std::int64_t m_now = 0;
};

// A window's frame is held after swapBuffers and presented once: when the next frame is about
// to be drawn, or when the loop has time to wait; a frame due at once keeps it held.
TEST(WindowView, HoldsItsFrameUntilTheNextOneOrAWait)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0')
    {
        GTEST_SKIP() << "no DISPLAY: run under Xvfb to open a window";
    }
    GLSurfaceOptions options;
    options.kind = GLSurfaceKind::kWindow;
    options.width = 64;
    options.height = 48;
    const std::unique_ptr<SGEGLView> view(SGEGLView::create(options));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->hasWindow());
    const GLSurface& surface = view->getSurface();
    view->swapBuffers();
    EXPECT_EQ(surface.getPresentCount(), 0u);
    view->presentHeldFrame();
    // The second call finds no held frame, so the count stays at 1.
    view->presentHeldFrame();
    EXPECT_EQ(surface.getPresentCount(), 1u);

    TickingClock clock;
    view->swapBuffers();
    // A deadline of 0 is already past, so there is no time to wait and the new frame stays held.
    EXPECT_TRUE(view->waitEvents(0, clock));
    EXPECT_EQ(surface.getPresentCount(), 1u);
    // The deadline lies 3 ms after this reading, which the third further reading reaches. That
    // leaves time to wait, so the held frame is presented and the count becomes 2.
    EXPECT_TRUE(view->waitEvents(clock.nowNanoseconds() + 3000000, clock));
    EXPECT_EQ(surface.getPresentCount(), 2u);
}

} // namespace
