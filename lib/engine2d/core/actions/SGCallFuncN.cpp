/*
 * Overrides execute so that the target node reaches both callbacks, while the selector target,
 * script handler and handler release stay with the base class. The node-taking selector has its
 * own field, and the factories here leave the base's selector null.
 */
#include "core/actions/SGCallFuncN.h"

#include "core/node/SGNode.h"

namespace engine2d
{

SGCallFuncN* SGCallFuncN::create(int handler)
{
    auto* action = new SGCallFuncN();
    action->m_scriptHandler = handler;
    action->autorelease();
    return action;
}

SGCallFuncN* SGCallFuncN::createWithTarget(SGObject* selectorTarget, SEL_CallFuncN selector)
{
    auto* action = new SGCallFuncN();
    action->initWithTarget(selectorTarget, selector);
    action->autorelease();
    return action;
}

bool SGCallFuncN::initWithTarget(SGObject* selectorTarget, SEL_CallFuncN selector)
{
    setTargetCallback(selectorTarget);
    m_callFuncN = selector;
    return true;
}

SGObject* SGCallFuncN::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGCallFuncN>(target);
    SGCopyTarget base(copy);
    // The base copies the selector target and gives the copy its own script handler; only the
    // node-taking selector is left to add.
    SGCallFunc::copyInto(&base);
    copy->initWithTarget(m_selectorTarget.get(), m_callFuncN);
    return copy;
}

void SGCallFuncN::execute()
{
    Retained<SGCallFuncN> self(this);
    // Held across both calls, so the script function still gets a live node after the member
    // function has removed it.
    Retained<SGNode> node(getTarget());
    if (m_callFuncN != nullptr && m_selectorTarget)
    {
        Retained<SGObject> selectorTarget = m_selectorTarget;
        (selectorTarget.get()->*m_callFuncN)(node.get());
    }
    callScriptHandler(node.get());
}

uint32_t SGCallFuncN::getClassTypeInfo() const
{
    static const uint32_t id = hashTypeInfoName(typeid(SGCallFunc));
    return id;
}

} // namespace engine2d
