#pragma once

#include "core/actions/SGActionInstant.h"
#include "core/base/Retained.h"

namespace engine2d
{

class SGNode;

// Member functions a call-function action calls on its selector target.
using SEL_CallFunc = void (SGObject::*)();
using SEL_CallFuncN = void (SGObject::*)(SGNode*);

// Calls a member function of an object, a script function, or both (the member function
// first) when it runs. Retains the selector target. Owns the script handler id: a copy gets a
// handler of its own, and destroying the action releases it through the script engine.
class SGCallFunc : public SGActionInstant
{
public:
    SGCallFunc();
    ~SGCallFunc() override;

    // Autoreleased; calls the script function under the handler id, which the action then owns.
    static SGCallFunc* create(int handler);

    // Autoreleased; calls the selector on the object (retained).
    static SGCallFunc* createWithTarget(SGObject* selectorTarget, SEL_CallFunc selector);

    // A copy calls the same member function and the same script function, under a handler id
    // of its own.
    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;

    // Retains the new selector target and releases the old one; returns true.
    virtual bool setTargetCallback(SGObject* selectorTarget);
    SGObject* getTargetCallback() const;

    // Calls the selector, then the script function. The action and its target node stay alive
    // for the call, even when the call removes the node or stops the action.
    virtual void execute();

    int getScriptHandler() const;

protected:
    // The script engine's event for this action's handler, with the node or null.
    void callScriptHandler(SGNode* node);

    Retained<SGObject> m_selectorTarget;
    int m_scriptHandler = 0;

private:
    SEL_CallFunc m_callFunc = nullptr;
};

} // namespace engine2d
