#pragma once

#include "core/touch/SGTouch.h"
#include "core/touch/SGTouchDispatcher.h"
#include "gui/node/WidgetNode.h"
#include "gui/widget/Widget.h"
#include "gui/widget/widget_settings.h"
#include "sources/gui/gui_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace gui_test
{

// Releases what the current autorelease pool holds, as the end of a frame does.
inline void drainPool()
{
    engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
}

// Widget trees on a widget node, on the headless GL context with the UI manager running.
// Script handlers are stood in for by a recorder: every call of handler id h for an event
// is logged as "h:type origin>target" with the widgets' names. Touches are synthetic, one
// phase at a time, and frames are stepped by calling the node's tick.
class WidgetTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        gui::resetWidgetSettings();
        gui::UIManager::sharedManager()->init(kLatinFont);
        gui::setEventHandlerCaller(
            [this](int handler, const gui::Event& event)
            {
                calls.push_back(std::to_string(handler) + ":" + std::to_string(event.type) +
                                " " + event.origin->getName() + ">" +
                                event.target->getName());
                if (onHandler)
                {
                    onHandler(handler, event);
                }
            });
        gui::setRootWidgetRect(engine2d::SGRect(0.0f, 0.0f, static_cast<float>(kDefaultWidth),
                                                static_cast<float>(kDefaultHeight)));
        node = new gui::WidgetNode();
    }

    // The window is the test surface, so the node's camera maps it one to one.
    engine2d::SGSize getWinSize() override
    {
        return engine2d::SGSize(static_cast<float>(kDefaultWidth),
                                static_cast<float>(kDefaultHeight));
    }

    void TearDown() override
    {
        node->release();
        onHandler = nullptr;
        gui::resetWidgetSettings();
        GuiTest::TearDown();
    }

public:
    // A named, autoreleased widget of type T at (x, y) of size (w, h), screen units.
    template <typename T = gui::Widget>
    static T* make(const std::string& name, float x, float y, float w, float h)
    {
        T* widget = T::create();
        widget->setName(name);
        widget->setPosition(engine2d::SGPoint(x, y), false);
        widget->setSize(engine2d::SGSize(w, h), false);
        return widget;
    }

protected:
    // One phase of touch id at (x, y) in view coordinates; began answers the node's claim.
    bool touch(int phase, float x, float y, int id = 0)
    {
        engine2d::SGTouch* record = touchRecord(id);
        record->setTouchInfo(id, x, y);
        switch (phase)
        {
        case engine2d::kSGTouchBegan:
            return node->sgTouchBegan(record, nullptr);
        case engine2d::kSGTouchMoved:
            node->sgTouchMoved(record, nullptr);
            break;
        case engine2d::kSGTouchEnded:
            node->sgTouchEnded(record, nullptr);
            break;
        default:
            node->sgTouchCancelled(record, nullptr);
            break;
        }
        return true;
    }

    // A press at (x, y) dragged by (dx, dy) in steps, released, with a frame after each.
    void drag(float x, float y, float dx, float dy, int steps)
    {
        touch(engine2d::kSGTouchBegan, x, y);
        node->tick(1.0f / 60.0f);
        for (int i = 1; i <= steps; ++i)
        {
            const float part = static_cast<float>(i) / static_cast<float>(steps);
            touch(engine2d::kSGTouchMoved, x + dx * part, y + dy * part);
            node->tick(1.0f / 60.0f);
        }
        touch(engine2d::kSGTouchEnded, x + dx, y + dy);
        node->tick(1.0f / 60.0f);
    }

    static void clearSurface()
    {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // The recorded handler calls joined with ", ", then cleared.
    std::string takeCalls()
    {
        std::string text;
        for (const std::string& call : calls)
        {
            text += (text.empty() ? "" : ", ") + call;
        }
        calls.clear();
        return text;
    }

    gui::WidgetNode* node = nullptr;
    std::vector<std::string> calls;
    std::function<void(int, const gui::Event&)> onHandler;

private:
    engine2d::SGTouch* touchRecord(int id)
    {
        while (static_cast<int>(m_touches.size()) <= id)
        {
            m_touches.push_back(engine2d::Retained<engine2d::SGTouch>::adopt(
                new engine2d::SGTouch()));
        }
        return m_touches[static_cast<size_t>(id)].get();
    }

    std::vector<engine2d::Retained<engine2d::SGTouch>> m_touches;
};

} // namespace gui_test
