#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "core/touch/EGLTouchDelegate.h"

#include <vector>

namespace engine2d
{

class SGTouchDelegate;
class SGTouchHandler;

// Phases of a touch event, as the dispatcher numbers them.
constexpr int kSGTouchBegan = 0;
constexpr int kSGTouchMoved = 1;
constexpr int kSGTouchEnded = 2;
constexpr int kSGTouchCancelled = 3;

// Receives every touch set of the GL view and hands it to registered delegates: targeted
// delegates first (one touch at a time, claimed in sgTouchBegan, optionally swallowed), then
// standard delegates with the touches nobody swallowed. Both lists stay in ascending priority
// order. Registration changes asked for during a dispatch are queued and applied right after
// it, removals before additions, then a pending removal of everything. Main thread only.
class SGTouchDispatcher : public SGObject, public EGLTouchDelegate
{
public:
    SGTouchDispatcher();
    ~SGTouchDispatcher() override;

    // Sets the defaults; true.
    bool init();

    // Null delegates, and delegates that are not engine objects, are refused with a log line.
    void addStandardDelegate(SGTouchDelegate* delegate, int priority);
    void addTargetedDelegate(SGTouchDelegate* delegate, int priority, bool swallowsTouches);
    // Null or unregistered delegates do nothing.
    void removeDelegate(SGTouchDelegate* delegate);
    void removeAllDelegates();
    // Re-sorts both lists when the delegate's priority changes.
    void setPriority(int priority, SGTouchDelegate* delegate);
    // Targeted handlers first; null when the delegate is not registered.
    SGTouchHandler* findHandler(SGTouchDelegate* delegate);

    bool isDispatchEvents() const;
    void setDispatchEvents(bool dispatchEvents);

    void touchesBegan(SGSet* touches, SGEvent* event) override;
    void touchesMoved(SGSet* touches, SGEvent* event) override;
    void touchesEnded(SGSet* touches, SGEvent* event) override;
    void touchesCancelled(SGSet* touches, SGEvent* event) override;

    // Dispatches one event with the phase of index (kSGTouchBegan … kSGTouchCancelled).
    void touches(SGSet* touches, SGEvent* event, unsigned int index);

private:
    using HandlerList = std::vector<Retained<SGTouchHandler>>;

    void addHandler(SGTouchHandler* handler);
    void forceAddHandler(SGTouchHandler* handler, HandlerList& list);
    void forceRemoveDelegate(SGTouchDelegate* delegate);
    void dispatchTargeted(SGSet* touches, SGSet* workingSet, SGEvent* event, int phase);
    void dispatchStandard(SGSet* workingSet, SGEvent* event, int phase);
    void applyQueuedChanges();

    HandlerList m_targetedHandlers;
    HandlerList m_standardHandlers;
    bool m_isLocked = false;
    bool m_isToAdd = false;
    bool m_isToRemove = false;
    HandlerList m_handlersToAdd;
    std::vector<SGTouchDelegate*> m_handlersToRemove;
    bool m_isToQuit = false;
    bool m_isDispatchEvents = true;
    int m_handlerHelperData[4] = {kSGTouchBegan, kSGTouchMoved, kSGTouchEnded, kSGTouchCancelled};
};

} // namespace engine2d
