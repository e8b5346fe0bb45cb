/*
 * Moves a node's two skews evenly from their values at the start to fixed end angles. The start
 * reads the node once and works out a delta for each axis; each update then sets start plus delta
 * times progress, so no frame builds on the one before.
 */
#include "core/actions/SGSkewTo.h"

#include "core/actions/angle_math.h"
#include "core/node/SGNode.h"

#include <cmath>

namespace engine2d
{

SGSkewTo* SGSkewTo::create(float duration, float skewX, float skewY)
{
    auto* action = new SGSkewTo();
    action->initWithDuration(duration, skewX, skewY);
    action->autorelease();
    return action;
}

bool SGSkewTo::initWithDuration(float duration, float skewX, float skewY)
{
    SGActionInterval::initWithDuration(duration);
    m_endSkewX = skewX;
    m_endSkewY = skewY;
    return true;
}

SGObject* SGSkewTo::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGSkewTo>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    copy->initWithDuration(getDuration(), m_endSkewX, m_endSkewY);
    return copy;
}

void SGSkewTo::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    if (target == nullptr)
    {
        return;
    }
    // X is reduced modulo 180, Y modulo 360; fmod keeps the sign.
    m_startSkewX = std::fmod(target->getSkewX(), 180.0f);
    // A start of 170 and an end of -170 differ by -340, which becomes a turn of 20; the skew then
    // finishes at 190, the same angle as -170.
    m_deltaX = shortestTurn(m_startSkewX, m_endSkewX);
    m_startSkewY = std::fmod(target->getSkewY(), 360.0f);
    m_deltaY = shortestTurn(m_startSkewY, m_endSkewY);
}

void SGSkewTo::update(float time)
{
    SGNode* target = getTarget();
    if (target == nullptr)
    {
        return;
    }
    target->setSkewX(m_startSkewX + m_deltaX * time);
    target->setSkewY(m_startSkewY + m_deltaY * time);
}

} // namespace engine2d
