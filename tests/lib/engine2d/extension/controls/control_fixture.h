#pragma once

#include "core/base/SGScriptEngineHolder.h"
#include "extension/controls/SGControl.h"
#include "lib/engine2d/core/script/FakeScriptEngine.h"
#include "lib/engine2d/extension/ui/ui_fixture.h"

#include <string>
#include <vector>

namespace engine2d_test
{

// A native target of control events; each call adds "<name> <event>" to a shared log.
class ControlEventTarget : public engine2d::SGObject
{
public:
    ControlEventTarget(std::vector<std::string>& log, std::string name)
        : m_log(log), m_name(std::move(name))
    {
    }

    void onEvent(engine2d::SGObject* /*sender*/, int controlEvent)
    {
        m_log.push_back(m_name + " " + std::to_string(controlEvent));
        if (onCall)
        {
            onCall();
        }
    }

    void onOther(engine2d::SGObject* /*sender*/, int controlEvent)
    {
        m_log.push_back(m_name + " other " + std::to_string(controlEvent));
    }

    static engine2d::extension::SEL_ControlHandler action()
    {
        return engine2d::extension::controlHandlerSelector(&ControlEventTarget::onEvent);
    }

    static engine2d::extension::SEL_ControlHandler otherAction()
    {
        return engine2d::extension::controlHandlerSelector(&ControlEventTarget::onOther);
    }

    std::function<void()> onCall;

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

// The widget scene with a recording script engine installed; native targets write into the
// same log as the script events, so the order of both shows.
class ControlSceneTest : public WidgetSceneTest
{
protected:
    void SetUp() override
    {
        WidgetSceneTest::SetUp();
        engine2d::SGScriptEngineHolder::sharedHolder()->setScriptEngine(
            new engine2d::test::FakeScriptEngine(scriptLog));
    }

    void TearDown() override
    {
        WidgetSceneTest::TearDown();
        engine2d::SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
    }

    std::vector<std::string> takeEvents()
    {
        std::vector<std::string> taken;
        taken.swap(scriptLog.events);
        return taken;
    }

    engine2d::test::ScriptEngineLog scriptLog;
};

} // namespace engine2d_test
