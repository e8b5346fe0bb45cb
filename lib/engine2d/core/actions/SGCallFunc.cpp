/*
 * Turns an action's update into a call on an object, a script function or both. The factories and
 * copyInto fill in the callback, update passes control to the virtual execute, and the destructor
 * gives up the script handler. Subclasses change what is called by overriding execute, and reach
 * the script engine through callScriptHandler.
 */
#include "core/actions/SGCallFunc.h"

#include "core/node/SGNode.h"
#include "core/base/SGScriptEngineHolder.h"

namespace engine2d
{

namespace
{

SGScriptEngineProtocol* scriptEngine()
{
    return SGScriptEngineHolder::sharedHolder()->getScriptEngine();
}

} // namespace

SGCallFunc::SGCallFunc() = default;

SGCallFunc::~SGCallFunc()
{
    releaseScriptHandler(m_scriptHandler);
}

SGCallFunc* SGCallFunc::create(int handler)
{
    auto* action = new SGCallFunc();
    action->m_scriptHandler = handler;
    action->autorelease();
    return action;
}

SGCallFunc* SGCallFunc::createWithTarget(SGObject* selectorTarget, SEL_CallFunc selector)
{
    auto* action = new SGCallFunc();
    if (!action->setTargetCallback(selectorTarget))
    {
        action->release();
        return nullptr;
    }
    action->m_callFunc = selector;
    action->autorelease();
    return action;
}

SGObject* SGCallFunc::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGCallFunc>(target);
    SGCopyTarget base(copy);
    SGActionInstant::copyInto(&base);
    // The copy retains the same selector target, so both actions call the same object.
    copy->setTargetCallback(m_selectorTarget.get());
    copy->m_callFunc = m_callFunc;
    SGScriptEngineProtocol* engine = scriptEngine();
    if (m_scriptHandler > 0 && engine != nullptr)
    {
        // The copy owns a reference of its own; an id the engine does not know gives none.
        const int handler = engine->copyScriptHandler(m_scriptHandler);
        // Sharing the id would have both destructors release one handler, so the copy stores only
        // the id the engine returned for it.
        copy->m_scriptHandler = handler > 0 ? handler : 0;
    }
    return copy;
}

void SGCallFunc::update(float time)
{
    // The progress is ignored: every update makes the call again.
    execute();
}

bool SGCallFunc::setTargetCallback(SGObject* selectorTarget)
{
    m_selectorTarget.reset(selectorTarget);
    return true;
}

SGObject* SGCallFunc::getTargetCallback() const
{
    return m_selectorTarget.get();
}

void SGCallFunc::execute()
{
    // The callback may drop the last outside reference to this action, whose members are still
    // read after it returns.
    Retained<SGCallFunc> self(this);
    Retained<SGNode> node(getTarget());
    if (m_callFunc != nullptr && m_selectorTarget)
    {
        // A local reference keeps the object alive if the callback replaces this action's selector
        // target while running.
        Retained<SGObject> selectorTarget = m_selectorTarget;
        (selectorTarget.get()->*m_callFunc)();
    }
    callScriptHandler(nullptr);
}

int SGCallFunc::getScriptHandler() const
{
    return m_scriptHandler;
}

void SGCallFunc::callScriptHandler(SGNode* node)
{
    SGScriptEngineProtocol* engine = scriptEngine();
    if (m_scriptHandler != 0 && engine != nullptr)
    {
        engine->handleCallFuncActionEvent(m_scriptHandler, node);
    }
}

} // namespace engine2d
