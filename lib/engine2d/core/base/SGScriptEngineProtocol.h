#pragma once

namespace engine2d
{

class SGLayer;
class SGMenuItem;
class SGNode;
class SGNotificationCenter;
class SGObject;
class SGSet;
class SGTouch;
struct SGAcceleration;

// Values returned by SGScriptEngineProtocol::getScriptType.
constexpr int kScriptTypeNone = 0;
constexpr int kScriptTypeLua = 1;
// An engine of this type hears about every destroyed object, not only those scripts have seen.
constexpr int kScriptTypeTracksAllObjects = 2;

// Kinds of node life-cycle events handed to handleNodeEvent.
constexpr int kNodeOnEnter = 0;
constexpr int kNodeOnExit = 1;
constexpr int kNodeOnEnterTransitionDidFinish = 2;
constexpr int kNodeOnExitTransitionStart = 3;
constexpr int kNodeOnCleanup = 4;

// The engine's only way into the script language: the active implementation sits in
// SGScriptEngineHolder. Listener lookups read the node's SGScriptHandlePair records. Handler
// ids name script functions the engine holds. Called on the main thread only.
class SGScriptEngineProtocol
{
public:
    virtual ~SGScriptEngineProtocol() = default;

    // Drops every script-side mapping of the object, which is being destroyed.
    virtual void removeScriptObject(SGObject* object) = 0;

    // One of the kScriptType values.
    virtual int getScriptType() = 0;

    // Releases the script function kept under the handler id; an unknown id is ignored.
    virtual void removeScriptHandler(int handler) = 0;

    // A new handler id for the same script function, owned by the caller, who removes it; -1
    // when the id names no function.
    virtual int copyScriptHandler(int handler) = 0;

    // Calls the node's life-cycle listeners with the event kind (kNodeOn...); returns 0.
    virtual int handleNodeEvent(SGNode* node, int kind) = 0;

    // Calls the node's enter-frame listeners with the elapsed seconds; returns 0.
    virtual int handleFrameEvent(SGNode* node, float seconds) = 0;

    // Phases 0 began, 1 moved, 2 ended, 3 cancelled; isTargetPhase 0 in the capture pass and
    // 1 in the target phase. Non-zero when the listeners accept the touch.
    virtual int handleTouchEvent(SGNode* node, int phase, SGTouch* touch, int isTargetPhase) = 0;

    // As handleTouchEvent for a whole set, with phases 4 added and 5 removed as well.
    virtual int handleTouchesEvent(SGNode* node, int phase, SGSet* touches, int isTargetPhase) = 0;

    // Key 1 is back, 2 is menu.
    virtual int handleKeypadEvent(SGLayer* layer, int key) = 0;
    virtual int handleAccelerometerEvent(SGLayer* layer, SGAcceleration* sample) = 0;

    // Calls the given observer's handler with the notification name and the object (nil when
    // null); returns the handler's result. Each matching observer's own handler is passed, so
    // observers sharing a name each get their own call.
    virtual int handleNotificationEvent(SGNotificationCenter* centre, int handler, const char* name,
                                        SGObject* object) = 0;

    // Calls the item's menu-click listeners with its tag and the item; returns 0.
    virtual int handleMenuClickedEvent(SGMenuItem* item) = 0;

    // Calls a call-function action's handler, with the node when one is given; 0 for handler 0.
    virtual int handleCallFuncActionEvent(int handler, SGNode* node) = 0;

    // Calls the function under the handler id with the elapsed seconds; 0 for handler 0. The
    // node is unused; timers pass null.
    virtual int handleSchedulerEvent(int handler, float seconds, SGNode* node) = 0;

    // Calls the function under the handler id with the event name and, when given, the object
    // under the type name ("SGObject" when null); 0 when the id names no function.
    virtual int handleGenericEvent(int handler, const char* eventName, SGObject* object,
                                   const char* typeName) = 0;
};

} // namespace engine2d
