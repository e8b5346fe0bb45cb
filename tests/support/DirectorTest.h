#pragma once

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/config/SGConfiguration.h"
#include "core/director/DirectorClock.h"
#include "core/director/SGDirector.h"
#include "core/label_nodes/render_caches.h"
#include "core/layers/SGScene.h"
#include "core/math/matrix_stacks.h"
#include "core/platform/SGApplication.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/script/SGScriptHandlePair.h"
#include "core/view/SGEGLViewProtocol.h"
#include "lib/engine2d/core/script/FakeScriptEngine.h"
#include "support/join_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine2d::test
{

// What a FakeGLView was asked to do; owned by the test, since the director deletes the view.
struct ViewLog
{
    std::vector<std::string> calls;
    int swaps = 0;
    SGRect viewport;
    bool isKeyboardOpen = false;
    bool isDeleted = false;
};

// A GL view without GL: it records presents, viewports and the end, and never claims a
// context, so the director makes no GL calls through it.
class FakeGLView : public SGEGLViewProtocol
{
public:
    FakeGLView(ViewLog& log, float width, float height) : m_log(log)
    {
        setFrameSize(width, height);
    }

    ~FakeGLView() override
    {
        m_log.isDeleted = true;
    }

    void endView() override
    {
        m_log.calls.push_back("endView");
    }

    bool isOpenGLReady() override
    {
        return false;
    }

    void swapBuffers() override
    {
        ++m_log.swaps;
    }

    void setIMEKeyboardState(bool isOpen) override
    {
        m_log.isKeyboardOpen = isOpen;
    }

    void setViewPortInPoints(float x, float y, float w, float h) override
    {
        m_log.viewport = SGRect(x, y, w, h);
    }

private:
    ViewLog& m_log;
};

// A director clock moved by hand, which can also be made to fail.
class FakeDirectorClock : public DirectorClock
{
public:
    bool now(sg_timeval& out) override
    {
        if (isFailing)
        {
            return false;
        }
        out = time;
        return true;
    }

    void advance(double seconds)
    {
        const long long micros = static_cast<long long>(time.tv_sec) * 1000000 + time.tv_usec +
                                 static_cast<long long>(seconds * 1e6 + (seconds < 0 ? -0.5 : 0.5));
        time.tv_sec = static_cast<int32_t>(micros / 1000000);
        time.tv_usec = static_cast<int32_t>(micros % 1000000);
    }

    sg_timeval time = {1000, 0};
    bool isFailing = false;
};

// An application whose frame driver the test is: it records the intervals it is given.
class RecordingApplication : public SGApplication
{
public:
    bool onLaunch() override
    {
        return launchAnswer;
    }

    void onEnterBackground() override
    {
        events.push_back("background");
    }

    void onEnterForeground() override
    {
        events.push_back("foreground");
    }

    void setAnimationInterval(double seconds) override
    {
        intervals.push_back(seconds);
    }

    bool launchAnswer = true;
    std::vector<std::string> events;
    std::vector<double> intervals;
};

// A real shared director on a fake view of 480 × 320 points and a fake clock, with a fake
// script engine that records node and touch events. Each test starts from a fresh
// configuration and director and ends with the director shut down (through end and one
// tick), no touches in progress and no pools.
class DirectorTest : public testing::Test
{
protected:
    static constexpr float kWidth = 480.0f;
    static constexpr float kHeight = 320.0f;

    void SetUp() override
    {
        SGAutoreleasePoolManager::purgeSharedManager();
        matrixStackFreeAll();
        SGNode::resetVisitCounter();
        SGEGLViewProtocol::resetTouches();
        SGConfiguration::purgeConfiguration();
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(new FakeScriptEngine(log));
        installRenderCaches();
        director = SGDirector::sharedDirector();
        director->setClock(&clock);
        view = new FakeGLView(viewLog, kWidth, kHeight);
        director->attachGLView(view);
    }

    void TearDown() override
    {
        if (SGDirector::currentDirector() != nullptr)
        {
            SGDirector::currentDirector()->end();
            SGDirector::currentDirector()->frameTick();
        }
        EXPECT_EQ(SGDirector::currentDirector(), nullptr) << "the director outlived its shutdown";
        held.clear();
        SGEGLViewProtocol::resetTouches();
        SGAutoreleasePoolManager::purgeSharedManager();
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
        SGConfiguration::purgeConfiguration();
        uninstallRenderCaches();
        matrixStackFreeAll();
        SGNode::resetVisitCounter();
    }

    // One frame, seconds after the last one.
    void tick(double seconds = 1.0 / 60.0)
    {
        clock.advance(seconds);
        SGDirector::currentDirector()->frameTick();
    }

    // The node, named in the script log, with a life-cycle listener, and held by the test
    // until its end.
    template <typename T> T* named(T* object, const std::string& name)
    {
        log.names[object] = name;
        object->addNodeEventListener(NODE_EVENT, 1);
        held.emplace_back(object);
        return object;
    }

    SGScene* makeScene(const std::string& name)
    {
        return named(SGScene::create(), name);
    }

    // The script log's lines joined with ", ", then cleared.
    std::string takeEvents()
    {
        return takeLines(log.events);
    }

    // Raw touches through the view, in frame pixels (origin top left).
    void touchesBegin(std::vector<intptr_t> ids, std::vector<float> xs, std::vector<float> ys)
    {
        view->handleTouchesBegin(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    }

    void touchesMove(std::vector<intptr_t> ids, std::vector<float> xs, std::vector<float> ys)
    {
        view->handleTouchesMove(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    }

    void touchesEnd(std::vector<intptr_t> ids, std::vector<float> xs, std::vector<float> ys)
    {
        view->handleTouchesEnd(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    }

    void touchesCancel(std::vector<intptr_t> ids, std::vector<float> xs, std::vector<float> ys)
    {
        view->handleTouchesCancel(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    }

    ScriptEngineLog log;
    std::vector<Retained<SGNode>> held;
    ViewLog viewLog;
    FakeDirectorClock clock;
    SGDirector* director = nullptr;
    FakeGLView* view = nullptr;
};

} // namespace engine2d::test
