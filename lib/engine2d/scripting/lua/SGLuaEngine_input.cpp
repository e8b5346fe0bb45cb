// The input events of SGLuaEngine: touches, keypad and accelerometer.
#include "scripting/lua/SGLuaEngine.h"

#include "core/base/SGSet.h"
#include "core/input/SGAccelerometerDelegate.h"
#include "core/layers/SGLayer.h"
#include "core/script/SGScriptHandlePair.h"
#include "core/touch/SGTouch.h"
#include "scripting/lua/SGLuaStack.h"

#include <string>

namespace engine2d
{

namespace
{

constexpr int kKeypadBack = 1;
constexpr int kKeypadMenu = 2;

// Indexed by the phase number, so the order must agree with the constants below. Phases 0 to 3
// serve single touches; 4 and 5, "added" and "removed", pass the range check of handleTouchesEvent
// alone.
const char* const kTouchPhaseNames[] = {"began", "moved", "ended", "cancelled", "added", "removed"};
constexpr int kTouchBegan = 0;
constexpr int kTouchMoved = 1;
constexpr int kLastSingleTouchPhase = 3;
constexpr int kLastTouchesPhase = 5;

const char* phaseOfPass(int isTargetPhase)
{
    switch (isTargetPhase)
    {
    case 0:
        return "capturing";
    case 1:
        return "targeting";
    default:
        return "unknown";
    }
}

// Any pass other than 0 goes to the target listeners, even one that phaseOfPass calls "unknown": a
// pass of 2 reaches NODE_TOUCH_EVENT listeners with phase "unknown".
int listenerTypeOfPass(int isTargetPhase)
{
    return isTargetPhase == 0 ? NODE_TOUCH_CAPTURE_EVENT : NODE_TOUCH_EVENT;
}

// The touch's current and previous points in GL coordinates.
void addTouchPoints(SGLuaValueDict& table, const SGTouch& touch)
{
    const SGPoint location = touch.getLocation();
    const SGPoint previous = touch.getPreviousLocation();
    // Written into the caller's table: at the top level for a single touch, inside each entry of
    // "points" for a set of touches.
    table["x"] = SGLuaValue::makeFloat(location.x);
    table["y"] = SGLuaValue::makeFloat(location.y);
    table["prevX"] = SGLuaValue::makeFloat(previous.x);
    table["prevY"] = SGLuaValue::makeFloat(previous.y);
}

} // namespace

// Returns 1 unless a listener's answer turns it to 0, so a node without live listeners gives 1.
// Once 0, a later listener's non-zero answer does not restore it.
int SGLuaEngine::handleTouchEvent(SGNode* node, int phase, SGTouch* touch, int isTargetPhase)
{
    if (node == nullptr || touch == nullptr || phase < 0 || phase > kLastSingleTouchPhase)
    {
        return 0;
    }
    // "mode" tells a handler which layout it got: 1 has the coordinates in this table, 0 has them
    // under "points".
    SGLuaValueDict table = {{"name", SGLuaValue::makeString(kTouchPhaseNames[phase])},
                            {"mode", SGLuaValue::makeInt(1)},
                            {"phase", SGLuaValue::makeString(phaseOfPass(isTargetPhase))}};
    addTouchPoints(table, *touch);

    const bool isCapture = isTargetPhase == 0;
    int result = 1;
    forEachLiveListener(node, listenerTypeOfPass(isTargetPhase),
                        [&](SGScriptHandlePair& pair)
                        {
                            // A began claims the touch for every listener; one that refuses it
                            // drops out of the rest of the touch in the target phase.
                            if (phase == kTouchBegan)
                            {
                                // Undoes a refusal left from an earlier touch; without it that
                                // listener would never be asked again.
                                pair.setEnabled(true);
                            }
                            else if (!pair.isEnabled())
                            {
                                return;
                            }
                            // Built anew for each listener, so what one handler changes in its
                            // table does not reach the next.
                            m_stack->pushSGLuaValueDict(table);
                            // Returning nothing, false or 0.5 gives 0, as does a script error, so
                            // each of these counts as a refusal below.
                            const int answer = m_stack->callFunctionByHandler(pair.getHandler(), 1);
                            if (answer != 0)
                            {
                                return;
                            }
                            // In the capture pass a refusal leaves the listener enabled, so it is
                            // asked again on the next move. Answers to "ended" and "cancelled"
                            // change nothing.
                            if (isCapture && (phase == kTouchBegan || phase == kTouchMoved))
                            {
                                result = 0;
                            }
                            else if (!isCapture && phase == kTouchBegan)
                            {
                                // Example: of two target listeners one answers true to "began" and
                                // the other nil. The result is 0, the first still gets "moved",
                                // and the second is skipped until the next "began".
                                pair.setEnabled(false);
                                result = 0;
                            }
                        });
    return result;
}

// The handlers' answers are not used: a valid phase gives 1. A null set still calls the listeners,
// with an empty "points" table.
int SGLuaEngine::handleTouchesEvent(SGNode* node, int phase, SGSet* touches, int isTargetPhase)
{
    if (phase < 0 || phase > kLastTouchesPhase)
    {
        return 0;
    }
    SGLuaValueDict points;
    if (touches != nullptr)
    {
        for (SGObject* member : *touches)
        {
            auto* touch = dynamic_cast<SGTouch*>(member);
            if (touch == nullptr)
            {
                continue;
            }
            // Keyed by the id as text, so ids 0 and 3 never make an array.
            const std::string id = std::to_string(touch->getID());
            SGLuaValueDict point = {{"id", SGLuaValue::makeString(id)}};
            addTouchPoints(point, *touch);
            // Two touches with the same id share one key, so the later one replaces the earlier.
            points[id] = SGLuaValue::makeDict(point);
        }
    }
    callListenersWithTable(node, listenerTypeOfPass(isTargetPhase),
                           {{"name", SGLuaValue::makeString(kTouchPhaseNames[phase])},
                            {"mode", SGLuaValue::makeInt(0)},
                            {"phase", SGLuaValue::makeString(phaseOfPass(isTargetPhase))},
                            {"points", SGLuaValue::makeDict(points)}});
    return 1;
}

// Keys other than back and menu reach no listener. The result is 0 either way, so a caller cannot
// tell whether a handler ran.
int SGLuaEngine::handleKeypadEvent(SGLayer* layer, int key)
{
    if (key != kKeypadBack && key != kKeypadMenu)
    {
        return 0;
    }
    callListenersWithTable(layer, KEYPAD_EVENT,
                           {{"name", SGLuaValue::makeString("clicked")},
                            {"key", SGLuaValue::makeString(key == kKeypadBack ? "back" : "menu")}});
    return 0;
}

int SGLuaEngine::handleAccelerometerEvent(SGLayer* layer, SGAcceleration* sample)
{
    if (sample == nullptr)
    {
        return 0;
    }
    // The sample's fields are narrowed to float, so scripts see "timestamp" with float precision
    // too.
    callListenersWithTable(
        layer, ACCELERATE_EVENT,
        {{"name", SGLuaValue::makeString("changed")},
         {"x", SGLuaValue::makeFloat(static_cast<float>(sample->x))},
         {"y", SGLuaValue::makeFloat(static_cast<float>(sample->y))},
         {"z", SGLuaValue::makeFloat(static_cast<float>(sample->z))},
         {"timestamp", SGLuaValue::makeFloat(static_cast<float>(sample->timestamp))}});
    return 0;
}

} // namespace engine2d
