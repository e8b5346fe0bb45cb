/*
 * Moves a node along a straight line by placing it at a share of the delta. Starting records the
 * position through m_position, which update relies on.
 */
#include "core/actions/SGMoveBy.h"

#include "core/node/SGNode.h"

namespace engine2d
{

SGMoveBy* SGMoveBy::create(float duration, const SGPoint& delta)
{
    auto* action = new SGMoveBy();
    action->initWithDuration(duration, delta);
    action->autorelease();
    return action;
}

bool SGMoveBy::initWithDuration(float duration, const SGPoint& delta)
{
    SGActionInterval::initWithDuration(duration);
    m_delta = delta;
    return true;
}

SGObject* SGMoveBy::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGMoveBy>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    copy->m_delta = m_delta;
    return copy;
}

void SGMoveBy::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    if (target != nullptr)
    {
        m_position.begin(*target);
    }
}

void SGMoveBy::update(float time)
{
    if (SGNode* target = getTarget())
    {
        // The offset is the whole distance since the start, not a step since the last update: a
        // delta of (80, 0) at time 0.25 gives (20, 0), however many updates came before.
        m_position.place(*target, m_delta * time);
    }
}

SGMoveBy* SGMoveBy::reverse()
{
    return create(getDuration(), -m_delta);
}

} // namespace engine2d
