#pragma once

#include "core/actions/SGActionInstant.h"
#include "core/actions/SGActionInterval.h"

#include <cstdio>
#include <string>
#include <vector>

namespace engine2d::test
{

// What recording actions were told, one line per call: "a start", "a 0.5", "a stop", "i fire".
struct ActionLog
{
    std::vector<std::string> lines;

    // The lines joined with ", ", then cleared.
    std::string take()
    {
        std::string joined;
        for (const std::string& line : lines)
        {
            joined += (joined.empty() ? "" : ", ") + line;
        }
        lines.clear();
        return joined;
    }
};

inline std::string formatProgress(float time)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(time));
    return text;
}

// An interval action that records its starts, updates and stops. Its reverse records under
// the name with a "'" appended, its copy under the same name.
class RecordingAction : public SGActionInterval
{
public:
    static RecordingAction* create(ActionLog& log, const std::string& name, float duration)
    {
        auto* action = new RecordingAction();
        action->m_log = &log;
        action->m_name = name;
        action->initWithDuration(duration);
        action->autorelease();
        return action;
    }

    SGObject* copyInto(SGCopyTarget* target) override
    {
        auto* copy = copyObjectFor<RecordingAction>(target);
        SGCopyTarget base(copy);
        SGActionInterval::copyInto(&base);
        copy->m_log = m_log;
        copy->m_name = m_name;
        return copy;
    }

    void startWithTarget(SGNode* target) override
    {
        SGActionInterval::startWithTarget(target);
        m_log->lines.push_back(m_name + " start");
    }

    void stop() override
    {
        m_log->lines.push_back(m_name + " stop");
        SGActionInterval::stop();
    }

    void update(float time) override
    {
        m_log->lines.push_back(m_name + " " + formatProgress(time));
    }

    SGActionInterval* reverse() override
    {
        return create(*m_log, m_name + "'", getDuration());
    }

private:
    ActionLog* m_log = nullptr;
    std::string m_name;
};

// An instant action that records each time it fires ("i fire").
class RecordingInstant : public SGActionInstant
{
public:
    static RecordingInstant* create(ActionLog& log, const std::string& name)
    {
        auto* action = new RecordingInstant();
        action->m_log = &log;
        action->m_name = name;
        action->autorelease();
        return action;
    }

    SGObject* copyInto(SGCopyTarget* target) override
    {
        auto* copy = copyObjectFor<RecordingInstant>(target);
        SGCopyTarget base(copy);
        SGActionInstant::copyInto(&base);
        copy->m_log = m_log;
        copy->m_name = m_name;
        return copy;
    }

    void update(float time) override
    {
        m_log->lines.push_back(m_name + " fire");
    }

private:
    ActionLog* m_log = nullptr;
    std::string m_name;
};

} // namespace engine2d::test
