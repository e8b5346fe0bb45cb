#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"

#include <functional>

namespace engine2d
{

class SGArray;
class SGScriptHandlePair;

// The script listeners of one object (every node is one): records of event kind and handler
// that the script engine reads when the object reports an event. Removal only marks a record,
// so listener ids stay valid. Main thread only.
class SGScriptEventDispatcher : public SGObject
{
public:
    SGScriptEventDispatcher();

    // Removes every listener (dropping their handlers) before the records go.
    ~SGScriptEventDispatcher() override;

    // Appends a listener for the event kind; returns its id (process-wide, from 1).
    unsigned int addNodeEventListener(int event, int handler, int tag = 0);

    // Each marks the matching live records removed and drops their script handlers.
    void removeNodeEventListener(unsigned int id);
    void removeNodeEventListenersByEvent(int event);
    void removeNodeEventListenersByTag(int tag);
    void removeAllNodeEventListeners();

    // The records of SGScriptHandlePair in registration order, removed ones included; null
    // until the first listener is added, which is how the engine knows to skip script events.
    SGArray* getListeners() const;

private:
    // Marks and drops the live records the predicate accepts; stops after the first one when
    // onlyFirst is set.
    void removeListeners(const std::function<bool(const SGScriptHandlePair&)>& matches,
                         bool onlyFirst);

    Retained<SGArray> m_listeners;
};

} // namespace engine2d
