/*
 * Stands in for a script engine and writes down the calls it receives in a ScriptEngineLog held by
 * the test. Handlers for events format one line and pass it to record, which stores it and then
 * gives onEvent its turn. Events that carry a handler id next look that id up in the log's
 * functions and return the result, while the others return a fixed or preset answer. The engine
 * keeps only a reference to the log, and even its destructor writes there, so the log has to
 * outlive it.
 */
#pragma once

#include "core/base/SGScriptEngineProtocol.h"

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine2d::test
{

// What a FakeScriptEngine was told; owned by the test so it outlives the engine. Each event
// becomes one line such as "enter a", "frame a 0.5" or "scheduler 7 0.25", objects shown by
// the names the test gave them ("?" for unnamed ones, "nil" for null).
struct ScriptEngineLog
{
    // Bare pointers, not retained: compare them with known addresses, but don't dereference them,
    // since the object may be gone.
    std::vector<const SGObject*> removedObjects;
    std::vector<int> removedHandlers;
    std::vector<std::string> events;
    bool isDeleted = false;

    // Keyed by address, so a name has to be entered before the event that should show it; a line
    // already recorded keeps its "?".
    std::map<const void*, std::string> names;

    // Script functions by handler id: run for scheduler, notification and generic events,
    // their result handed back to the engine.
    std::map<int, std::function<int()>> functions;

    // Runs after each event line is recorded, so tests can change the engine from a handler.
    std::function<void(const std::string&)> onEvent;

    // What handleTouchEvent answers.
    int touchAnswer = 1;

    std::string nameOf(const void* object) const
    {
        if (object == nullptr)
        {
            return "nil";
        }
        auto found = names.find(object);
        return found == names.end() ? "?" : found->second;
    }
};

// A script engine that records the calls it gets.
class FakeScriptEngine : public SGScriptEngineProtocol
{
public:
    FakeScriptEngine(ScriptEngineLog& log, int scriptType = kScriptTypeLua)
        : m_log(log), m_scriptType(scriptType)
    {
    }

    ~FakeScriptEngine() override
    {
        m_log.isDeleted = true;
    }

    // Goes only into removedObjects: no event line is recorded and onEvent doesn't run.
    void removeScriptObject(SGObject* object) override
    {
        m_log.removedObjects.push_back(object);
    }

    int getScriptType() override
    {
        return m_scriptType;
    }

    // Logged twice, as an id in removedHandlers and as an event line. The entry in functions
    // stays, so a later event with this id would still run its function.
    void removeScriptHandler(int handler) override
    {
        m_log.removedHandlers.push_back(handler);
        record("removeHandler " + std::to_string(handler));
    }

    // Copies get ids from 1000 up and run the same function.
    int copyScriptHandler(int handler) override
    {
        record("copyHandler " + std::to_string(handler));
        // An id is used up even when the handler has no function: the first copy is 1000, the next
        // 1001.
        const int copy = m_nextHandlerCopy++;
        auto found = m_log.functions.find(handler);
        if (found != m_log.functions.end())
        {
            // Inserting into a std::map leaves its iterators valid, so found can still be read
            // here.
            m_log.functions[copy] = found->second;
        }
        return copy;
    }

    int handleCallFuncActionEvent(int handler, SGNode* node) override
    {
        record("callFunc " + std::to_string(handler) + " " + m_log.nameOf(node));
        return call(handler);
    }

    int handleNodeEvent(SGNode* node, int kind) override
    {
        static const char* const kinds[] = {"enter", "exit", "enterTransitionFinish",
                                            "exitTransitionStart", "cleanup"};
        // The kind indexes the table above, so 0 gives "enter" and 4 "cleanup". Values outside
        // that range return 0 and leave no line.
        if (kind < 0 || kind > 4)
        {
            return 0;
        }
        record(std::string(kinds[kind]) + " " + m_log.nameOf(node));
        return 0;
    }

    int handleFrameEvent(SGNode* node, float seconds) override
    {
        record("frame " + m_log.nameOf(node) + " " + number(seconds));
        return 0;
    }

    int handleTouchEvent(SGNode* node, int phase, SGTouch* touch, int isTargetPhase) override
    {
        record("touch " + m_log.nameOf(node) + " " + std::to_string(phase) + " " +
               std::to_string(isTargetPhase));
        return m_log.touchAnswer;
    }

    // Unlike handleTouchEvent this ignores touchAnswer: phases 0 to 5 answer 1 and others 0,
    // though the line is recorded either way.
    int handleTouchesEvent(SGNode* node, int phase, SGSet* touches, int isTargetPhase) override
    {
        record("touches " + m_log.nameOf(node) + " " + std::to_string(phase) + " " +
               std::to_string(isTargetPhase));
        return phase >= 0 && phase <= 5 ? 1 : 0;
    }

    int handleKeypadEvent(SGLayer* layer, int key) override
    {
        record("keypad " + m_log.nameOf(layer) + " " + std::to_string(key));
        return 0;
    }

    int handleAccelerometerEvent(SGLayer* layer, SGAcceleration* sample) override
    {
        record("accelerometer " + m_log.nameOf(layer));
        return 0;
    }

    int handleNotificationEvent(SGNotificationCenter* centre, int handler, const char* name,
                                SGObject* object) override
    {
        // The name is appended as it is and must not be null; only the object has a "nil" form.
        record("notification " + std::to_string(handler) + " " + name + " " + m_log.nameOf(object));
        return call(handler);
    }

    int handleMenuClickedEvent(SGMenuItem* item) override
    {
        record("menu " + m_log.nameOf(item));
        return 0;
    }

    int handleSchedulerEvent(int handler, float seconds, SGNode* node) override
    {
        // Handler 0 is dropped before recording, so neither a line nor a function call comes from
        // it.
        if (handler == 0)
        {
            return 0;
        }
        record("scheduler " + std::to_string(handler) + " " + number(seconds));
        return call(handler);
    }

    int handleGenericEvent(int handler, const char* eventName, SGObject* object,
                           const char* typeName) override
    {
        // A null typeName is written as "nil", but eventName must be a real string.
        record("generic " + std::to_string(handler) + " " + eventName + " " + m_log.nameOf(object) +
               " " + (typeName != nullptr ? typeName : "nil"));
        return call(handler);
    }

private:
    static std::string number(float value)
    {
        char text[32];
        // With %g trailing zeros vanish and six significant digits remain, so 0.5f gives "0.5",
        // 1.0f gives "1" and 0.1f gives "0.1" despite its rounding error.
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        return text;
    }

    void record(const std::string& line)
    {
        // Stored before onEvent runs, so the callback finds its own line in events. Calls it makes
        // back into the engine add their lines after this one.
        m_log.events.push_back(line);
        if (m_log.onEvent)
        {
            m_log.onEvent(line);
        }
    }

    // Ids without a function answer 0. The lookup comes after record in the callers, so a function
    // that onEvent adds or replaces for this very event already counts.
    int call(int handler)
    {
        auto found = m_log.functions.find(handler);
        return found == m_log.functions.end() ? 0 : found->second();
    }

    ScriptEngineLog& m_log;
    int m_scriptType;
    int m_nextHandlerCopy = 1000;
};

} // namespace engine2d::test
