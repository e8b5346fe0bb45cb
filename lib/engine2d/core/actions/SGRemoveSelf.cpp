/*
 * Takes the target out of its parent when updated, whatever the progress; the clean-up flag passes
 * unchanged into copies and the reverse.
 */
#include "core/actions/SGRemoveSelf.h"

#include "core/base/Retained.h"
#include "core/node/SGNode.h"

namespace engine2d
{

SGRemoveSelf* SGRemoveSelf::create(bool isNeedCleanUp)
{
    auto* action = new SGRemoveSelf();
    action->init(isNeedCleanUp);
    action->autorelease();
    return action;
}

bool SGRemoveSelf::init(bool isNeedCleanUp)
{
    m_isNeedCleanUp = isNeedCleanUp;
    return true;
}

SGObject* SGRemoveSelf::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGRemoveSelf>(target);
    SGCopyTarget base(copy);
    SGActionInstant::copyInto(&base);
    copy->init(m_isNeedCleanUp);
    return copy;
}

void SGRemoveSelf::update(float time)
{
    // The clean-up stops this action and may drop the last references to it and the node.
    Retained<SGRemoveSelf> self(this);
    if (SGNode* target = getTarget())
    {
        // This inner scope ends before self is released, so the node's reference is dropped while
        // the action still exists.
        Retained<SGNode> removed(target);
        target->removeFromParentAndCleanup(m_isNeedCleanUp);
    }
}

SGActionInstant* SGRemoveSelf::reverse()
{
    return create(m_isNeedCleanUp);
}

} // namespace engine2d
