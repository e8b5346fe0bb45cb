/*
 * Holds the tag and the two target pointers that actions share, with an update and a step that do
 * nothing. startWithTarget sets both pointers and stop clears only the current one, so the start
 * target still tells which node the action was started on. Neither setter retains the node.
 */
#include "core/actions/SGAction.h"

namespace engine2d
{

SGAction::SGAction() = default;

SGObject* SGAction::copyInto(SGCopyTarget* target)
{
    SGAction* copy = copyObjectFor<SGAction>(target);
    copy->m_tag = m_tag;
    return copy;
}

void SGAction::update(float time)
{
}

bool SGAction::isDone() const
{
    return true;
}

void SGAction::startWithTarget(SGNode* target)
{
    m_startTarget = target;
    m_target = target;
}

void SGAction::stop()
{
    m_target = nullptr;
}

void SGAction::step(float dt)
{
}

int SGAction::getTag() const
{
    return m_tag;
}

void SGAction::setTag(int tag)
{
    m_tag = tag;
}

SGNode* SGAction::getTarget() const
{
    return m_target;
}

void SGAction::setTarget(SGNode* target)
{
    m_target = target;
}

SGNode* SGAction::getStartTarget() const
{
    return m_startTarget;
}

void SGAction::setStartTarget(SGNode* target)
{
    m_startTarget = target;
}

} // namespace engine2d
